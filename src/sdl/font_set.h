#pragma once
#include <array>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/draw_list.h"
#include "runtime/text_metrics.h"

typedef struct _TTF_Font TTF_Font;

namespace sdl {

// The four game fonts, read from fonts/fonts.toml, and their measures.
// Widths of lines are cached: the typewriter measures the same words every frame.
class FontSet : public rt::TextMetrics {
  public:
    FontSet() = default;
    ~FontSet() override;
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // Needs TTF_Init() first. Fills errors with "file:line: message" or the
    // path of a missing font.
    bool load(const std::string& assets_dir, std::vector<std::string>& errors);

    double text_width(rt::Font font, std::string_view text) override;
    double text_height(rt::Font font, std::string_view text) override;
    double line_height(rt::Font font) const;
    TTF_Font* ttf(rt::Font font) const { return fonts_[index(font)]; }
    // The same font for drawing `scale` times larger (a display with more
    // pixels than canvas units), so text stays sharp; measures never use it.
    TTF_Font* ttf_for_drawing(rt::Font font, double scale);

    // Whether the font has a glyph for every character of a UTF-8 text;
    // missing ones are appended to `missing`.
    bool covers(rt::Font font, std::string_view text, std::u32string* missing = nullptr) const;

    static size_t index(rt::Font font) { return static_cast<size_t>(font); }

  private:
    double line_width(rt::Font font, std::string_view line);

    std::array<TTF_Font*, 4> fonts_{};
    std::array<std::string, 4> paths_;
    std::array<int, 4> sizes_{};
    std::array<TTF_Font*, 4> drawing_fonts_{};
    std::array<int, 4> drawing_sizes_{};
    std::array<std::unordered_map<std::string, double>, 4> widths_;
};

// Splits a UTF-8 text into code points; invalid bytes become U+FFFD.
std::u32string decode_utf8(std::string_view text);

}  // namespace sdl
