/*
 * Moves the shared page number one step back, stopping at 1, and updates both arrows and the level
 * buttons to match.
 */
#include "select/previous_arrow.h"

#include "flow/game_state.h"
#include "flow/spoken_texts.h"
#include "runtime/world.h"
#include "select/next_arrow.h"

namespace selection {

void PreviousArrow::on_create(rt::World& world) {
    PageArrow::on_create(world);
    // Flips the arrow picture that the base class has just set.
    xscale = -1;
    if (flow::state(world).level_page == 1) hide();
}

void PreviousArrow::turn_page(rt::World& world) {
    if (shown()) play_turn(world);
    int& page = flow::state(world).level_page;
    if (page > 1) --page;
    // NextArrow hides only at page 10, so stepping from 10 to 9 is the moment to show it again.
    if (page == 9)
        for (NextArrow* arrow : world.each<NextArrow>()) arrow->show();
    if (page == 1) hide();
    refresh_level_buttons(world);
}

std::string_view PreviousArrow::label() const {
    return flow::previous_page_label;
}

}  // namespace selection
