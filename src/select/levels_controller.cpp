/*
 * Sets the page to 1, then loads the cleared flags. The previous arrow reads that page as it is
 * created, so this must come first.
 */
#include "select/levels_controller.h"

#include "flow/game_state.h"
#include "flow/names.h"
#include "flow/progress_store.h"
#include "runtime/world.h"

namespace selection {

void LevelsController::on_create(rt::World& world) {
    flow::state(world).level_page = 1;
    flow::load_cleared_flags(world);
}

void LevelsController::on_key(rt::World& world, rt::Key key) {
    if (key == rt::Key::back) world.switch_to(flow::screens::title);
}

}  // namespace selection
