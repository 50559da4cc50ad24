/*
 * Turns lines of text into textures and keeps them by font, colour and text. A look-up builds the
 * key, which rendering then reads too. The scale is not part of the key, so changing it empties
 * the cache.
 */
#include "sdl/line_cache.h"

#include <SDL_ttf.h>

#include "sdl/font_set.h"

namespace sdl {

const LineCache::Line& LineCache::line(rt::Font font, rt::Color color, std::string_view text) {
    key_.assign({char(font.index), char(color.r), char(color.g), char(color.b)});
    key_.append(text);
    return lines_.use(key_, [&] { return render(font, color, text); });
}

LineCache::Line LineCache::render(rt::Font font, rt::Color color, std::string_view text) {
    Line l;
    TTF_Font* f = fonts_.ttf_for_drawing(font, scale_);
    if (!f || text.empty()) return l;
    // The text follows the key's four bytes of font and colour and ends in a null, so line() must
    // fill the key first.
    SurfacePtr s(
        TTF_RenderUTF8_Blended(f, key_.c_str() + 4, SDL_Color{color.r, color.g, color.b, 255}));
    if (!s) return l;
    // Rendered larger for the display, drawn into the rectangle the line has
    // at its own size.
    l.w = scale_ == 1 ? s->w : fonts_.text_width(font, text);
    l.h = scale_ == 1 ? s->h : fonts_.line_height(font);
    l.texture.reset(SDL_CreateTextureFromSurface(renderer_, s.get()));
    return l;
}

void LineCache::set_scale(double scale) {
    if (scale == scale_) return;
    scale_ = scale;
    lines_.clear();
}

}  // namespace sdl
