/*
 * Gives both page arrows their picture, pressed frame and description, and leaves the page change
 * to the subclass: a release resets the frame and calls turn_page. The subclass calls the two
 * static helpers itself.
 */
#include "select/page_arrow.h"

#include "flow/names.h"
#include "runtime/sound.h"
#include "runtime/world.h"
#include "select/level_button.h"

namespace selection {

void PageArrow::on_create(rt::World& world) {
    picture = world.picture(flow::pictures::arrow);
    frame = 0;
}

void PageArrow::on_pressed(rt::World&) {
    frame = 1;
}

void PageArrow::on_released(rt::World& world) {
    frame = 0;
    turn_page(world);
}

void PageArrow::on_released_anywhere(rt::World&) {
    frame = 0;
}

void PageArrow::on_describe(rt::World& world) {
    // A hidden arrow is still described, but marked hidden.
    world.describe(rt::Role::button, std::string(label()), world.box_of(*this),
                   shown() ? rt::Availability::live : rt::Availability::hidden);
}

void PageArrow::play_turn(rt::World& world) {
    world.sound().play(flow::sounds::next, false, 0);
}

void PageArrow::refresh_level_buttons(rt::World& world) {
    // Call this after level_page has changed, since the buttons take their numbers from the page.
    for (LevelButton* button : world.each<LevelButton>()) button->refresh(world);
}

}  // namespace selection
