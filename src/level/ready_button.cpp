/*
 * Brings a button up from below the canvas and, once it is pressed, builds the result panel.
 * Updates raise it until its y reaches the bottom edge. A release on it or a key leads to
 * open_panel(), which picks the buttons by the verdict in the shared game state.
 */
#include "level/ready_button.h"

#include "flow/canvas.h"
#include "flow/game_state.h"
#include "flow/names.h"
#include "flow/spoken_texts.h"
#include "level/depths.h"
#include "runtime/sound.h"
#include "runtime/world.h"

namespace level {

void ReadyButton::on_create(rt::World& world) {
    picture = world.picture(flow::pictures::ready);
    depth = depths::ready;
    alpha = 0.6;
    vspeed = 0;
}

void ReadyButton::on_update(rt::World&) {
    constexpr double bottom = flow::canvas.height;
    if (y > bottom) {
        // The speed falls by 0.4 an update; counted in fifths it stays an exact -0.4 * n.
        ++rises_;
        // The third update gives -2 * 3 / 5 = -1.2, so the rise gets faster until the bottom is
        // reached and y is set to it.
        vspeed = -double(2 * rises_) / 5;
    } else {
        rises_ = 0;
        vspeed = 0;
        y = bottom;
    }
}

void ReadyButton::on_pressed(rt::World&) {
    alpha = 0.9;
}

void ReadyButton::on_released_anywhere(rt::World&) {
    alpha = 0.6;
}

void ReadyButton::on_released(rt::World& world) {
    open_panel(world);
}

bool ReadyButton::shows(const rt::World& world) const {
    double x1, y1, x2, y2;
    // The bounds must reach into the canvas, so keys do nothing while the button is still below
    // it.
    return world.bounds(*this, x1, y1, x2, y2) && y1 < flow::canvas.height &&
           x1 < flow::canvas.width;
}

void ReadyButton::on_key(rt::World& world, rt::Key key) {
    if (key != rt::Key::enter && key != rt::Key::space) return;
    if (shows(world) && !opened_) open_panel(world);
}

void ReadyButton::on_describe(rt::World& world) {
    world.describe(rt::Role::button, std::string(flow::ready_label), world.box_of(*this),
                   opened_ || !shows(world) ? rt::Availability::hidden : rt::Availability::live, {},
                   true);
}

void ReadyButton::open_panel(rt::World& world) {
    opened_ = true;
    world.sound().play(flow::sounds::button, false, 0);
    alpha = 0.6;
    x += 150;
    world.create(flow::kinds::result_backdrop, 300, flow::canvas.height / 2);
    world.create(flow::kinds::menu_button, 150, 800);
    // Either branch makes one button that leads, so Enter has a single target.
    if (flow::state(world).correct == 1) {
        world.create(flow::kinds::next_level_button, 450, 800);
        world.create(flow::kinds::repeat_button, 425, 920);
    } else {
        world.create(flow::kinds::retry_button, 450, 800);
    }
}

}  // namespace level
