#pragma once

#include "Note.hpp"
#include "Voice.hpp"

#include <optional>
#include <string>
#include <vector>

namespace synth {

enum class Normalize { None, Peak, Rms };

// A parsed score: everything needed to render one sound.
class Score {
  public:
    std::string file;
    double tempo = 120.0;
    int meter = 4;
    bool loop = false;
    int loopLine = 0;
    Normalize normalize = Normalize::None;
    double normalizeDb = 0.0;
    int normalizeLine = 0;
    std::vector<Voice> voices;
    std::vector<Note> notes;
    std::vector<double> voiceBeats;  // where the next note of each voice would start

    [[nodiscard]] double secondsPerBeat() const { return 60.0 / tempo; }
    [[nodiscard]] double lengthBeats() const;
    [[nodiscard]] std::optional<std::size_t> voiceIndex(const std::string& name) const;
};

}  // namespace synth
