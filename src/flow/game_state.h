#pragma once
#include <array>
#include <cstdint>
#include <random>
#include <string>

#include "flow/level_number.h"

namespace rt {
class World;
}

namespace flow {

// The state that lives for the whole run and survives every screen switch.
struct GameState {
    // A double on purpose: the store may hold any number, and a level that is
    // not a whole number is shown as it stands.
    double level = 1;
    int option = 0;
    int correct = 0;
    int level_page = 1;

    // The level's question, its four options and their outcomes: the dump's
    // text, o1..o4 and a1..a4.
    std::string text;
    std::array<std::string, 4> options;
    std::array<std::string, 4> outcomes;

    // Memory copies of the cleared flags, the dump's flags, indexed by level; index 0 unused.
    std::array<double, LevelNumber::last + 1> cleared{};

    // The seed of this run (from the command line or the platform); o_init
    // seeds the generator with it.
    std::uint32_t seed = 0;
    std::mt19937 random;

    bool flag_set(LevelNumber level) const { return cleared[size_t(level.value())] > 0.5; }
};

// The game's state in a world.
GameState& state(rt::World& world);
// A world that holds none reads as a fresh game.
const GameState& state(const rt::World& world);

}  // namespace flow
