#pragma once

#include "Voice.hpp"

#include <random>

namespace synth {

// One note's tone source. Square and saw are band-limited (polyBLEP) so high
// notes do not alias into harsh whistles.
class Oscillator {
  public:
    Oscillator(const Voice& voice, std::minstd_rand& noise, double sampleRate);

    [[nodiscard]] double next(double hz, double envelope);

  private:
    const Voice& voice_;
    std::minstd_rand& noise_;
    double sampleRate_;
    double phase_ = 0.0;
    double modPhase_ = 0.0;
};

}  // namespace synth
