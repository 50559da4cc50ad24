/*
 * Moves progress between the ini files and the shared GameState. The loaders fill the state and
 * the writers save from it or from an argument, so callers must have the state's level loaded
 * before moving on from it.
 */
#include "flow/progress_store.h"

#include <string>

#include "flow/game_state.h"
#include "flow/level_number.h"
#include "runtime/storage.h"
#include "runtime/world.h"

namespace flow {

void load_cleared_flags(rt::World& world) {
    auto file = world.storage().open(progress_file);
    // The array is indexed by level number, so slot 0 is not touched here.
    for (int i = LevelNumber::first; i <= LevelNumber::last; ++i)
        state(world).cleared[i] = file->read(std::to_string(i), "cleared", i == 1 ? 1.0 : 0.0);
    file->close();
}

void load_current_level(rt::World& world) {
    auto file = world.storage().open(progress_file);
    state(world).level = file->read("what", "level", 1);
    file->close();
}

void store_chosen_level(rt::World& world, double draw_number) {
    auto file = world.storage().open(progress_file);
    file->write("what", "level", draw_number);
    file->close();
}

void store_next_level(rt::World& world) {
    auto file = world.storage().open(progress_file);
    // A fractional level keeps its fraction: 2.5 becomes 3.5. At 100 the level is written back
    // unchanged.
    if (state(world).level < LevelNumber::last) state(world).level += 1;
    file->write("what", "level", state(world).level);
    file->close();
}

// Uses the level in the state, so it must run before store_next_level raises it. Level 7 marks
// section 8; the state's cleared array is not changed.
void mark_next_level_cleared(rt::World& world) {
    auto file = world.storage().open(progress_file);
    // A level that is not a whole number names no section.
    if (const auto level = LevelNumber::from(state(world).level); level && !level->is_last())
        file->write(std::to_string(level->next().value()), "cleared", 1);
    file->close();
}

void store_special_level(rt::World& world, double draw_number) {
    auto file = world.storage().open(special_file);
    file->write("what", "esp_level", draw_number);
    file->close();
}

}  // namespace flow
