#include "flow/progress_store.h"

#include <cmath>
#include <string>

#include "flow/game_state.h"
#include "runtime/storage.h"
#include "runtime/world.h"

namespace flow {

void load_cleared_flags(rt::World& world) {
    auto file = world.storage().open(progress_file);
    for (int i = 1; i <= 100; ++i)
        state(world).n[i] = file->read(std::to_string(i), "cleared", i == 1 ? 1.0 : 0.0);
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
    if (state(world).level < 100) state(world).level += 1;
    file->write("what", "level", state(world).level);
    file->close();
}

void mark_next_level_cleared(rt::World& world) {
    auto file = world.storage().open(progress_file);
    const double level = state(world).level;
    // A level that is not a whole number names no section.
    if (level >= 1 && level <= 99 && level == std::floor(level))
        file->write(std::to_string(static_cast<int>(level) + 1), "cleared", 1);
    file->close();
}

void store_special_level(rt::World& world, double draw_number) {
    auto file = world.storage().open(special_file);
    file->write("what", "esp_level", draw_number);
    file->close();
}

}  // namespace flow
