/*
 * Answers two questions about a score: how many beats its longest voice lasts, 0 if there are
 * none, and which index a voice name has.
 */
#include "Score.hpp"

#include <algorithm>

namespace synth {

double Score::lengthBeats() const {
    double beats = 0.0;
    for (const double b : voiceBeats) {
        beats = std::max(beats, b);
    }
    return beats;
}

std::optional<std::size_t> Score::voiceIndex(const std::string& name) const {
    for (std::size_t i = 0; i < voices.size(); ++i) {
        if (voices[i].name == name) {
            return i;
        }
    }
    return std::nullopt;
}

}  // namespace synth
