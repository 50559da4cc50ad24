#include "sdl/font_set.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include "runtime/toml_file.h"

namespace sdl {

namespace fs = std::filesystem;

FontSet::~FontSet() {
    for (TTF_Font* f : fonts_)
        if (f) TTF_CloseFont(f);
    for (TTF_Font* f : drawing_fonts_)
        if (f) TTF_CloseFont(f);
}

bool FontSet::load(const std::string& assets_dir, std::vector<std::string>& errors) {
    const size_t before = errors.size();
    const std::string path = (fs::path(assets_dir) / "fonts" / "fonts.toml").string();
    std::optional<toml::table> file = rt::read_toml_file(path, errors);
    if (!file) return false;
    toml::table& table = *file;
    for (rt::Font font : {rt::Font::q, rt::Font::a, rt::Font::big, rt::Font::small}) {
        const std::string name(rt::font_name(font));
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
        const std::string font_path = (fs::path(assets_dir) / "fonts" / *file).string();
        if (!fs::exists(font_path)) {
            errors.push_back(font_path + ": missing asset");
            continue;
        }
        TTF_Font* f = TTF_OpenFont(font_path.c_str(), *size);
        if (!f) {
            errors.push_back(font_path + ": cannot be read as a font: " + TTF_GetError());
            continue;
        }
        fonts_[index(font)] = f;
        paths_[index(font)] = font_path;
        sizes_[index(font)] = *size;
    }
    return errors.size() == before;
}

TTF_Font* FontSet::ttf_for_drawing(rt::Font font, double scale) {
    const size_t i = index(font);
    const int size = int(std::lround(sizes_[i] * scale));
    if (size <= sizes_[i] || paths_[i].empty()) return fonts_[i];
    if (drawing_sizes_[i] != size) {
        if (drawing_fonts_[i]) TTF_CloseFont(drawing_fonts_[i]);
        drawing_fonts_[i] = TTF_OpenFont(paths_[i].c_str(), size);
        drawing_sizes_[i] = size;
    }
    return drawing_fonts_[i] ? drawing_fonts_[i] : fonts_[i];
}

double FontSet::line_width(rt::Font font, std::string_view line) {
    auto& cache = widths_[index(font)];
    std::string key(line);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    int w = 0, h = 0;
    if (!line.empty() && fonts_[index(font)])
        TTF_SizeUTF8(fonts_[index(font)], key.c_str(), &w, &h);
    if (cache.size() > 20000) cache.clear();
    cache.emplace(std::move(key), double(w));
    return double(w);
}

double FontSet::text_width(rt::Font font, std::string_view text) {
    double widest = 0;
    size_t start = 0;
    while (true) {
        const size_t hash = text.find('#', start);
        const std::string_view line = text.substr(
            start, hash == std::string_view::npos ? std::string_view::npos : hash - start);
        widest = std::max(widest, line_width(font, line));
        if (hash == std::string_view::npos) break;
        start = hash + 1;
    }
    return widest;
}

double FontSet::line_height(rt::Font font) const {
    TTF_Font* f = fonts_[index(font)];
    return f ? double(TTF_FontHeight(f)) : 0;
}

double FontSet::text_height(rt::Font font, std::string_view text) {
    const size_t lines = 1 + size_t(std::count(text.begin(), text.end(), '#'));
    return double(lines) * line_height(font);
}

bool FontSet::covers(rt::Font font, std::string_view text, std::u32string* missing) const {
    TTF_Font* f = fonts_[index(font)];
    bool all = true;
    for (char32_t c : decode_utf8(text)) {
        if (c == U'#') continue;
        if (!f || !TTF_GlyphIsProvided32(f, Uint32(c))) {
            all = false;
            if (missing) missing->push_back(c);
        }
    }
    return all;
}

std::u32string decode_utf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + size_t(len) > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + size_t(k)]);
            if ((cc >> 6) != 2) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        i += ok ? size_t(len) : 1;
    }
    return out;
}

}  // namespace sdl
