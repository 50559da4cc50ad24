#pragma once
// Random pointer scripts for automation mode: taps, long holds, drags, presses
// that slide off buttons, waits, pokes outside the canvas and now and then a
// dump. A share of the presses aims at where the buttons of every screen
// stand, so that a long script wanders over all of them. The same seed and
// frame count always give the same script.
#include <cstdint>
#include <string>

namespace monkey {

struct ScriptStats {
    long frames = 0;  // frames the script runs
    long commands = 0;
    long dumps = 0;
    long draws = 0;
};

// A script that runs exactly `frames` frames.
std::string make_script(std::uint64_t seed, long frames, ScriptStats* stats = nullptr);

}  // namespace monkey
