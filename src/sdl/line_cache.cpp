#include "sdl/line_cache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "sdl/font_set.h"

namespace sdl {

size_t LineCache::KeyHash::operator()(const Key& k) const {
    return std::hash<std::string>()(k.text) ^ (size_t(k.color) * 31u) ^
           (size_t(k.font.index) << 28);
}

const LineCache::Line& LineCache::line(rt::Font font, rt::Color color, std::string_view text) {
    probe_.font = font;
    probe_.color = (std::uint32_t(color.r) << 16) | (color.g << 8) | color.b;
    probe_.text.assign(text);
    auto it = lines_.find(probe_);
    if (it == lines_.end()) {
        Line l;
        if (TTF_Font* f = fonts_.ttf_for_drawing(font, scale_); f && !text.empty()) {
            SurfacePtr s(TTF_RenderUTF8_Blended(f, probe_.text.c_str(),
                                                SDL_Color{color.r, color.g, color.b, 255}));
            if (s) {
                // Rendered larger for the display, drawn into the rectangle
                // the line has at its own size.
                l.w = scale_ == 1 ? s->w : fonts_.text_width(font, text);
                l.h = scale_ == 1 ? s->h : fonts_.line_height(font);
                l.texture.reset(SDL_CreateTextureFromSurface(renderer_, s.get()));
            }
        }
        it = lines_.emplace(probe_, std::move(l)).first;
    }
    it->second.last_used = frame_;
    return it->second;
}

void LineCache::set_scale(double scale) {
    if (scale == scale_) return;
    scale_ = scale;
    lines_.clear();
}

void LineCache::next_frame(bool again) {
    ++frame_;
    if (again)
        for (auto& [key, l] : lines_)
            if (l.last_used == frame_ - 1) l.last_used = frame_;
}

void LineCache::sweep() {
    // A typed text does not pile up its lines of every length.
    std::erase_if(lines_,
                  [this](const auto& entry) { return frame_ - entry.second.last_used > 2; });
}

bool LineCache::anything_aging() const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [this](const auto& entry) { return entry.second.last_used != frame_; });
}

}  // namespace sdl
