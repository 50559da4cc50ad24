/*
 * Pairs each object class of the level folder with the name that data files and world.create use
 * for it.
 */
#include "level/level_kinds.h"

#include "flow/names.h"
#include "level/epilogue_panel.h"
#include "level/level_background.h"
#include "level/level_controller.h"
#include "level/menu_button.h"
#include "level/next_level_button.h"
#include "level/ready_button.h"
#include "level/repeat_button.h"
#include "level/result_backdrop.h"
#include "level/retry_button.h"
#include "level/verdict_stamp.h"
#include "level/white_flash.h"
#include "runtime/kind_registry.h"

namespace level {

// A kind that LevelController or ReadyButton creates by name must be registered here under the
// same constant.
void register_level_kinds(rt::KindRegistry& kinds) {
    kinds.add<EpiloguePanel>(flow::kinds::epilogue);
    kinds.add<LevelController>(flow::kinds::level_controller);
    kinds.add<LevelBackground>(flow::kinds::level_background);
    // LevelController creates this, the stamp and the ready button while a level runs.
    kinds.add<WhiteFlash>(flow::kinds::white_flash);
    kinds.add<VerdictStamp>(flow::kinds::verdict_stamp);
    kinds.add<ReadyButton>(flow::kinds::ready_button);
    // ReadyButton creates the backdrop and the buttons below when its panel opens.
    kinds.add<ResultBackdrop>(flow::kinds::result_backdrop);
    kinds.add<MenuButton>(flow::kinds::menu_button);
    kinds.add<NextLevelButton>(flow::kinds::next_level_button);
    kinds.add<RepeatButton>(flow::kinds::repeat_button);
    kinds.add<RetryButton>(flow::kinds::retry_button);
}

}  // namespace level
