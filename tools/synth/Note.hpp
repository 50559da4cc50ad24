#pragma once

#include <cstddef>

namespace synth {

// One sounding note of a voice, in beats from the start of the score.
struct Note {
    std::size_t voice = 0;
    double start = 0.0;
    double length = 1.0;
    double fromHz = 440.0;
    double toHz = 440.0;  // differs from fromHz for a glide
    double volume = 1.0;
};

}  // namespace synth
