/*
 * Computes a note's loudness over time: held gives the attack, decay and sustain shape, and level
 * fades it out along a curve once the gate has passed.
 */
#include "Envelope.hpp"

#include <algorithm>

namespace synth {

double Envelope::held(double t) const {
    // With an attack of 0 this test fails at t = 0, so nothing divides by zero; the decay test
    // works likewise.
    if (t < attack) {
        return t / attack;
    }
    if (t < attack + decay) {
        // Curved rather than straight so bells and plucks fade naturally.
        const double left = 1.0 - (t - attack) / decay;
        return sustain + (1.0 - sustain) * left * left;
    }
    return sustain;
}

double Envelope::level(double t, double gate) const {
    if (t < 0.0) {
        return 0.0;
    }
    if (t < gate) {
        return held(t);
    }
    if (release <= 0.0 || t >= gate + release) {
        return 0.0;
    }
    const double left = 1.0 - (t - gate) / release;
    // The fade starts from the level reached at the gate, so a note released during its attack
    // does not jump.
    return held(gate) * left * left;
}

double Envelope::length(double gate) const {
    return std::max(gate, 0.0) + release;
}

}  // namespace synth
