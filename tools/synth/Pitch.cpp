/*
 * Turns a note name into hertz by way of its MIDI number, and returns nullopt for a name it cannot
 * read.
 */
#include "Pitch.hpp"

#include <cmath>

namespace synth {

std::optional<double> Pitch::frequency(std::string_view name) {
    if (name.size() < 2 || name.size() > 3) {
        return std::nullopt;
    }
    static constexpr int semitoneOfLetter[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const char letter = name[0];
    if (letter < 'A' || letter > 'G') {
        return std::nullopt;
    }
    int semitone = semitoneOfLetter[letter - 'A'];
    std::size_t pos = 1;
    if (name[pos] == '#') {
        ++semitone;
        ++pos;
    } else if (name[pos] == 'b') {
        --semitone;
        ++pos;
    }
    // For 'C#' pos is 2, so the size test fails before name[2] is read.
    if (pos + 1 != name.size() || name[pos] < '0' || name[pos] > '9') {
        return std::nullopt;
    }
    const int octave = name[pos] - '0';
    // A4 gives 12 * 5 + 9 = 69 and so 440 Hz. Cb4 gives 59, the same as B3.
    const int midi = 12 * (octave + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

}  // namespace synth
