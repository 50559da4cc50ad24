/*
 * Measures peak and RMS in one pass and converts them to decibels; an empty span leaves both at
 * zero.
 */
#include "Levels.hpp"

#include <algorithm>
#include <cmath>

namespace synth {

Levels Levels::measure(std::span<const float> samples) {
    Levels levels;
    double sum = 0.0;
    for (const float s : samples) {
        levels.peak = std::max(levels.peak, static_cast<double>(std::abs(s)));
        sum += static_cast<double>(s) * s;
    }
    if (!samples.empty()) {
        levels.rms = std::sqrt(sum / static_cast<double>(samples.size()));
    }
    return levels;
}

double Levels::peakDb() const {
    // The floor of 1e-12 turns silence into -240 dB instead of minus infinity.
    return 20.0 * std::log10(std::max(peak, 1e-12));
}

double Levels::rmsDb() const {
    return 20.0 * std::log10(std::max(rms, 1e-12));
}

}  // namespace synth
