#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/draw_list.h"
#include "runtime/text_metrics.h"

typedef struct _TTF_Font TTF_Font;

namespace sdl {

class AssetFiles;

// The game's fonts, read from fonts/fonts.toml by the names the game gives,
// and their measures.
// Widths of lines are cached: the typewriter measures the same words every frame.
class FontSet : public rt::TextMetrics {
  public:
    FontSet() = default;
    ~FontSet() override;
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // Needs TTF_Init() first. Font{i} is the table names[i]. Fills errors with
    // "file:line: message" or the path of a missing font.
    bool load(const AssetFiles& files, const std::vector<std::string>& names,
              std::vector<std::string>& errors);

    double text_width(rt::Font font, std::string_view text) override;
    double text_height(rt::Font font, std::string_view text) override;
    double line_height(rt::Font font) const;
    // From the top of a line to its baseline.
    double ascent(rt::Font font) const;
    // The same font for drawing `scale` times larger (a display with more
    // pixels than canvas units), so text stays sharp; measures never use it.
    TTF_Font* ttf_for_drawing(rt::Font font, double scale);

    // Whether the font has a glyph for every character of a UTF-8 text;
    // missing ones are appended to `missing`.
    bool covers(rt::Font font, std::string_view text, std::u32string* missing = nullptr) const;

  private:
    struct Face {
        TTF_Font* font = nullptr;
        std::string file;
        int size = 0;
        TTF_Font* drawing = nullptr;
        int drawing_size = 0;
        std::unordered_map<std::string, double> widths;
    };
    // nullptr for a font the game did not name.
    Face* face(rt::Font font);
    const Face* face(rt::Font font) const;
    double line_width(rt::Font font, std::string_view line);

    const AssetFiles* files_ = nullptr;
    std::vector<Face> faces_;
};

}  // namespace sdl
