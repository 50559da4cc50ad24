#include "sdl/font_set.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "runtime/text_lines.h"
#include "runtime/toml_file.h"
#include "runtime/utf8.h"
#include "sdl/asset_files.h"

namespace sdl {

FontSet::~FontSet() {
    for (Face& f : faces_) {
        if (f.font) TTF_CloseFont(f.font);
        if (f.drawing) TTF_CloseFont(f.drawing);
    }
}

FontSet::Face* FontSet::face(rt::Font font) {
    return font.index >= 0 && size_t(font.index) < faces_.size() ? &faces_[size_t(font.index)]
                                                                 : nullptr;
}

const FontSet::Face* FontSet::face(rt::Font font) const {
    return const_cast<FontSet*>(this)->face(font);
}

bool FontSet::load(const AssetFiles& files, const std::vector<std::string>& names,
                   std::vector<std::string>& errors) {
    const size_t before = errors.size();
    files_ = &files;
    faces_.assign(names.size(), Face{});
    const std::string path = files.where("fonts/fonts.toml");
    std::optional<toml::table> file = rt::read_toml_file(files, "fonts/fonts.toml", errors);
    if (!file) return false;
    toml::table& table = *file;
    for (auto&& [key, node] : table) {
        if (std::find(names.begin(), names.end(), key.str()) != names.end()) continue;
        std::string list;
        for (const std::string& n : names) list += (list.empty() ? "" : ", ") + n;
        errors.push_back(rt::toml_where(path, node) + "no font is called \"" +
                         std::string(key.str()) + "\": the game's fonts are " + list);
    }
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        const toml::table* entry = table[name].as_table();
        if (!entry) {
            errors.push_back(path + ":1: no table [" + name +
                             "]: every game font needs file and size");
            continue;
        }
        const auto file = (*entry)["file"].value<std::string>();
        const auto size = (*entry)["size"].value<int>();
        const std::string line = rt::toml_where(path, *entry);
        if (!file || !size || *size <= 0 || file->find("..") != std::string::npos) {
            errors.push_back(line + name +
                             " needs file = \"Name.otf\" and size = a positive number");
            continue;
        }
        const std::string font_file = "fonts/" + *file;
        if (!files.exists(font_file)) {
            errors.push_back(files.where(font_file) + ": missing asset");
            continue;
        }
        TTF_Font* f = TTF_OpenFontRW(files.open(font_file), 1, *size);
        if (!f) {
            errors.push_back(files.where(font_file) +
                             ": cannot be read as a font: " + TTF_GetError());
            continue;
        }
        faces_[i].font = f;
        faces_[i].file = font_file;
        faces_[i].size = *size;
    }
    return errors.size() == before;
}

TTF_Font* FontSet::ttf_for_drawing(rt::Font font, double scale) {
    Face* f = face(font);
    if (!f) return nullptr;
    const int size = int(std::lround(f->size * scale));
    if (size <= f->size || f->file.empty() || !files_) return f->font;
    if (f->drawing_size != size) {
        if (f->drawing) TTF_CloseFont(f->drawing);
        f->drawing = TTF_OpenFontRW(files_->open(f->file), 1, size);
        f->drawing_size = size;
    }
    return f->drawing ? f->drawing : f->font;
}

double FontSet::line_width(rt::Font font, std::string_view line) {
    Face* f = face(font);
    if (!f) return 0;
    auto& cache = f->widths;
    std::string key(line);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    int w = 0, h = 0;
    if (!line.empty() && f->font) TTF_SizeUTF8(f->font, key.c_str(), &w, &h);
    if (cache.size() > 20000) cache.clear();
    cache.emplace(std::move(key), double(w));
    return double(w);
}

double FontSet::text_width(rt::Font font, std::string_view text) {
    double widest = 0;
    for (std::string_view line : rt::text_lines(text))
        widest = std::max(widest, line_width(font, line));
    return widest;
}

double FontSet::line_height(rt::Font font) const {
    const Face* f = face(font);
    return f && f->font ? double(TTF_FontHeight(f->font)) : 0;
}

double FontSet::ascent(rt::Font font) const {
    const Face* f = face(font);
    return f && f->font ? double(TTF_FontAscent(f->font)) : 0;
}

double FontSet::text_height(rt::Font font, std::string_view text) {
    return double(rt::text_lines(text).size()) * line_height(font);
}

bool FontSet::covers(rt::Font font, std::string_view text, std::u32string* missing) const {
    const Face* known = face(font);
    TTF_Font* f = known ? known->font : nullptr;
    bool all = true;
    for (char32_t c : rt::decode_utf8(text)) {
        if (c == char32_t(rt::line_break)) continue;
        if (!f || !TTF_GlyphIsProvided32(f, Uint32(c))) {
            all = false;
            if (missing) missing->push_back(c);
        }
    }
    return all;
}

}  // namespace sdl
