/*
 * Picks one of two jobs from the argument list and turns the outcome into an exit status.
 * Rendering parses a score, renders samples, writes them as WAV and reports length and levels;
 * checking reads a WAV back and examines its loop seam. Both jobs report failure by throwing, and
 * run is the one place where exceptions become a message and status 1.
 */
#include "SynthCommand.hpp"

#include "Levels.hpp"
#include "LoopCheck.hpp"
#include "Renderer.hpp"
#include "ScoreError.hpp"
#include "ScoreParser.hpp"
#include "WavFile.hpp"

#include <fstream>
#include <iomanip>
#include <stdexcept>

namespace synth {

namespace {

constexpr const char* usage =
    "usage: synth SCORE OUT.wav\n"
    "       synth --check-loop FILE.wav\n";

}  // namespace

int SynthCommand::run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    try {
        if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
            out << usage;
            return 0;
        }
        if (args.size() == 2 && args[0] == "--check-loop") {
            return checkLoop(args[1], out, err);
        }
        // A leading dash on either path is taken as a mistyped option, so "-x out.wav" gets the
        // usage text and status 2. A file named "-a" has to be given as "./-a".
        if (args.size() == 2 && !args[0].starts_with("-") && !args[1].starts_with("-")) {
            return render(args[0], args[1], out);
        }
        err << usage;
        return 2;
    } catch (const std::exception& e) {
        err << e.what() << '\n';
        return 1;
    }
}

int SynthCommand::render(const std::string& scorePath, const std::string& wavPath,
                         std::ostream& out) {
    std::ifstream in(scorePath);
    if (!in) {
        throw std::runtime_error(scorePath + ": cannot open the score");
    }
    const Score score = ScoreParser::parse(in, scorePath);
    const auto samples = Renderer::render(score);
    WavFile::write(wavPath, samples, Renderer::sampleRate);
    // Measured after the write, so a write that throws prints no summary.
    const Levels levels = Levels::measure(samples);
    out << std::fixed << std::setprecision(2) << wavPath << ": "
        << static_cast<double>(samples.size()) / Renderer::sampleRate << " s, peak "
        << levels.peakDb() << " dBFS, rms " << levels.rmsDb() << " dBFS\n";
    return 0;
}

int SynthCommand::checkLoop(const std::string& wavPath, std::ostream& out, std::ostream& err) {
    int rate = 0;
    const auto samples = WavFile::read(wavPath, rate);
    // A bad seam is a result, not an exception: the same figures go to err instead of out, and the
    // status is 1.
    const LoopCheck check = LoopCheck::examine(samples);
    (check.seamless() ? out : err)
        << std::setprecision(5) << wavPath << ": loop seam step " << check.seamStep
        << ", normal step " << check.normalStep << ", largest step " << check.largestStep
        << (check.seamless() ? ": seamless\n" : ": the loop clicks where it joins\n");
    return check.seamless() ? 0 : 1;
}

}  // namespace synth
