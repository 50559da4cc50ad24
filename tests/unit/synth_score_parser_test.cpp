/*
 * Tries the score language from both sides. Good texts are parsed in memory and the resulting
 * Score is compared with expected notes, lengths, pitches and voice settings. Bad texts are
 * written to disk and run through SynthCommand, so the exit status, the printed place of the fault
 * and the absence of a WAV file are checked together. A last table gives the command bad arguments
 * and missing files. The cases are table rows, and a row's name is also its test name.
 */
#include "ScoreError.hpp"
#include "ScoreParser.hpp"
#include "SynthCommand.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using synth::Score;
using synth::ScoreParser;

// The text is read from memory; "test.score" is only the name handed to the parser along with it.
Score parseText(const std::string& text) {
    std::istringstream in(text);
    return ScoreParser::parse(in, "test.score");
}

// notes counts what sounds: rests are left out, each note of a chord counts, and repeats are
// written out. "C4+E4+G4:2 A4:1" is 4 notes in 3 beats, and "d x4: C4:1/2 r:1/2" is 4 notes in 4
// beats. With several voices, beats is the length of the score and not the sum of the voices.
struct GoodScore {
    const char* name;
    const char* text;
    std::size_t notes;
    double beats;
    double firstFromHz;
    double firstToHz;
};

// Makes a failing case print its name in place of the raw bytes of the struct.
void PrintTo(const GoodScore& c, std::ostream* os) {
    *os << c.name;
}

class SynthGoodScoreTest : public testing::TestWithParam<GoodScore> {};

TEST_P(SynthGoodScoreTest, ParsesNotesLengthsAndPitches) {
    const GoodScore& c = GetParam();
    const Score score = parseText(c.text);
    ASSERT_EQ(score.notes.size(), c.notes);
    EXPECT_NEAR(score.lengthBeats(), c.beats, 1e-9);
    EXPECT_NEAR(score.notes[0].fromHz, c.firstFromHz, 0.01);
    // A plain note starts and ends on one pitch. Only the glide row differs, going from C5 at
    // 523.25 Hz to C4 at 261.63 Hz.
    EXPECT_NEAR(score.notes[0].toHz, c.firstToHz, 0.01);
}

// Some rows guard a reading that is easy to get wrong. "#" is a sharp inside "A#4" but opens a
// comment after a space, "Eb4" and "D#4" both parse, a length may be "1/2" or "0.5", and a
// carriage return before the line end is no part of the last note.
INSTANTIATE_TEST_SUITE_P(
    Synth, SynthGoodScoreTest,
    testing::Values(
        GoodScore{"names_fractions_and_rests",
                  "voice lead square\nlead: C4:1 D#4:1/2 Eb4:0.5 r:2\n", 3, 4.0, 261.63, 261.63},
        GoodScore{"sharp_is_not_a_comment",
                  "# header\nvoice lead sine   # the tune\nlead: A#4:1 # trailing\n", 1, 1.0,
                  466.16, 466.16},
        GoodScore{"glide", "voice fx saw\nfx: C5~C4:1/4\n", 1, 0.25, 523.25, 261.63},
        GoodScore{"chord_starts_together", "voice c triangle\nc: C4+E4+G4:2 A4:1\n", 4, 3.0, 261.63,
                  261.63},
        GoodScore{"repeated_line", "voice d noise\nd x4: C4:1/2 r:1/2\n", 4, 4.0, 261.63, 261.63},
        GoodScore{"loop_of_whole_bars",
                  "tempo 90\nmeter 3\nloop on\nvoice a sine\nvoice b sine\na: C4:3\nb x3: C3:1\n",
                  4, 3.0, 261.63, 261.63},
        GoodScore{"windows_line_ends", "voice a sine\r\na: A4:1@0.5\r\n", 1, 1.0, 440.0, 440.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SynthScoreParserTest, VoiceOptionsReachTheVoice) {
    const Score score = parseText(
        "voice lead square vol 0.4 adsr 0.01 0.2 0.5 0.1 duty 0.25 gate 0.5 lowpass 800 "
        "envlowpass 1000 vibrato 5 0.2\nlead: C4:1\n");
    // at() throws if the voice was not stored, which ends the test there instead of reading past
    // the vector.
    const synth::Voice& v = score.voices.at(0);
    EXPECT_EQ(v.wave, synth::Wave::Square);
    EXPECT_DOUBLE_EQ(v.volume, 0.4);
    EXPECT_DOUBLE_EQ(v.envelope.attack, 0.01);
    EXPECT_DOUBLE_EQ(v.envelope.decay, 0.2);
    EXPECT_DOUBLE_EQ(v.envelope.sustain, 0.5);
    EXPECT_DOUBLE_EQ(v.envelope.release, 0.1);
    EXPECT_DOUBLE_EQ(v.duty, 0.25);
    EXPECT_DOUBLE_EQ(v.gate, 0.5);
    EXPECT_DOUBLE_EQ(v.lowpass, 800.0);
    EXPECT_DOUBLE_EQ(v.envLowpass, 1000.0);
    EXPECT_DOUBLE_EQ(v.vibratoRate, 5.0);
    EXPECT_DOUBLE_EQ(v.vibratoDepth, 0.2);
}

struct BadScore {
    const char* name;
    const char* text;
    int line;
    const char* message;
};

void PrintTo(const BadScore& c, std::ostream* os) {
    *os << c.name;
}

class SynthBadScoreTest : public testing::TestWithParam<BadScore> {};

// Runs the tool itself on the score, so the exit status and the printed
// "file:line: message" are what a musician would see.
TEST_P(SynthBadScoreTest, ToolReportsFileLineAndFails) {
    const BadScore& c = GetParam();
    // The cases share this folder, and their unique names keep their files apart.
    const auto dir = std::filesystem::temp_directory_path() / "synth_score_parser_test";
    std::filesystem::create_directories(dir);
    const auto score = (dir / (std::string(c.name) + ".score")).string();
    const auto wav = (dir / (std::string(c.name) + ".wav")).string();
    // Binary mode puts the bytes on disk as the table has them, line ends included. The stream
    // closes at the end of the statement, before the tool opens the file.
    std::ofstream(score, std::ios::binary) << c.text;

    std::ostringstream out;
    std::ostringstream err;
    const int status = synth::SynthCommand::run({score, wav}, out, err);

    EXPECT_EQ(status, 1);
    // The tool must repeat the path exactly as it was given, then the line number, with nothing
    // printed before them.
    const std::string prefix = score + ":" + std::to_string(c.line) + ": ";
    EXPECT_EQ(err.str().rfind(prefix, 0), 0u) << err.str();
    EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    // A refused score must leave no WAV file, also when the fault lies in the sound, as with
    // clipping, and not in the text.
    EXPECT_FALSE(std::filesystem::exists(wav));
}

// The last rows are well-formed scores with a fault in the whole. Three beats do not fill a 4-beat
// bar, which is the meter when none is given. Two square voices at volume 1 on the same note add
// up to twice full scale. A steady sine peaks 3 dB above its rms, so an rms of -2 dB would need a
// peak of at least +1 dB, and this decaying one needs more.
INSTANTIATE_TEST_SUITE_P(
    Synth, SynthBadScoreTest,
    testing::Values(
        BadScore{"unknown_command", "tempoo 120\n", 1, "unknown command 'tempoo'"},
        BadScore{"tempo_out_of_range", "tempo 0\n", 1, "tempo must be 20 to 400, got 0"},
        BadScore{"tempo_not_a_number", "tempo fast\n", 1, "tempo needs a number"},
        BadScore{"tempo_twice", "tempo 100\n\ntempo 120\n", 3, "given twice (first on line 1)"},
        BadScore{"voice_twice", "voice a sine\nvoice a square\n", 2, "declared twice"},
        BadScore{"voice_named_like_a_command", "voice tempo sine\n", 1, "cannot name a voice"},
        BadScore{"unknown_wave", "voice a organ\n", 1, "unknown wave 'organ'"},
        BadScore{"unknown_option", "voice a sine wobble 3\n", 1, "unknown voice option 'wobble'"},
        BadScore{"option_without_value", "voice a sine vol\n", 1, "'vol' needs 1 value"},
        BadScore{"option_out_of_range", "voice a sine vol 2\n", 1, "vol must be 0 to 1, got 2"},
        BadScore{"option_for_another_wave", "voice a sine duty 0.3\n", 1,
                 "'duty' applies to square voices only"},
        BadScore{"unknown_voice", "voice a sine\nb: C4:1\n", 2, "unknown voice 'b'"},
        BadScore{"unknown_note", "voice a sine\na: C4:1 H4:1\n", 2, "unknown note 'H4'"},
        BadScore{"note_without_length", "voice a sine\na: C4\n", 2, "'C4' has no length"},
        BadScore{"zero_length", "voice a sine\na: C4:0\n", 2, "bad length '0'"},
        BadScore{"divide_by_zero", "voice a sine\na: C4:1/0\n", 2, "bad length '1/0'"},
        BadScore{"note_volume_too_loud", "voice a sine\na: C4:1@3\n", 2, "note volume"},
        BadScore{"repeat_zero", "voice a sine\na x0: C4:1\n", 2, "repeat count 'x0:'"},
        BadScore{"loop_not_whole_bars", "loop on\nvoice a sine\na: C4:3\n", 1,
                 "not a whole number of 4-beat bars"},
        BadScore{"loop_voices_end_apart",
                 "meter 1\nloop on\nvoice a sine\nvoice b sine\na: C4:2\nb: C4:1\n", 2,
                 "voice 'b' lasts 1 beats but the score lasts 2"},
        BadScore{"no_notes", "tempo 100\nvoice a sine\n", 2, "no notes"},
        BadScore{"empty_file", "", 1, "no notes"},
        BadScore{"binary_junk", "\x01\x02\xff\xfe\n", 1, "unknown command"},
        BadScore{"too_long", "tempo 20\nvoice a sine\na x999: C4:1000\n", 3,
                 "longer than 600 seconds"},
        BadScore{"clips", "voice a square vol 1\nvoice b square vol 1\na: C4:1\nb: C4:1\n", 1,
                 "the sound peaks at"},
        BadScore{"normalize_would_clip",
                 "voice a sine adsr 0.001 0.3 0 0.1\nnormalize rms -2\na: C4:1\n", 2,
                 "would put the peak"}),
    [](const auto& info) { return std::string(info.param.name); });

// args leaves out the program's name. Status 2 means the arguments themselves are wrong and the
// usage is printed; status 1 means they were understood but a file could not be opened.
struct CommandCase {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* message;
};

void PrintTo(const CommandCase& c, std::ostream* os) {
    *os << c.name;
}

class SynthCommandTest : public testing::TestWithParam<CommandCase> {};

TEST_P(SynthCommandTest, BadArgumentsAndFilesGiveAMessageAndAStatus) {
    const CommandCase& c = GetParam();
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(synth::SynthCommand::run(c.args, out, err), c.status);
    EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
}

INSTANTIATE_TEST_SUITE_P(
    Synth, SynthCommandTest,
    testing::Values(CommandCase{"no_arguments", {}, 2, "usage: synth SCORE OUT.wav"},
                    CommandCase{"unknown_flag", {"--loud", "x.wav"}, 2, "usage:"},
                    CommandCase{"missing_score",
                                {"/nonexistent/none.score", "x.wav"},
                                1,
                                "/nonexistent/none.score: cannot open the score"},
                    CommandCase{"missing_wav_to_check",
                                {"--check-loop", "/nonexistent/none.wav"},
                                1,
                                "/nonexistent/none.wav: cannot open the file"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
