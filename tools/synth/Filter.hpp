#pragma once

namespace synth {

// State-variable filter (trapezoidal form), stable while its cutoff moves
// every sample, which sweeps and wah envelopes need.
class Filter {
  public:
    enum class Mode { Lowpass, Highpass, Bandpass };

    Filter(Mode mode, double sampleRate) : mode_(mode), sampleRate_(sampleRate) {}

    [[nodiscard]] double process(double input, double cutoffHz, double q);

  private:
    Mode mode_;
    double sampleRate_;
    double ic1_ = 0.0;
    double ic2_ = 0.0;
};

}  // namespace synth
