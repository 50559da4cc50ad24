/*
 * Reads a score line by line into a Score and stops at the first fault with a ScoreError. parse
 * hands each line to line, which sends note lines to notes and the rest to directive; finish then
 * checks the score as a whole. A voice must be declared before its notes, because notes looks it
 * up at once. voiceBeats remembers where each voice ended, so lines of one voice follow each other
 * while different voices sound together.
 */
#include "ScoreParser.hpp"

#include "Pitch.hpp"
#include "ScoreError.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>

namespace synth {

namespace {

constexpr double maxSeconds = 600.0;

// The words are views into text and stay valid only as long as its buffer. A carriage return
// counts as a blank, so files with Windows line ends read the same.
std::vector<std::string_view> split(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\r')) {
            ++pos;
        }
        const std::size_t start = pos;
        while (pos < text.size() && text[pos] != ' ' && text[pos] != '\t' && text[pos] != '\r') {
            ++pos;
        }
        if (pos > start) {
            words.push_back(text.substr(start, pos - start));
        }
    }
    return words;
}

// The whole word must be a number, so '4x' fails. The isfinite test is needed because from_chars
// accepts 'inf' and 'nan'.
std::optional<double> toNumber(std::string_view word) {
    double value = 0.0;
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

bool isName(std::string_view word) {
    // The cast matters: isalpha is undefined for negative char values, which bytes outside ASCII
    // can give.
    if (word.empty() || !(std::isalpha(static_cast<unsigned char>(word[0])) || word[0] == '_')) {
        return false;
    }
    for (const char c : word) {
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) {
            return false;
        }
    }
    return true;
}

// Words a voice may not be called, including r, which stands for a rest.
bool isKeyword(std::string_view word) {
    return word == "tempo" || word == "meter" || word == "loop" || word == "normalize" ||
           word == "voice" || word == "r";
}

// values is how many numbers follow the option. The limits here serve the options with one value;
// for adsr, fm and vibrato, voice passes separate limits for each number.
struct OptionInfo {
    std::string_view name;
    int values;
    double low;
    double high;
};

constexpr OptionInfo options[] = {
    {"vol", 1, 0.0, 1.0},          {"attack", 1, 0.0, 10.0},        {"decay", 1, 0.0, 10.0},
    {"sustain", 1, 0.0, 1.0},      {"release", 1, 0.001, 10.0},     {"adsr", 4, 0.0, 10.0},
    {"gate", 1, 0.01, 1.0},        {"duty", 1, 0.05, 0.95},         {"fm", 2, 0.0, 20.0},
    {"lowpass", 1, 20.0, 20000.0}, {"envlowpass", 1, 0.0, 20000.0}, {"highpass", 1, 20.0, 20000.0},
    {"bandpass", 1, 0.3, 50.0},    {"vibrato", 2, 0.0, 20.0},
};

// Shown when an option is unknown, so it has to list the same names as the table above.
constexpr std::string_view optionList =
    "vol, attack, decay, sustain, release, adsr, gate, duty, "
    "fm, lowpass, envlowpass, highpass, bandpass, vibrato";

}  // namespace

Score ScoreParser::parse(std::istream& in, const std::string& file) {
    Score score;
    score.file = file;
    ScoreParser parser(score, file);
    std::string text;
    while (std::getline(in, text)) {
        // Counted before the line is read, so the first line is 1 and an error names the line
        // being parsed.
        ++parser.lineNumber_;
        parser.line(text);
    }
    parser.finish();
    return score;
}

// Never returns. Callers rely on this when they use an optional right after testing it.
void ScoreParser::fail(const std::string& message) const {
    throw ScoreError(file_, lineNumber_, message);
}

// Both limits are inclusive, and what names the value in the error message.
double ScoreParser::number(std::string_view word, std::string_view what, double low,
                           double high) const {
    const auto value = toNumber(word);
    std::ostringstream range;
    range << low << " to " << high;
    if (!value) {
        fail(std::string(what) + " needs a number (" + range.str() + "), got '" +
             std::string(word) + "'");
    }
    if (*value < low || *value > high) {
        fail(std::string(what) + " must be " + range.str() + ", got " + std::string(word));
    }
    return *value;
}

// Guards a setting that may appear once. Lines count from 1, so 0 can mean not seen yet.
void ScoreParser::once(std::string_view key, int& seenOn) const {
    if (seenOn != 0) {
        fail("'" + std::string(key) + "' is given twice (first on line " + std::to_string(seenOn) +
             "); keep one");
    }
    seenOn = lineNumber_;
}

void ScoreParser::line(std::string_view text) {
    // A comment starts with a # that begins a word, so sharps like C#5 stay notes.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '#' && (i == 0 || text[i - 1] == ' ' || text[i - 1] == '\t')) {
            text = text.substr(0, i);
            break;
        }
    }
    auto words = split(text);
    if (words.empty()) {
        return;
    }
    const std::string_view first = words[0];
    // A lone ':' has no name in front, so it goes on to directive and is refused as an unknown
    // command.
    if (first.size() > 1 && first.back() == ':') {
        notes(first.substr(0, first.size() - 1), 1, {words.begin() + 1, words.end()});
        return;
    }
    // For 'bass x4:' the second word is 'x4:', and cutting off both ends leaves '4'. The minimum
    // of three characters leaves at least one for the count.
    if (words.size() >= 2 && words[1].size() >= 3 && words[1][0] == 'x' && words[1].back() == ':') {
        const std::string_view count = words[1].substr(1, words[1].size() - 2);
        const auto value = toNumber(count);
        // The floor test turns away fractions such as x2.5.
        if (!value || *value < 1 || *value > 999 || std::floor(*value) != *value) {
            fail("repeat count '" + std::string(words[1]) +
                 "' must be x1 to x999, as in 'bass x4:'");
        }
        notes(first, static_cast<int>(*value), {words.begin() + 2, words.end()});
        return;
    }
    directive(words);
}

void ScoreParser::directive(const std::vector<std::string_view>& words) {
    const std::string_view key = words[0];
    if (key == "voice") {
        voice(words);
        return;
    }
    if (key == "tempo") {
        once(key, tempoLine_);
        if (words.size() != 2) {
            fail("write the tempo as one number of beats per minute, e.g. 'tempo 120'");
        }
        score_.tempo = number(words[1], "tempo", 20.0, 400.0);
        return;
    }
    if (key == "meter") {
        once(key, meterLine_);
        if (words.size() != 2) {
            fail("write the meter as beats per bar, e.g. 'meter 4'");
        }
        const double beats = number(words[1], "meter", 1.0, 16.0);
        if (std::floor(beats) != beats) {
            fail("meter must be a whole number of beats per bar, got " + std::string(words[1]));
        }
        score_.meter = static_cast<int>(beats);
        return;
    }
    if (key == "loop") {
        // The line is stored in the score itself, because finish reports loop faults there.
        once(key, score_.loopLine);
        if (words.size() != 2 || (words[1] != "on" && words[1] != "off")) {
            fail("write 'loop on' for a seamless loop or 'loop off' for a sound played once");
        }
        score_.loop = words[1] == "on";
        return;
    }
    if (key == "normalize") {
        once(key, normalizeLine_);
        if (words.size() != 3 || (words[1] != "peak" && words[1] != "rms")) {
            fail(
                "write 'normalize peak DB' or 'normalize rms DB' with a level in dBFS, e.g. "
                "'normalize peak -6'");
        }
        score_.normalize = words[1] == "peak" ? Normalize::Peak : Normalize::Rms;
        // The upper limit of -1 equals the ceiling Renderer holds peaks to.
        score_.normalizeDb = number(words[2], "the normalize level", -60.0, -1.0);
        score_.normalizeLine = lineNumber_;
        return;
    }
    fail("unknown command '" + std::string(key) +
         "' (expected tempo, meter, loop, normalize, voice, or 'NAME: notes')");
}

// Reads the name, the wave and then the options from left to right, so a later option overrides an
// earlier one that sets the same field. The voice joins the score only after every check has
// passed.
void ScoreParser::voice(const std::vector<std::string_view>& words) {
    if (words.size() < 3) {
        fail("write a voice as 'voice NAME WAVE [options]', e.g. 'voice lead square vol 0.4'");
    }
    const std::string name(words[1]);
    if (!isName(name) || isKeyword(name)) {
        fail("'" + name + "' cannot name a voice (letters, digits and _, not a command word)");
    }
    // Tests whether an index was found, not its value, so the voice at index 0 counts too.
    if (score_.voiceIndex(name)) {
        fail("voice '" + name + "' is declared twice");
    }
    Voice v;
    v.name = name;
    const std::string_view wave = words[2];
    if (wave == "sine") {
        v.wave = Wave::Sine;
    } else if (wave == "square") {
        v.wave = Wave::Square;
    } else if (wave == "triangle") {
        v.wave = Wave::Triangle;
    } else if (wave == "saw") {
        v.wave = Wave::Saw;
    } else if (wave == "noise") {
        v.wave = Wave::Noise;
    } else {
        fail("unknown wave '" + std::string(wave) + "' for voice '" + name +
             "' (sine, square, triangle, saw or noise)");
    }
    for (std::size_t i = 3; i < words.size();) {
        const std::string_view option = words[i];
        const OptionInfo* info = nullptr;
        for (const auto& candidate : options) {
            if (candidate.name == option) {
                info = &candidate;
            }
        }
        if (info == nullptr) {
            fail("unknown voice option '" + std::string(option) + "' (" + std::string(optionList) +
                 ")");
        }
        // 'voice a sine adsr 0 0.1 0.5' has 7 words with adsr at index 3; 3 + 4 reaches 7, so the
        // fourth value is absent and the line fails.
        if (i + static_cast<std::size_t>(info->values) >= words.size()) {
            fail("voice option '" + std::string(option) + "' needs " +
                 std::to_string(info->values) + (info->values == 1 ? " value" : " values"));
        }
        // Reads the k-th number after the option name, counting from 0.
        const auto value = [&](int k, double low, double high) {
            return number(words[i + 1 + static_cast<std::size_t>(k)], option, low, high);
        };
        if (option == "vol") {
            v.volume = value(0, info->low, info->high);
        } else if (option == "attack") {
            v.envelope.attack = value(0, info->low, info->high);
        } else if (option == "decay") {
            v.envelope.decay = value(0, info->low, info->high);
        } else if (option == "sustain") {
            v.envelope.sustain = value(0, info->low, info->high);
        } else if (option == "release") {
            v.envelope.release = value(0, info->low, info->high);
        } else if (option == "adsr") {
            // These take their own limits because sustain is a level while the others are seconds.
            // The release minimum of 0.001 leaves each note a short fade instead of a sudden stop.
            v.envelope.attack = value(0, 0.0, 10.0);
            v.envelope.decay = value(1, 0.0, 10.0);
            v.envelope.sustain = value(2, 0.0, 1.0);
            v.envelope.release = value(3, 0.001, 10.0);
        } else if (option == "gate") {
            v.gate = value(0, info->low, info->high);
        } else if (option == "duty") {
            if (v.wave != Wave::Square) {
                fail("'duty' applies to square voices only");
            }
            v.duty = value(0, info->low, info->high);
        } else if (option == "fm") {
            if (v.wave != Wave::Sine) {
                fail("'fm' applies to sine voices only");
            }
            // The ratio must be above 0, since Oscillator takes 0 to mean no modulation.
            v.fmRatio = value(0, 0.01, 16.0);
            v.fmIndex = value(1, 0.0, 20.0);
        } else if (option == "lowpass") {
            v.lowpass = value(0, info->low, info->high);
        } else if (option == "envlowpass") {
            v.envLowpass = value(0, info->low, info->high);
        } else if (option == "highpass") {
            v.highpass = value(0, info->low, info->high);
        } else if (option == "bandpass") {
            v.bandpassQ = value(0, info->low, info->high);
        } else if (option == "vibrato") {
            v.vibratoRate = value(0, 0.0, 20.0);
            v.vibratoDepth = value(1, 0.0, 12.0);
        }
        // Steps over the option and its values, so adsr moves on by 5 words.
        i += 1 + static_cast<std::size_t>(info->values);
    }
    // Checked after all options are read, so the two may come in either order. A given lowpass is
    // at least 20, so 0 means there was none.
    if (v.envLowpass > 0.0 && v.lowpass == 0.0) {
        fail("'envlowpass' needs a 'lowpass' cutoff to open from");
    }
    score_.voices.push_back(v);
    // voices and voiceBeats grow together, because one index is used for both.
    score_.voiceBeats.push_back(0.0);
}

// Parses the tokens once into a bar that starts at beat 0, then appends shifted copies. If the
// voice stands at beat 4, 'bass x3: C2:1 G2:1' places copies at 4, 6 and 8 and leaves the voice at
// 10.
void ScoreParser::notes(std::string_view name, int repeat,
                        const std::vector<std::string_view>& tokens) {
    const auto index = score_.voiceIndex(std::string(name));
    if (!index) {
        fail("unknown voice '" + std::string(name) + "' (declare it first: 'voice " +
             std::string(name) + " square vol 0.5')");
    }
    if (tokens.empty()) {
        fail("no notes after '" + std::string(name) + ":' (write notes like C4:1 E4:1/2 r:1)");
    }
    std::vector<Note> bar;
    double beat = 0.0;
    for (const auto token : tokens) {
        note(*index, token, bar, beat);
    }
    // A reference, so adding to start moves the voice's position for its next line.
    double& start = score_.voiceBeats[*index];
    for (int r = 0; r < repeat; ++r) {
        // Each note is copied, which keeps the bar's own starts relative for the next repeat.
        for (Note n : bar) {
            n.start += start;
            score_.notes.push_back(n);
        }
        start += beat;
    }
    // start already includes every repeat, so an x999 line is measured at its full length.
    if (start * score_.secondsPerBeat() > maxSeconds) {
        fail("voice '" + std::string(name) + "' now lasts longer than " +
             std::to_string(static_cast<int>(maxSeconds)) + " seconds; sounds are kept shorter");
    }
}

// Reads a length in beats, either plain or as a fraction: '3/2' gives 1.5. The result must be
// above 0 and at most 1000.
double ScoreParser::beats(std::string_view word, std::string_view token) const {
    const auto bad = [&]() {
        fail("bad length '" + std::string(word) + "' in '" + std::string(token) +
             "' (a positive number of beats: 1, 0.5, 3/2)");
    };
    double value = 0.0;
    if (const auto slash = word.find('/'); slash != std::string_view::npos) {
        const auto top = toNumber(word.substr(0, slash));
        const auto bottom = toNumber(word.substr(slash + 1));
        // Refusing a bottom of 0 here keeps the division below from running on it.
        if (!top || !bottom || *bottom <= 0.0) {
            bad();
        }
        value = *top / *bottom;
    } else {
        const auto plain = toNumber(word);
        if (!plain) {
            bad();
        }
        value = *plain;
    }
    if (!(value > 0.0) || value > 1000.0) {
        bad();
    }
    return value;
}

// The token serves only to show in the error message where the bad name stood.
double ScoreParser::hertz(std::string_view name, std::string_view token) const {
    const auto hz = Pitch::frequency(name);
    if (!hz) {
        fail("unknown note '" + std::string(name) + "' in '" + std::string(token) +
             "' (a letter C D E F G A B, optional # or b, octave 0-9, e.g. D#5; r is a rest)");
    }
    return *hz;
}

void ScoreParser::note(std::size_t voice, std::string_view token, std::vector<Note>& out,
                       double& beat) {
    const auto colon = token.find(':');
    if (colon == std::string_view::npos) {
        fail("note '" + std::string(token) + "' has no length (write " + std::string(token) +
             ":1 for one beat)");
    }
    std::string_view pitches = token.substr(0, colon);
    std::string_view length = token.substr(colon + 1);
    double volume = 1.0;
    // The volume is cut off first, so beats sees only the length.
    if (const auto at = length.find('@'); at != std::string_view::npos) {
        volume = number(length.substr(at + 1), "note volume after @", 0.0, 1.0);
        length = length.substr(0, at);
    }
    const double b = beats(length, token);
    // A rest adds no note and only moves the beat forward, though its length and volume have been
    // checked.
    if (pitches == "r") {
        beat += b;
        return;
    }
    if (pitches.empty()) {
        fail("note '" + std::string(token) + "' has no pitch (e.g. C4:1, or r:1 for a rest)");
    }
    std::size_t pos = 0;
    // The test includes the end position, so 'C4+' yields an empty last name that hertz refuses.
    // After the final pitch pos is one past the size, which ends the loop.
    while (pos <= pitches.size()) {
        auto plus = pitches.find('+', pos);
        if (plus == std::string_view::npos) {
            plus = pitches.size();
        }
        const std::string_view one = pitches.substr(pos, plus - pos);
        Note n;
        n.voice = voice;
        n.start = beat;
        n.length = b;
        n.volume = volume;
        // 'C4~G4:2' glides from C4 to G4 over its two beats.
        if (const auto tilde = one.find('~'); tilde != std::string_view::npos) {
            n.fromHz = hertz(one.substr(0, tilde), token);
            n.toHz = hertz(one.substr(tilde + 1), token);
        } else {
            n.fromHz = hertz(one, token);
            n.toHz = n.fromHz;
        }
        out.push_back(n);
        pos = plus + 1;
    }
    // Moved once, after all pitches, so the notes of a chord share one start.
    beat += b;
}

void ScoreParser::finish() {
    if (score_.notes.empty()) {
        // Empty input leaves the count at 0, and errors should name a line that an editor can
        // open.
        lineNumber_ = std::max(lineNumber_, 1);
        fail("the score has no notes; declare a voice and add a line like 'lead: C4:1'");
    }
    if (!score_.loop) {
        return;
    }
    // The checks below concern the loop, so fail must point at its directive rather than at the
    // last line read.
    lineNumber_ = score_.loopLine;
    const double total = score_.lengthBeats();
    for (std::size_t i = 0; i < score_.voices.size(); ++i) {
        const double beatsOfVoice = score_.voiceBeats[i];
        // Renderer wraps at the longest voice, so a shorter one would leave a hole before the
        // repeat. Voices without notes are let through, and the tolerance absorbs rounding in
        // lengths such as 1/3.
        if (beatsOfVoice > 0.0 && std::abs(beatsOfVoice - total) > 1e-6) {
            std::ostringstream msg;
            msg << "loop: voice '" << score_.voices[i].name << "' lasts " << beatsOfVoice
                << " beats but the score lasts " << total
                << "; every voice of a loop must end together (pad with rests)";
            fail(msg.str());
        }
    }
    // In meter 4, 16 beats make 4 bars and pass, while 14 make 3.5 and fail.
    const double bars = total / score_.meter;
    if (std::abs(bars - std::round(bars)) > 1e-6) {
        std::ostringstream msg;
        msg << "loop: the score lasts " << total << " beats, not a whole number of " << score_.meter
            << "-beat bars";
        fail(msg.str());
    }
}

}  // namespace synth
