#pragma once
#include <string>
#include <vector>

#include "runtime/line_measures.h"
#include "sdl/sdl_handles.h"

namespace sdl {

class AssetFiles;

// The game's fonts, read from fonts/fonts.toml by the names the game gives,
// and their measures.
class FontSet : public rt::LineMeasures {
  public:
    // Needs TTF_Init() first. Font{i} is the table names[i]. Fills errors with
    // "file:line: message" or the path of a missing font.
    bool load(const AssetFiles& files, const std::vector<std::string>& names,
              std::vector<std::string>& errors);

    double line_height(rt::Font font) const override;
    // The same font for drawing `scale` times larger (a display with more
    // pixels than canvas units), so text stays sharp; measures never use it.
    TTF_Font* ttf_for_drawing(rt::Font font, double scale);

    // Whether the font has a glyph for every character of a UTF-8 text;
    // missing ones are appended to `missing`.
    bool covers(rt::Font font, std::string_view text, std::u32string* missing = nullptr) const;

  private:
    double measure_line(rt::Font font, std::string_view line) override;
    struct Face {
        FontPtr font;
        std::string file;
        int size = 0;
        FontPtr drawing;
        int drawing_size = 0;
    };
    // The font's face; one the game did not name has none.
    TTF_Font* ttf(rt::Font font) const;

    const AssetFiles* files_ = nullptr;
    std::vector<Face> faces_;
};

}  // namespace sdl
