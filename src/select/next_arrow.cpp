/*
 * Moves the shared page number one step forward, stopping at 10, and brings both arrows and the
 * level buttons into line with it.
 */
#include "select/next_arrow.h"

#include "flow/game_state.h"
#include "flow/spoken_texts.h"
#include "runtime/world.h"
#include "select/previous_arrow.h"

namespace selection {

void NextArrow::turn_page(rt::World& world) {
    // Tested before hide() below, so the step from 9 to 10 still sounds.
    if (shown()) play_turn(world);
    int& page = flow::state(world).level_page;
    if (page < 10) ++page;
    if (page >= 10) hide();
    for (PreviousArrow* arrow : world.each<PreviousArrow>()) arrow->show();
    refresh_level_buttons(world);
}

std::string_view NextArrow::label() const {
    return flow::next_page_label;
}

}  // namespace selection
