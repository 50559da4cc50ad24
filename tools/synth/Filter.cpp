/*
 * Runs one sample at a time through a filter whose two state values carry over between calls, so
 * each signal needs its own Filter, fed in order.
 */
#include "Filter.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

double Filter::process(double input, double cutoffHz, double q) {
    // Keeps the cutoff below half the sample rate, where tan would blow up; at 44100 Hz the limit
    // is 19845 Hz.
    const double hz = std::clamp(cutoffHz, 10.0, 0.45 * sampleRate_);
    const double g = std::tan(std::numbers::pi * hz / sampleRate_);
    const double k = 1.0 / q;
    const double a1 = 1.0 / (1.0 + g * (g + k));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v3 = input - ic2_;
    const double v1 = a1 * ic1_ + a2 * v3;
    const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    switch (mode_) {
        case Mode::Lowpass:
            return v2;
        case Mode::Highpass:
            return input - k * v1 - v2;
        case Mode::Bandpass:
            return k * v1;  // unity gain at the centre whatever the width
    }
    return v2;
}

}  // namespace synth
