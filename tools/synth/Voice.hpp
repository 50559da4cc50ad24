#pragma once

#include "Envelope.hpp"

#include <string>

namespace synth {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// One instrument of a score, with every setting a score line can give it.
struct Voice {
    std::string name;
    Wave wave = Wave::Sine;
    double volume = 0.5;
    Envelope envelope;
    double gate = 1.0;          // part of each note's length that is held before release
    double duty = 0.5;          // square wave
    double fmRatio = 0.0;       // sine: modulator frequency / note frequency, 0 = off
    double fmIndex = 0.0;       // sine: modulation depth at full envelope
    double lowpass = 0.0;       // Hz, 0 = off
    double envLowpass = 0.0;    // Hz added to the lowpass cutoff at full envelope
    double highpass = 0.0;      // Hz, 0 = off
    double bandpassQ = 0.0;     // band centred on the note's pitch, 0 = off
    double vibratoRate = 0.0;   // Hz
    double vibratoDepth = 0.0;  // semitones
};

}  // namespace synth
