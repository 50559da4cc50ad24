#pragma once

#include <optional>
#include <string_view>

namespace synth {

// Note names as musicians write them: C4, D#5, Eb3 (A4 = 440 Hz, equal temperament).
class Pitch {
  public:
    [[nodiscard]] static std::optional<double> frequency(std::string_view name);
};

}  // namespace synth
