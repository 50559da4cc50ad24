#pragma once

#include <span>

namespace synth {

// Peak and RMS of a sound in dBFS (full scale = 1.0).
class Levels {
  public:
    [[nodiscard]] static Levels measure(std::span<const float> samples);

    double peak = 0.0;
    double rms = 0.0;

    [[nodiscard]] double peakDb() const;
    [[nodiscard]] double rmsDb() const;
};

}  // namespace synth
