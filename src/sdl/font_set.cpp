/*
 * Opens the fonts that a font table names and answers for their measures and glyphs. Loading makes
 * one slot a name, and the other methods look a font up there by its index. Measures use the font
 * at its own size; drawing may use a larger copy.
 */
#include "sdl/font_set.h"

#include <SDL_ttf.h>

#include <cmath>

#include "runtime/font_table.h"
#include "runtime/text_lines.h"
#include "runtime/utf8.h"
#include "sdl/asset_files.h"

namespace sdl {

void SdlFree::operator()(TTF_Font* f) const {
    TTF_CloseFont(f);
}

bool FontSet::load(const AssetFiles& files, const std::vector<std::string>& names,
                   std::vector<std::string>& errors) {
    const size_t before = errors.size();
    files_ = &files;
    faces_.clear();
    // One slot a name, opened or not, so a font that fails does not shift the index of those after
    // it.
    faces_.resize(names.size());
    const std::vector<std::optional<rt::FontFile>> table =
        rt::read_font_table(files, names, errors);
    for (size_t i = 0; i < table.size(); ++i) {
        if (!table[i]) continue;
        FontPtr f(TTF_OpenFontRW(files.open(table[i]->file), 1, table[i]->size));
        if (!f) {
            errors.push_back(files.where(table[i]->file) +
                             ": cannot be read as a font: " + TTF_GetError());
            continue;
        }
        faces_[i].font = std::move(f);
        faces_[i].file = table[i]->file;
        faces_[i].size = table[i]->size;
    }
    return errors.size() == before;
}

TTF_Font* FontSet::ttf(rt::Font font) const {
    return font.index >= 0 && size_t(font.index) < faces_.size()
               ? faces_[size_t(font.index)].font.get()
               : nullptr;
}

TTF_Font* FontSet::ttf_for_drawing(rt::Font font, double scale) {
    if (!ttf(font)) return nullptr;
    Face& f = faces_[size_t(font.index)];
    const int size = int(std::lround(f.size * scale));
    // At size 20, a scale of 1.01 rounds to 20 and keeps the measuring font, while 1.5 gives 30
    // and opens a copy.
    if (size <= f.size || !files_) return f.font.get();
    if (f.drawing_size != size) {
        f.drawing.reset(TTF_OpenFontRW(files_->open(f.file), 1, size));
        // Noted even when opening failed, so the same size is not tried again at each call.
        f.drawing_size = size;
    }
    return f.drawing ? f.drawing.get() : f.font.get();
}

double FontSet::measure_line(rt::Font font, std::string_view line) {
    int w = 0, h = 0;
    if (TTF_Font* f = ttf(font)) TTF_SizeUTF8(f, std::string(line).c_str(), &w, &h);
    return double(w);
}

double FontSet::line_height(rt::Font font) const {
    TTF_Font* f = ttf(font);
    return f ? double(TTF_FontHeight(f)) : 0;
}

bool FontSet::covers(rt::Font font, std::string_view text, std::u32string* missing) const {
    TTF_Font* f = ttf(font);
    bool all = true;
    for (char32_t c : rt::decode_utf8(text)) {
        if (c == char32_t(rt::line_break)) continue;
        // Without a font every character but a line break is missing; a repeated one is appended
        // each time.
        if (!f || !TTF_GlyphIsProvided32(f, Uint32(c))) {
            all = false;
            if (missing) missing->push_back(c);
        }
    }
    return all;
}

}  // namespace sdl
