/*
 * A button that carries a level number, opens that level when let go, and shows a preview of it
 * when held long enough. The number comes from a setting and the page in the game state, and the
 * padlock from the flag stored for that number, so the number has to be settled first, by timers
 * after creation and by refresh later. Holding moves the press state from none through held to
 * previewing, which decides whether the overlay is drawn and whether a release opens the level.
 */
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

// Timer slots: the page's number, then the padlock, then the input guard.
constexpr int number_slot = 0;
constexpr int padlock_slot = 1;
constexpr int guard_slot = 2;
// Both delays are equal, yet the padlock rule reads what the number's timer writes. Run the other
// way round, it would see 0 and leave the button unlocked.
constexpr int number_after = 2;
constexpr int padlock_after = 2;

// The padlock hangs at the button's lower right.
constexpr double padlock_dx = 59;
constexpr double padlock_dy = 25;

// The preview frame on the overlay (300 x 512): its left edge, and its top
// this far above the pointer, held between the two limits.
constexpr double preview_x = 76;
constexpr double preview_above = 220;
// A pointer at y 300 puts the top at 80; one at 100 gives 5 instead of -120, and one at 700 gives
// 375 instead of 480.
constexpr double preview_top_min = 5;
constexpr double preview_top_max = 375;
constexpr double preview_scale = 0.25;
constexpr double overlay_width = 300;
constexpr double overlay_height = 512;

// Both limits count as inside; a fraction or a NaN fails.
bool whole_in(double v, double lo, double hi) {
    return v >= lo && v <= hi && v == std::floor(v);
}

}  // namespace

void LevelButton::on_create(rt::World& world) {
    picture = world.picture(flow::pictures::level_button);
    depth = depths::button;
    frame = 0;
    input_ = Input::guarded;
    set_timer(guard_slot, guard_frames);
    set_timer(number_slot, number_after);
    // 0 stands for no number yet: the padlock rule and the preview both pass over it.
    draw_number_ = 0;
    press_ = Press::none;
    held_frames_ = 0;
    preview_level_ = 1;
    world.set_overlay_size(overlay_width, overlay_height);
    locked_ = false;
    set_timer(padlock_slot, padlock_after);
}

// Only stores the number; what is drawn changes when the number's timer or a refresh next takes
// it.
bool LevelButton::apply_setting(std::string_view key, double value) {
    if (key != "number") return false;
    number_ = value;
    return true;
}

void LevelButton::on_timer(rt::World& world, int slot) {
    switch (slot) {
        case number_slot:
            // The page's numbers, as a refresh gives them, so that a page
            // turned before this timer is not undone by it.
            draw_number_ = number_;
            // If the page or the number is not a whole one from 1 to 10, the plain number just set
            // stays.
            take_page_number(world);
            break;
        case padlock_slot:
            // The timer can lock but never unlock; refresh sets the padlock either way.
            if (padlock_rule(world)) locked_ = true;
            break;
        case guard_slot:
            input_ = Input::open;
            break;
    }
}

bool LevelButton::padlock_rule(const rt::World& world) const {
    // Level 1 is always open, whatever the store says of it.
    if (draw_number_ < 2 || draw_number_ > flow::LevelNumber::last) return false;
    const std::optional<flow::LevelNumber> level = flow::LevelNumber::from(draw_number_);
    // A number within range that yields no level counts as locked, like one whose flag is not set.
    return !(level && flow::state(world).flag_set(*level));
}

void LevelButton::take_page_number(const rt::World& world) {
    const int page = flow::state(world).level_page;
    // Number 4 on page 3 becomes 24, and number 10 on page 1 stays 10.
    if (whole_in(number_, 1, 10) && page >= 1 && page <= 10)
        draw_number_ = (page - 1) * 10 + number_;
}

void LevelButton::refresh(rt::World& world) {
    take_page_number(world);
    locked_ = padlock_rule(world);
}

void LevelButton::on_pressed(rt::World&) {
    frame = 1;
}

// The first preview_after calls only count; the next one turns the hold into a preview. A number
// outside the levels leaves preview_level_ at its last good value.
void LevelButton::on_held(rt::World&) {
    if (held_frames_ < preview_after) {
        ++held_frames_;
        press_ = Press::held;
    } else {
        press_ = Press::previewing;
        if (draw_number_ >= flow::LevelNumber::first && draw_number_ <= flow::LevelNumber::last)
            preview_level_ = draw_number_;
    }
}

// Has to run before on_released_anywhere, which clears the press state: otherwise letting go of a
// preview would open the level.
void LevelButton::on_released(rt::World& world) {
    frame = 0;
    if (press_ != Press::previewing && !locked_ && input_ == Input::open) open_level(world);
}

void LevelButton::on_released_anywhere(rt::World&) {
    frame = 0;
    held_frames_ = 0;
    press_ = Press::none;
}

// The frame is left as it is until a release, but the count starts over, so a preview needs a full
// hold again.
void LevelButton::on_leave(rt::World&) {
    held_frames_ = 0;
    press_ = Press::none;
}

void LevelButton::open_level(rt::World& world) {
    // The choice is stored before the switch, so that it is in place for the level screen.
    flow::store_chosen_level(world, draw_number_);
    world.sound().play(flow::sounds::button, false, 0);
    world.switch_to(flow::screens::level);
}

void LevelButton::on_draw(rt::World& world) {
    world.draw_self(*this);
    world.draw_text(x, y, rt::Trace::number(draw_number_), flow::centred(flow::fonts::big));
    if (locked_)
        world.draw_picture(world.picture(flow::pictures::padlock), 0, x + padlock_dx,
                           y + padlock_dy);
}

void LevelButton::on_overlay(rt::World& world) {
    if (press_ != Press::previewing || locked_) return;
    // The canvas y is used as an overlay coordinate as it stands (docs/kept-behaviour.md).
    const double top =
        std::clamp(world.pointer().y - preview_above, preview_top_min, preview_top_max);
    world.draw_picture(world.picture(flow::pictures::preview), 0, preview_x, top);
    // Drawn after the frame, at the same corner, so that it lies on top; a level without a picture
    // name leaves the frame empty.
    if (const std::optional<std::string> name = content::level_picture_name(preview_level_))
        world.draw_picture(world.picture(*name), 0, preview_x, top, preview_scale, preview_scale);
}

void LevelButton::on_describe(rt::World& world) {
    std::string label = flow::level_name(rt::Trace::number(draw_number_));
    if (locked_) label += ", " + std::string(flow::locked_label);
    // Locked outranks the guard, since the guard's end would not make a locked button open.
    const rt::Availability state = locked_                    ? rt::Availability::locked
                                   : input_ == Input::guarded ? rt::Availability::not_yet
                                                              : rt::Availability::live;
    world.describe(rt::Role::button, std::move(label), world.box_of(*this), state);
}

void LevelButton::dump_fields(rt::FieldWriter& w) const {
    w.number("number", number_);
    w.number("draw_number", draw_number_);
    w.number("locked", locked_ ? 1 : 0);
    w.number("touch_ini", input_ == Input::open ? 1 : 0);
    // Held and none both give 0 here; time_to_prev tells them apart, being 0 only for none.
    w.number("prev", press_ == Press::previewing ? 1 : 0);
    w.number("time_to_prev", held_frames_);
    w.number("what_spr_prev", preview_level_);
}

}  // namespace selection
