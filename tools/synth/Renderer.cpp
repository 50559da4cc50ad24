/*
 * Mixes a score's notes into one buffer of mono samples. render sizes the buffer, adds each note
 * with renderNote, measures the mix and scales it by the normalize gain. A peak above the ceiling
 * is thrown as a ScoreError rather than clipped. Notes of one voice draw from the same noise
 * generator, so their order in the score affects the noise they get.
 */
#include "Renderer.hpp"

#include "Filter.hpp"
#include "Levels.hpp"
#include "Oscillator.hpp"
#include "ScoreError.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <sstream>

namespace synth {

namespace {

constexpr double ceilingDb = -1.0;  // headroom for the lossy encoder's overshoot

// Adds one note on top of what out already holds. The oscillator and filters are new for each
// note, so nothing rings over from the one before.
void renderNote(const Score& score, const Note& note, std::minstd_rand& noise,
                std::vector<double>& out) {
    const Voice& voice = score.voices[note.voice];
    const double sr = Renderer::sampleRate;
    // A one-beat note at tempo 120 with a voice gate of 0.5 is held for 0.25 s, then released.
    const double gate = note.length * score.secondsPerBeat() * voice.gate;
    const auto first =
        static_cast<std::size_t>(std::llround(note.start * score.secondsPerBeat() * sr));
    // The extra sample carries the note to the end of its release, where the level is 0.
    const auto count = static_cast<std::size_t>(std::ceil(voice.envelope.length(gate) * sr)) + 1;
    Oscillator oscillator(voice, noise, sr);
    Filter highpass(Filter::Mode::Highpass, sr);
    Filter bandpass(Filter::Mode::Bandpass, sr);
    Filter lowpass(Filter::Mode::Lowpass, sr);
    // Measured in octaves, so the pitch moves evenly to the ear: 220 to 880 Hz gives 2, and
    // halfway through the note stands at 440 Hz.
    const double glide = std::log2(note.toHz / note.fromHz);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / sr;
        const double env = voice.envelope.level(t, gate);
        // Stops at 1, so the release keeps the target pitch.
        const double progress = gate > 0.0 ? std::min(t / gate, 1.0) : 1.0;
        double hz = note.fromHz * std::exp2(glide * progress);
        if (voice.vibratoDepth > 0.0) {
            // The depth is in semitones, hence the division by 12 to get octaves.
            hz *= std::exp2(voice.vibratoDepth / 12.0 *
                            std::sin(2.0 * std::numbers::pi * voice.vibratoRate * t));
        }
        double x = oscillator.next(hz, env);
        if (voice.highpass > 0.0) {
            x = highpass.process(x, voice.highpass, std::numbers::sqrt2 / 2.0);
        }
        if (voice.bandpassQ > 0.0) {
            // The centre follows the note's current pitch, including glide and vibrato.
            x = bandpass.process(x, hz, voice.bandpassQ);
        }
        if (voice.lowpass > 0.0) {
            // The cutoff opens and closes with the envelope: 500 plus 2000 gives 2500 Hz at full
            // level and 500 Hz at silence.
            x = lowpass.process(x, voice.lowpass + voice.envLowpass * env,
                                std::numbers::sqrt2 / 2.0);
        }
        std::size_t at = first + i;
        // The modulo also handles a tail longer than the whole loop, which goes round more than
        // once.
        if (score.loop) {
            at %= out.size();
        } else if (at >= out.size()) {
            break;
        }
        out[at] += x * env * voice.volume * note.volume;
    }
}

// A loop is exactly as long as its beats, since tails wrap. Otherwise the sound lasts until the
// latest release ends.
std::size_t lengthInSamples(const Score& score) {
    const double sr = Renderer::sampleRate;
    if (score.loop) {
        return static_cast<std::size_t>(
            std::llround(score.lengthBeats() * score.secondsPerBeat() * sr));
    }
    double seconds = 0.0;
    for (const Note& note : score.notes) {
        const Voice& voice = score.voices[note.voice];
        const double gate = note.length * score.secondsPerBeat() * voice.gate;
        seconds =
            std::max(seconds, note.start * score.secondsPerBeat() + voice.envelope.length(gate));
    }
    // The two spare samples cover the rounding of a note's start and the extra sample renderNote
    // adds.
    return static_cast<std::size_t>(std::ceil(seconds * sr)) + 2;
}

}  // namespace

std::vector<float> Renderer::render(const Score& score) {
    // At least one sample, so wrapping by the buffer size never divides by zero.
    std::vector<double> mix(std::max<std::size_t>(lengthInSamples(score), 1), 0.0);
    std::vector<std::minstd_rand> noise;
    for (std::size_t i = 0; i < score.voices.size(); ++i) {
        // Fixed seeds make a score render the same noise every time, and adding the index gives
        // each voice its own.
        noise.emplace_back(static_cast<std::minstd_rand::result_type>(20240 + i));
    }
    for (const Note& note : score.notes) {
        renderNote(score, note, noise[note.voice], mix);
    }

    std::vector<float> samples(mix.begin(), mix.end());
    const Levels raw = Levels::measure(samples);
    double gain = 1.0;
    if (score.normalize != Normalize::None) {
        const double level = score.normalize == Normalize::Peak ? raw.peak : raw.rms;
        if (level <= 0.0) {
            throw ScoreError(score.file, score.normalizeLine, "normalize: the score is silent");
        }
        // For 'normalize peak -6' the target is about 0.501, so a raw peak of 0.25 gets a gain of
        // about 2.
        gain = std::pow(10.0, score.normalizeDb / 20.0) / level;
    }
    // Checked after the gain, because an RMS target says nothing about how high the peaks end up.
    const double peakDb = 20.0 * std::log10(std::max(raw.peak * gain, 1e-12));
    if (peakDb > ceilingDb) {
        std::ostringstream msg;
        msg.precision(3);
        if (score.normalize != Normalize::None) {
            msg << "normalize " << (score.normalize == Normalize::Peak ? "peak " : "rms ")
                << score.normalizeDb << " would put the peak at " << peakDb << " dBFS, above "
                << ceilingDb << "; lower the level or soften the attacks";
            throw ScoreError(score.file, score.normalizeLine, msg.str());
        }
        msg << "the sound peaks at " << peakDb << " dBFS, above " << ceilingDb
            << "; lower the voices' vol or add 'normalize peak -6'";
        throw ScoreError(score.file, 1, msg.str());
    }
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<float>(mix[i] * gain);
    }
    return samples;
}

}  // namespace synth
