#pragma once

#include <filesystem>
#include <span>
#include <vector>

namespace synth {

// 16-bit PCM mono WAV, the form the Vorbis encoder takes in.
class WavFile {
  public:
    // Throws std::runtime_error with a message naming the file.
    static void write(const std::filesystem::path& path, std::span<const float> samples,
                      int sampleRate);
    [[nodiscard]] static std::vector<float> read(const std::filesystem::path& path,
                                                 int& sampleRate);
};

}  // namespace synth
