#include "level/level_kinds.h"

#include "level/level_background.h"
#include "level/level_controller.h"
#include "level/menu_button.h"
#include "level/next_level_button.h"
#include "level/ready_button.h"
#include "level/repeat_button.h"
#include "level/result_backdrop.h"
#include "level/retry_button.h"
#include "level/test_panel.h"
#include "level/verdict_stamp.h"
#include "level/white_flash.h"
#include "runtime/kind_registry.h"

namespace level {

void register_level_kinds(rt::KindRegistry& kinds) {
    kinds.add<TestPanel>("o_prueba");
    kinds.add<LevelController>("o_control_level");
    kinds.add<LevelBackground>("o_level_bg");
    kinds.add<WhiteFlash>("o_eff_white");
    kinds.add<VerdictStamp>("o_correct");
    kinds.add<ReadyButton>("o_ready");
    kinds.add<ResultBackdrop>("o_eff_ads");
    kinds.add<MenuButton>("o_goto_menu");
    kinds.add<NextLevelButton>("o_goto_nextlevel");
    kinds.add<RepeatButton>("o_goto_repeat");
    kinds.add<RetryButton>("o_goto_retry");
}

}  // namespace level
