#pragma once

#include <span>

namespace synth {

// Judges whether a looped sound joins itself cleanly: the step from its last
// sample back to its first must be no larger than the steps the music
// normally takes from one sample to the next.
class LoopCheck {
  public:
    [[nodiscard]] static LoopCheck examine(std::span<const float> samples);

    double seamStep = 0.0;
    double normalStep = 0.0;  // 99th percentile of the steps inside the sound
    double largestStep = 0.0;

    [[nodiscard]] bool seamless() const { return seamStep <= normalStep; }
};

}  // namespace synth
