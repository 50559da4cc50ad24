#pragma once

#include "Score.hpp"

#include <vector>

namespace synth {

// Turns a score into mono samples. In a loop score the tails of the last notes
// wrap round to the start, so the sound joins itself without a seam.
class Renderer {
  public:
    static constexpr int sampleRate = 44100;

    [[nodiscard]] static std::vector<float> render(const Score& score);
};

}  // namespace synth
