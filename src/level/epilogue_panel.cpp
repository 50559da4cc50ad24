#include "level/epilogue_panel.h"

#include "content/level_set.h"
#include "flow/game_state.h"
#include "flow/names.h"
#include "level/depths.h"
#include "runtime/world.h"

namespace level {

void EpiloguePanel::on_create(rt::World& world) {
    depth = depths::controller;
    // Without the level content the panel types an empty text.
    const auto* levels = world.find_data<content::LevelSet>();
    flow::state(world).text = levels ? levels->epilogue() : std::string();
    // Every panel in the world restarts, not just this one, because they all show the same shared
    // text.
    for (EpiloguePanel* panel : world.each<EpiloguePanel>())
        panel->restart(flow::state(world).text);
}

void EpiloguePanel::restart(std::string_view text) {
    typed_.restart(text);
}

void EpiloguePanel::on_update(rt::World&) {
    typed_.advance();
}

void EpiloguePanel::on_draw(rt::World& world) {
    typed_.draw(world);
}

void EpiloguePanel::on_describe(rt::World& world) {
    // On the level screen the panel types the question, which the controller reads.
    if (typed_.started() && world.current_screen() != flow::screens::level)
        world.describe(rt::Role::live_text, typed_.text(), {50, 550, 550, 1000});
}

void EpiloguePanel::dump_fields(rt::FieldWriter& w) const {
    typed_.dump_fields(w);
}

}  // namespace level
