#include "select/level_button.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "content/level_picture.h"
#include "flow/game_state.h"
#include "flow/level_number.h"
#include "flow/names.h"
#include "flow/progress_store.h"
#include "flow/spoken_texts.h"
#include "flow/text_styles.h"
#include "runtime/sound.h"
#include "runtime/trace.h"
#include "runtime/world.h"
#include "select/depths.h"

namespace selection {

namespace {

bool whole_in(double v, double lo, double hi) {
    return v >= lo && v <= hi && v == std::floor(v);
}

}  // namespace

void LevelButton::on_create(rt::World& world) {
    picture = world.picture(flow::pictures::level_button);
    depth = depths::button;
    frame = 0;
    input = Input::guarded;
    set_timer(2, guard_frames);
    set_timer(0, 2);
    draw_number = 0;
    press = Press::none;
    held_frames = 0;
    preview_level = 1;
    world.set_overlay_size(300, 512);
    locked = false;
    set_timer(1, 2);
}

bool LevelButton::apply_setting(std::string_view key, double value) {
    if (key != "number") return false;
    number = value;
    return true;
}

void LevelButton::on_timer(rt::World& world, int slot) {
    switch (slot) {
        case 0:
            // The page's numbers, as a refresh gives them, so that a page
            // turned before this timer is not undone by it.
            draw_number = number;
            take_page_number(world);
            break;
        case 1:
            if (padlock_rule(world)) locked = true;
            break;
        case 2:
            input = Input::open;
            break;
    }
}

bool LevelButton::padlock_rule(const rt::World& world) const {
    // Level 1 is always open, whatever the store says of it.
    if (draw_number < 2 || draw_number > flow::LevelNumber::last) return false;
    const std::optional<flow::LevelNumber> level = flow::LevelNumber::from(draw_number);
    return !(level && flow::state(world).flag_set(*level));
}

void LevelButton::take_page_number(const rt::World& world) {
    const int page = flow::state(world).level_page;
    if (whole_in(number, 1, 10) && page >= 1 && page <= 10) draw_number = (page - 1) * 10 + number;
}

void LevelButton::refresh(rt::World& world) {
    take_page_number(world);
    locked = padlock_rule(world);
}

void LevelButton::on_pressed(rt::World&) {
    frame = 1;
}

void LevelButton::on_held(rt::World&) {
    if (held_frames < preview_after) {
        ++held_frames;
        press = Press::held;
    } else {
        press = Press::previewing;
        if (draw_number >= flow::LevelNumber::first && draw_number <= flow::LevelNumber::last)
            preview_level = draw_number;
    }
}

void LevelButton::on_released(rt::World& world) {
    frame = 0;
    if (press != Press::previewing && !locked && input == Input::open) open_level(world);
}

void LevelButton::on_released_anywhere(rt::World&) {
    frame = 0;
    held_frames = 0;
    press = Press::none;
}

void LevelButton::on_leave(rt::World&) {
    held_frames = 0;
    press = Press::none;
}

void LevelButton::open_level(rt::World& world) {
    flow::store_chosen_level(world, draw_number);
    world.sound().play(flow::sounds::button, false, 0);
    world.switch_to(flow::screens::level);
}

void LevelButton::on_draw(rt::World& world) {
    world.draw_self(*this);
    world.draw_text(x, y, rt::Trace::number(draw_number), flow::centred(flow::fonts::big));
    if (locked) world.draw_picture(world.picture(flow::pictures::padlock), 0, x + 59, y + 25);
}

void LevelButton::on_overlay(rt::World& world) {
    if (press != Press::previewing || locked) return;
    // The canvas y is used as an overlay coordinate as it stands.
    const double top = std::clamp(world.pointer().y - 220, 5.0, 375.0);
    world.draw_picture(world.picture(flow::pictures::preview), 0, 76, top);
    if (const std::optional<std::string> name = content::level_picture_name(preview_level))
        world.draw_picture(world.picture(*name), 0, 76, top, 0.25, 0.25);
}

void LevelButton::on_describe(rt::World& world) {
    std::string label = flow::level_name(rt::Trace::number(draw_number));
    if (locked) label += ", " + std::string(flow::locked_label);
    const rt::Availability state = locked                    ? rt::Availability::locked
                                   : input == Input::guarded ? rt::Availability::not_yet
                                                             : rt::Availability::live;
    world.describe(rt::Role::button, std::move(label), world.box_of(*this), state);
}

void LevelButton::dump_fields(rt::FieldWriter& w) const {
    w.number("number", number);
    w.number("draw_number", draw_number);
    w.number("locked", locked ? 1 : 0);
    w.number("touch_ini", input == Input::open ? 1 : 0);
    w.number("prev", press == Press::previewing ? 1 : 0);
    w.number("time_to_prev", held_frames);
    w.number("what_spr_prev", preview_level);
}

}  // namespace selection
