/*
 * Produces one note's waveform sample by sample from a phase that runs from 0 to 1 in each period.
 * Samples must be asked for in order, because next reads the current phase and then advances it.
 * The jumps of square and saw are smoothed by blep over the samples beside them.
 */
#include "Oscillator.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

namespace {

// Correction for an upward jump from -1 to 1 at phase 0, where t is the phase and dt the phase
// step per sample. It climbs from 0 to 1 in the sample before the jump and from -1 back to 0 in
// the sample after it.
double blep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

// Both references are kept, so the voice and the generator must outlive the oscillator.
Oscillator::Oscillator(const Voice& voice, std::minstd_rand& noise, double sampleRate)
    : voice_(voice), noise_(noise), sampleRate_(sampleRate) {}

double Oscillator::next(double hz, double envelope) {
    constexpr double tau = 2.0 * std::numbers::pi;
    // The cap treats pitches above half the sample rate as exactly half.
    const double dt = std::min(hz / sampleRate_, 0.5);
    double out = 0.0;
    switch (voice_.wave) {
        case Wave::Sine: {
            double mod = 0.0;
            if (voice_.fmRatio > 0.0) {
                mod = voice_.fmIndex * envelope * std::sin(tau * modPhase_);
                modPhase_ += dt * voice_.fmRatio;
                modPhase_ -= std::floor(modPhase_);
            }
            out = std::sin(tau * phase_ + mod);
            break;
        }
        case Wave::Square: {
            const double duty = voice_.duty;
            out = phase_ < duty ? 1.0 : -1.0;
            out += blep(phase_, dt);
            // Phase measured from the falling edge: with duty 0.25, phase 0.25 gives 1.0, which
            // wraps to 0.
            double falling = phase_ + 1.0 - duty;
            falling -= std::floor(falling);
            out -= blep(falling, dt);
            out -= 2.0 * duty - 1.0;  // no DC, so notes do not thump as they start and stop
            break;
        }
        case Wave::Triangle:
            out = phase_ < 0.5 ? 4.0 * phase_ - 1.0 : 3.0 - 4.0 * phase_;
            break;
        case Wave::Saw:
            out = 2.0 * phase_ - 1.0 - blep(phase_, dt);
            break;
        case Wave::Noise: {
            constexpr double span =
                static_cast<double>(std::minstd_rand::max() - std::minstd_rand::min());
            // Maps the generator's whole range onto -1 to 1.
            out = 2.0 * static_cast<double>(noise_() - std::minstd_rand::min()) / span - 1.0;
            break;
        }
    }
    phase_ += dt;
    phase_ -= std::floor(phase_);
    return out;
}

}  // namespace synth
