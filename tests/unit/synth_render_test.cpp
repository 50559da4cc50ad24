/*
 * Renders scores to float samples and checks the sound: its length, loudness, loop seam and
 * repeatability. Scores come from files under SYNTH_SCORE_DIR or from short texts in the tests,
 * and both go through ScoreParser to Renderer::render, whose samples Levels and LoopCheck then
 * measure. LoopCheck is itself tried on plain sines whose seam is known beforehand. The last test
 * needs no score: it writes a WAV file below the system's temporary folder and reads it back.
 */
#include "Levels.hpp"
#include "LoopCheck.hpp"
#include "Renderer.hpp"
#include "ScoreParser.hpp"
#include "WavFile.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>

namespace {

using synth::Renderer;

synth::Score loadScore(const std::string& name) {
    const std::string path = std::string(SYNTH_SCORE_DIR) + "/" + name + ".score";
    std::ifstream in(path);
    // ASSERT_TRUE would not compile in a function that returns a value, so a missing file is
    // recorded as a failure and parsing still goes ahead on the bad stream.
    EXPECT_TRUE(in) << "cannot open " << path;
    return synth::ScoreParser::parse(in, path);
}

synth::Score parseText(const std::string& text) {
    std::istringstream in(text);
    return synth::ScoreParser::parse(in, "test.score");
}

double seconds(const std::vector<float>& samples) {
    return static_cast<double>(samples.size()) / Renderer::sampleRate;
}

TEST(SynthMusicTest, MusicLoopJoinsSeamlesslyAndStaysQuiet) {
    const synth::Score score = loadScore("sou_music0");
    ASSERT_TRUE(score.loop);
    const auto samples = Renderer::render(score);

    EXPECT_GE(seconds(samples), 30.0);
    EXPECT_LE(seconds(samples), 60.0);
    // A loop must end on a bar line or the beat would stumble at the seam. In a meter of 4, 96
    // beats make 24.0 bars and pass, while 97 make 24.25 and fail.
    const double bars = score.lengthBeats() / score.meter;
    EXPECT_DOUBLE_EQ(bars, std::round(bars));

    const synth::LoopCheck check = synth::LoopCheck::examine(samples);
    EXPECT_TRUE(check.seamless()) << "seam " << check.seamStep << ", normal " << check.normalStep;

    const synth::Levels levels = synth::Levels::measure(samples);
    // -6 dB is a peak of about 0.5 of full scale.
    EXPECT_NEAR(levels.peakDb(), -6.0, 0.5);
    EXPECT_LT(levels.rmsDb(), -20.0);
}

TEST(SynthEffectsTest, EffectsAreShortUnclippedAndEquallyLoud) {
    // The start values lie at opposite ends, so the first effect's level replaces both and the
    // pair then tracks the real spread.
    double quietest = 0.0;
    double loudest = -200.0;
    for (const char* name : {"sou_button", "sou_next", "sou_correcto", "sou_incorrecto"}) {
        const synth::Score score = loadScore(name);
        EXPECT_FALSE(score.loop) << name;
        const auto samples = Renderer::render(score);
        EXPECT_LT(seconds(samples), 1.0) << name;
        const synth::Levels levels = synth::Levels::measure(samples);
        EXPECT_LE(levels.peakDb(), -1.0) << name;
        quietest = std::min(quietest, levels.rmsDb());
        loudest = std::max(loudest, levels.rmsDb());
    }
    EXPECT_LE(loudest - quietest, 3.0);
}

TEST(SynthRenderTest, LoopTailWrapsToTheStart) {
    // A rest, then a note held to the very end: its 0.2 s release must ring on at the start.
    const auto samples = Renderer::render(
        parseText("meter 2\nloop on\nvoice a sine vol 0.3 adsr 0.001 0 1 0.2\na: r:1 A4:1\n"));
    // Two beats without a tempo line give 44100 samples, 22050 a beat. The release adds nothing to
    // the length because the score loops.
    ASSERT_EQ(samples.size(), 44100u);
    // The first 2000 samples fall within the rest, so any sound there can only be the wrapped
    // release. That release lasts 8820 samples, and this looks at its earliest part.
    EXPECT_GT(synth::Levels::measure(std::span(samples).first(2000)).rms, 0.05);
    EXPECT_TRUE(synth::LoopCheck::examine(samples).seamless());
}

TEST(SynthRenderTest, NoiseIsTheSameOnEveryRender) {
    // The two renders are compared sample for sample, so noise seeded from the clock, or carried
    // on from the render before, would fail.
    const synth::Score score =
        parseText("voice n noise adsr 0.001 0.05 0 0.01 bandpass 2\nn: C6~C8:1/4 C5:1/4\n");
    EXPECT_EQ(Renderer::render(score), Renderer::render(score));
}

// With 40 cycles the sample after the last one equals the first. With 40.25 the sound stops near
// 0.5 and with 40.75 near -0.5, then jumps to 0, where neighbouring samples elsewhere differ by at
// most about 0.03.
struct LoopCase {
    const char* name;
    double cycles;  // sine cycles in the sound
    bool seamless;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the same namespace
// as LoopCase.
void PrintTo(const LoopCase& c, std::ostream* os) {
    *os << c.name;
}

class SynthLoopCheckTest : public testing::TestWithParam<LoopCase> {};

TEST_P(SynthLoopCheckTest, FindsAJumpAtTheSeam) {
    const LoopCase& c = GetParam();
    constexpr std::size_t length = 4410;
    std::vector<float> samples(length);
    for (std::size_t i = 0; i < length; ++i) {
        samples[i] = static_cast<float>(
            0.5 * std::sin(2.0 * std::numbers::pi * c.cycles * static_cast<double>(i) / length));
    }
    EXPECT_EQ(synth::LoopCheck::examine(samples).seamless(), c.seamless);
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Synth, SynthLoopCheckTest,
                         testing::Values(LoopCase{"whole_cycles", 40.0, true},
                                         LoopCase{"cut_mid_cycle", 40.25, false},
                                         LoopCase{"cut_at_the_top", 40.75, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SynthWavTest, WrittenFileReadsBackAndBrokenFilesAreNamed) {
    const auto dir = std::filesystem::temp_directory_path() / "synth_render_test";
    std::filesystem::create_directories(dir);
    const auto wav = dir / "round_trip.wav";
    const std::vector<float> samples = {0.0f, 0.5f, -0.5f, 0.25f, -1.0f};
    synth::WavFile::write(wav, samples, 44100);
    int rate = 0;
    const auto back = synth::WavFile::read(wav, rate);
    EXPECT_EQ(rate, 44100);
    ASSERT_EQ(back.size(), samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // One step of a 16-bit sample is the largest error allowed for the trip through the file.
        EXPECT_NEAR(back[i], samples[i], 1.0 / 32767.0);
    }

    const auto broken = dir / "broken.wav";
    // The temporary stream is destroyed at the end of this statement, which closes the file before
    // it is read.
    std::ofstream(broken, std::ios::binary) << "RIFF\x10\0\0\0WAVEjunk";
    EXPECT_THROW(
        {
            try {
                (void)synth::WavFile::read(broken, rate);
            } catch (const std::runtime_error& e) {
                // rfind with position 0 can match only at the start, so this asks whether the
                // message begins with the path. The exception is then thrown on, so that
                // EXPECT_THROW still sees its type.
                EXPECT_EQ(std::string(e.what()).rfind(broken.string() + ": ", 0), 0u);
                throw;
            }
        },
        std::runtime_error);
}

}  // namespace
