/*
 * Types the level set's epilogue, one typing step a draw. Creation puts the text into the shared
 * game state and restarts the panels from there.
 */
#include "level/test_panel.h"

#include "content/level_set.h"
#include "flow/game_state.h"
#include "level/depths.h"
#include "runtime/world.h"

namespace level {

void TestPanel::on_create(rt::World& world) {
    depth = depths::controller;
    // Without the level content the panel types an empty text.
    const auto* levels = world.find_data<content::LevelSet>();
    flow::state(world).text = levels ? levels->epilogue() : std::string();
    // Panels that already stand start over too, so they type the new text from its first
    // character.
    for (TestPanel* panel : world.each<TestPanel>()) panel->restart(flow::state(world).text);
}

void TestPanel::restart(std::string_view text) {
    typed_.restart(text);
}

void TestPanel::on_draw(rt::World& world) {
    typed_.draw(world);
}

void TestPanel::dump_fields(rt::FieldWriter& w) const {
    typed_.dump_fields(w);
}

}  // namespace level
