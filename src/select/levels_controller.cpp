#include "select/levels_controller.h"

#include "flow/progress_store.h"
#include "runtime/world.h"

namespace selection {

void LevelsController::on_create(rt::World& world) {
    world.game.level_page = 1;
    flow::load_cleared_flags(world);
}

}  // namespace selection
