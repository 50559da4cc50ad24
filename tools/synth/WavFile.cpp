/*
 * Converts between float samples and 16-bit PCM WAV bytes. Writing builds the whole file in
 * memory, header first, then saves it in one go. Reading loads the whole file and walks its chunks
 * until the data chunk, which needs the channel count from an earlier fmt chunk. The byte helpers
 * fix little-endian order by shifting, so the result does not depend on the host's byte order.
 */
#include "WavFile.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace synth {

namespace {

// Low byte first: 0x1234 is stored as 34 12.
void put16(std::vector<char>& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}

void put32(std::vector<char>& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v & 0xffff));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

void putTag(std::vector<char>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

// Starts at the last byte so that the first ends up lowest: 52 49 46 46, the letters RIFF, give
// 0x46464952. The caller must make sure the bytes exist, as there is no bounds check here.
std::uint32_t get(const std::vector<unsigned char>& in, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        v = (v << 8) | in[at + static_cast<std::size_t>(i)];
    }
    return v;
}

[[noreturn]] void fault(const std::filesystem::path& path, const std::string& what) {
    throw std::runtime_error(path.string() + ": " + what);
}

}  // namespace

void WavFile::write(const std::filesystem::path& path, std::span<const float> samples,
                    int sampleRate) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<char> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size leaves out its own 8-byte tag and size field. For 100 samples the data is 200
    // bytes, this field 236 and the file 244.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, static_cast<std::uint32_t>(sampleRate));
    put32(out, static_cast<std::uint32_t>(sampleRate) * 2);
    put16(out, 2);
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    for (const float s : samples) {
        // Clamping comes first so that loud samples flatten at the limit instead of wrapping to
        // the opposite sign. 0.5 becomes 16383.5 and rounds to 16384.
        const long v = std::lround(std::clamp(static_cast<double>(s), -1.0, 1.0) * 32767.0);
        put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    if (!file) {
        fault(path, "cannot write the file");
    }
}

std::vector<float> WavFile::read(const std::filesystem::path& path, int& sampleRate) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        fault(path, "cannot open the file");
    }
    const std::vector<unsigned char> in((std::istreambuf_iterator<char>(file)),
                                        std::istreambuf_iterator<char>());
    if (in.size() < 12 || get(in, 0, 4) != 0x46464952u || get(in, 8, 4) != 0x45564157u) {
        fault(path, "not a WAV file (no RIFF/WAVE header)");
    }
    int channels = 0;
    bool format = false;
    for (std::size_t at = 12; at + 8 <= in.size();) {
        const std::uint32_t tag = get(in, at, 4);
        const std::size_t size = get(in, at + 4, 4);
        const std::size_t body = at + 8;
        // The loop condition keeps body within the file, so this subtraction cannot wrap below
        // zero.
        if (size > in.size() - body) {
            fault(path, "a chunk runs past the end of the file");
        }
        if (tag == 0x20746d66u && size >= 16) {  // "fmt "
            if (get(in, body, 2) != 1 || get(in, body + 14, 2) != 16) {
                fault(path, "only 16-bit PCM WAV files can be checked");
            }
            channels = static_cast<int>(get(in, body + 2, 2));
            sampleRate = static_cast<int>(get(in, body + 4, 4));
            // Zero channels leaves the format unusable, which also keeps the frame size below from
            // being zero in the division.
            format = channels > 0;
        } else if (tag == 0x61746164u) {  // "data"
            if (!format) {
                fault(path, "the data chunk comes before a usable fmt chunk");
            }
            const std::size_t frame = 2 * static_cast<std::size_t>(channels);
            std::vector<float> samples;
            samples.reserve(size / frame);
            // Keeps just the first channel: a stereo frame is 4 bytes, of which the first 2 are
            // read. An incomplete frame at the end is dropped.
            for (std::size_t p = body; p + frame <= body + size; p += frame) {
                const auto v = static_cast<std::int16_t>(get(in, p, 2));
                samples.push_back(static_cast<float>(v) / 32767.0f);
            }
            return samples;
        }
        // Chunks start on even offsets, so an odd size is followed by a pad byte: a 5-byte body
        // advances by 6.
        at = body + size + (size & 1);
    }
    fault(path, "no data chunk");
}

}  // namespace synth
