#include "select/select_kinds.h"

#include "runtime/kind_registry.h"
#include "select/bonus_scene.h"
#include "select/entry_flash.h"
#include "select/level_button.h"
#include "select/level_special_button.h"
#include "select/levels_controller.h"
#include "select/levels_header.h"
#include "select/next_arrow.h"
#include "select/previous_arrow.h"

namespace selection {

void register_select_kinds(rt::KindRegistry& kinds) {
    kinds.add<LevelsController>("o_control_levels");
    kinds.add<LevelsHeader>("o_levels_header");
    kinds.add<EntryFlash>("o_choose_level");
    kinds.add<NextArrow>("o_next");
    kinds.add<PreviousArrow>("o_previous");
    kinds.add<LevelButton>("o_level");
    kinds.add<LevelSpecialButton>("o_level_special");
    kinds.add<BonusScene>("o_esp_scene");
}

}  // namespace selection
