#pragma once
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content/level_set.h"
#include "sdl/asset_files.h"

namespace content_test {

namespace fs = std::filesystem;

inline fs::path good_fixture() {
    return fs::path(GAME_SOURCE_DIR) / "tests" / "fixtures" / "content" / "good";
}

// Loads the level files of a folder as the game reads its levels folder.
inline bool load_levels(content::LevelSet& set, const fs::path& dir,
                        std::vector<std::string>& errors) {
    const sdl::AssetFiles files(dir.string());
    return set.load(files, "", errors);
}

inline std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void write_file(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The 1-based line of a text where `needle` first stands, 0 if nowhere.
inline int line_of(const std::string& text, const std::string& needle) {
    const size_t at = text.find(needle);
    if (at == std::string::npos) return 0;
    return 1 + int(std::count(text.begin(), text.begin() + long(at), '\n'));
}

// A fresh copy of the clean fixture set in a folder of its own, removed afterwards.
class FixtureCopy {
  public:
    FixtureCopy() {
        static int serial = 0;
        dir_ = fs::temp_directory_path() /
               ("content_test_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        for (const auto& entry : fs::directory_iterator(good_fixture()))
            fs::copy_file(entry.path(), dir_ / entry.path().filename());
    }
    ~FixtureCopy() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    FixtureCopy(const FixtureCopy&) = delete;
    FixtureCopy& operator=(const FixtureCopy&) = delete;

    const fs::path& dir() const { return dir_; }
    std::string path(const std::string& file) const { return (dir_ / file).string(); }

    // Replaces the first `from` in a file; false when it is not there.
    bool replace(const std::string& file, const std::string& from, const std::string& to) {
        std::string text = read_file(dir_ / file);
        const size_t at = text.find(from);
        if (at == std::string::npos) return false;
        text.replace(at, from.size(), to);
        write_file(dir_ / file, text);
        return true;
    }

  private:
    fs::path dir_;
};

}  // namespace content_test
