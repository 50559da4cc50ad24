/*
 * Gives the result buttons their shared life: created faint, made live by a timer, and then ready
 * to run the subclass's act() on a release. can_click_ gates the pointer, and keys go through the
 * same release path.
 */
#include "level/result_button.h"

#include "flow/names.h"
#include "flow/text_styles.h"
#include "level/depths.h"
#include "runtime/sound.h"
#include "runtime/world.h"

namespace level {

void ResultButton::on_create(rt::World& world) {
    picture = world.picture(flow::pictures::result_button);
    depth = depths::result_button;
    alpha = 0.3;
    can_click_ = 0;
    // A button that is not armed gets no timer, so it stays faint and ignores releases.
    if (armed(world)) set_timer(0, 5);
}

void ResultButton::on_timer(rt::World&, int slot) {
    if (slot != 0) return;
    alpha = 1;
    can_click_ = 1;
}

void ResultButton::on_pressed(rt::World&) {
    if (live()) alpha = 0.5;
}

void ResultButton::on_released_anywhere(rt::World&) {
    if (live()) alpha = 1;
}

void ResultButton::on_released(rt::World& world) {
    if (!live()) return;
    alpha = 1;
    world.sound().play(flow::sounds::button, false, 0);
    act(world);
}

void ResultButton::on_key(rt::World& world, rt::Key key) {
    // on_released() tests live(), so a key pressed too early does nothing.
    if ((key == rt::Key::enter || key == rt::Key::space) && leads()) on_released(world);
}

void ResultButton::on_draw(rt::World& world) {
    world.draw_self(*this);
    world.draw_text(x + label_dx_, y, label_, flow::centred(font_));
}

void ResultButton::on_describe(rt::World& world) {
    world.describe(rt::Role::button, std::string(spoken_), world.box_of(*this),
                   live() ? rt::Availability::live : rt::Availability::not_yet, {}, leads());
}

void ResultButton::dump_fields(rt::FieldWriter& w) const {
    w.number("can_click", can_click_);
}

}  // namespace level
