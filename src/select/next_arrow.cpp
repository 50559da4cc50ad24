#include "select/next_arrow.h"

#include "flow/game_state.h"
#include "runtime/world.h"

namespace selection {

void NextArrow::turn_page(rt::World& world) {
    if (shown()) play_turn(world);
    int& page = flow::state(world).level_page;
    if (page < 10) ++page;
    if (page >= 10) hide();
    show_all(world, "o_previous");
    refresh_level_buttons(world);
}

}  // namespace selection
