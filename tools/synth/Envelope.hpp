#pragma once

namespace synth {

// ADSR in seconds; sustain is a level 0..1. The level always ends at exactly 0
// after the release, so a note never leaves a step behind it.
class Envelope {
  public:
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 0.7;
    double release = 0.05;

    [[nodiscard]] double level(double t, double gate) const;
    [[nodiscard]] double length(double gate) const;

  private:
    [[nodiscard]] double held(double t) const;
};

}  // namespace synth
