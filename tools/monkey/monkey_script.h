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
    long shots = 0;
};

// A script that runs exactly `frames` frames. With a `shot_file`, it also draws
// a frame into that PNG every `shot_every` frames; the rest of the script is
// the same as without.
std::string make_script(std::uint64_t seed, long frames, ScriptStats* stats = nullptr,
                        const std::string& shot_file = "");
inline constexpr long shot_every = 5'000;

}  // namespace monkey
