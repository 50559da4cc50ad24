#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {
class AssetSource;
}

namespace content {

// What each frame of a level picture shows, in a sentence read out in its
// place: pictures_01.toml .. pictures_20.toml beside the blocks, split as
// they are, one [[level]] with number and p0 (the question's frame) to p4
// (the frames after options a to d).
class PictureNotes {
  public:
    static constexpr int frames = 5;
    static constexpr int level_count = 100;
    static constexpr int file_count = 20;

    struct Note {
        std::string text;
        int line = 0;
    };
    struct LevelNotes {
        int number = 0;
        std::string file;
        int line = 0;
        std::array<std::optional<Note>, frames> notes;
    };

    // Missing files are fine. Every problem is appended as "file:line: message";
    // what could be read is kept.
    void load(const rt::AssetSource& assets, std::string_view folder,
              std::vector<std::string>& problems);

    // The note of a frame of a whole level 1..100, or nullptr.
    const std::string* note(double level, int frame) const;
    const std::optional<LevelNotes>& level(int number) const { return table_[size_t(number)]; }
    // pictures_01.toml
    static std::string file_name(int file);
    // Appended, not "p" + ...: GCC 12's Release build warns falsely on the latter.
    static std::string key(int frame) {
        std::string k = "p";
        k += std::to_string(frame);
        return k;
    }

  private:
    void load_file(const rt::AssetSource& assets, const std::string& path, int file,
                   std::vector<std::string>& problems);

    std::array<std::optional<LevelNotes>, level_count + 1> table_;
};

}  // namespace content
