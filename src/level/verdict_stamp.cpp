/*
 * Judges the answer once, on creation, and shows the result as a stamp that shrinks into place.
 * The verdict goes into the shared game state, where the ready button and the description read it.
 * The option must therefore be in that state before the stamp is created.
 */
#include "level/verdict_stamp.h"

#include "content/level_set.h"
#include "flow/game_state.h"
#include "flow/names.h"
#include "flow/progress_store.h"
#include "flow/spoken_texts.h"
#include "level/depths.h"
#include "runtime/picture.h"
#include "runtime/sound.h"
#include "runtime/world.h"

namespace level {

void VerdictStamp::on_create(rt::World& world) {
    depth = depths::stamp;
    picture = world.picture(flow::pictures::right);

    flow::GameState& game = flow::state(world);
    // Right is the default: away from the level screen, or with no known right option, the answer
    // counts as right.
    game.correct = 1;
    if (world.current_screen() == flow::screens::level) {
        const auto* levels = world.find_data<content::LevelSet>();
        const std::optional<int> right = levels ? levels->right_option(game.level) : std::nullopt;
        if (right && game.option != *right) game.correct = 0;
    }

    if (game.correct == 0) {
        picture = world.picture(flow::pictures::wrong);
        world.sound().play(flow::sounds::wrong, false, 0);
    } else {
        world.sound().play(flow::sounds::right, false, 0);
    }

    size_ = world.reduced_motion() ? 1 : 15;
    xscale = yscale = size_;
    alpha = 0.45;

    // Needs the verdict settled above, so it comes last.
    if (rt::is_phone(world.platform()) && game.correct == 1) flow::mark_next_level_cleared(world);
}

void VerdictStamp::on_update(rt::World&) {
    // From 15 this takes 28 updates to reach 1.
    if (size_ > 1)
        size_ -= 0.5;
    else
        size_ = 1;
    xscale = yscale = size_;
}

void VerdictStamp::on_describe(rt::World& world) {
    // Where it settles, not where the zoom has it now.
    const double w = picture ? picture->width : 0, h = picture ? picture->height : 0;
    // Without a picture the box shrinks to the point x, y.
    const double ox = picture ? picture->origin_x : 0, oy = picture ? picture->origin_y : 0;
    const bool right = flow::state(world).correct == 1;
    world.describe(rt::Role::live_text, std::string(right ? flow::right_label : flow::wrong_label),
                   {x - ox, y - oy, x - ox + w, y - oy + h});
}

void VerdictStamp::dump_fields(rt::FieldWriter& w) const {
    w.number("size", size_);
}

}  // namespace level
