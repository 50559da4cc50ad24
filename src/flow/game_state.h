#pragma once
#include <array>
#include <cstdint>
#include <random>
#include <string>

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

    std::string text;
    std::array<std::string, 4> o;  // o1..o4
    std::array<std::string, 4> a;  // a1..a4

    // Memory copies of the cleared flags; index 1..100, index 0 unused.
    std::array<double, 101> n{};

    // The seed of this run (from the command line or the platform); o_init
    // seeds the generator with it.
    std::uint32_t seed = 0;
    std::mt19937 random;

    bool flag_set(int lvl) const { return lvl >= 1 && lvl <= 100 && n[lvl] > 0.5; }
};

// The game's state in a world.
GameState& state(rt::World& world);
// A world that holds none reads as a fresh game.
const GameState& state(const rt::World& world);

}  // namespace flow
