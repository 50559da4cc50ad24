#include "sdl/canvas.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "runtime/picture.h"
#include "runtime/text_lines.h"
#include "runtime/world.h"
#include "sdl/asset_files.h"
#include "sdl/font_set.h"

namespace sdl {

size_t Canvas::TextKeyHash::operator()(const TextKey& k) const {
    return std::hash<std::string>()(k.text) ^ (size_t(k.color) * 31u) ^
           (size_t(k.font.index) << 28);
}

namespace {

// Whether every pixel of a freshly loaded picture is fully opaque.
bool is_opaque(SDL_Surface* s) {
    if (SDL_HasColorKey(s)) return false;
    if (const SDL_Palette* p = s->format->palette) {
        for (int i = 0; i < p->ncolors; ++i)
            if (p->colors[i].a != 255) return false;
        return true;
    }
    if (!SDL_ISPIXELFORMAT_ALPHA(s->format->format)) return true;
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
    bool opaque = true;
    const int bpp = s->format->BytesPerPixel;
    for (int y = 0; y < s->h && opaque; ++y) {
        const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w && opaque; ++x) {
            Uint32 px = 0;
            std::memcpy(&px, row + x * bpp, size_t(bpp));
            Uint8 r, g, b, a;
            SDL_GetRGBA(px, s->format, &r, &g, &b, &a);
            opaque = a == 255;
        }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    return opaque;
}

// The one colour of a picture whose pixels are all alike, if it is one.
std::optional<SDL_Color> solid_colour(SDL_Surface* loaded) {
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!s) return std::nullopt;
    std::optional<SDL_Color> colour;
    if (!SDL_MUSTLOCK(s) || SDL_LockSurface(s) == 0) {
        const Uint32 first = *static_cast<const Uint32*>(s->pixels);
        bool same = true;
        for (int y = 0; y < s->h && same; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                              y * s->pitch);
            for (int x = 0; x < s->w && same; ++x) same = row[x] == first;
        }
        if (same)
            colour =
                SDL_Color{Uint8(first >> 16), Uint8(first >> 8), Uint8(first), Uint8(first >> 24)};
        if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    }
    SDL_FreeSurface(s);
    return colour;
}

bool same_place(const rt::DrawPicture& a, const rt::DrawPicture& b) {
    return a.picture == b.picture && a.frame == b.frame && a.x == b.x && a.y == b.y &&
           a.xscale == b.xscale && a.yscale == b.yscale && a.angle == 0 && b.angle == 0 &&
           a.tint == b.tint && a.layer == b.layer;
}

}  // namespace

size_t Canvas::BakedKeyHash::operator()(const BakedKey& k) const {
    return std::hash<std::string>()(k.file) ^ (size_t(k.alpha) << 20);
}

Canvas::Canvas(SDL_Renderer* renderer, const AssetFiles& files, FontSet& fonts)
    : renderer_(renderer), files_(files), fonts_(fonts) {
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

Canvas::~Canvas() {
    for (auto& [file, t] : textures_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    for (auto& [key, t] : baked_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    for (auto& [key, t] : solids_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    for (auto& [key, t] : lines_)
        if (t.texture) SDL_DestroyTexture(t.texture);
}

Canvas::PictureTexture* Canvas::texture_for(const std::string& file) {
    auto it = textures_.find(file);
    if (it == textures_.end()) {
        PictureTexture t;
        if (SDL_Surface* surface = IMG_Load_RW(files_.open(file), 1)) {
            t.opaque = is_opaque(surface);
            // Small pictures only: a flash is a few pixels stretched over the canvas.
            if (surface->w * surface->h <= 64 * 64) t.solid = solid_colour(surface);
            t.bytes = size_t(surface->w) * size_t(surface->h) * 4;
            make_room(t.bytes);
            t.texture = t.opaque ? upload_opaque(surface)
                                 : SDL_CreateTextureFromSurface(renderer_, surface);
            if (t.texture) picture_bytes_ += t.bytes;
            SDL_FreeSurface(surface);
        }
        // A picture that failed stays in as empty, so its message is said once.
        if (!t.texture)
            SDL_Log("%s: cannot load picture: %s", files_.where(file).c_str(), IMG_GetError());
        it = textures_.emplace(file, t).first;
    }
    it->second.last_used = frame_;
    return &it->second;
}

// A level strip is millions of pixels: converted in bands of rows rather
// than whole, it never needs a second full copy beside the texture.
SDL_Texture* Canvas::upload_opaque(SDL_Surface* surface) {
    constexpr int band_rows = 32;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC,
                                       surface->w, surface->h);
    SDL_Surface* band =
        SDL_CreateRGBSurfaceWithFormat(0, surface->w, band_rows, 32, SDL_PIXELFORMAT_RGB888);
    bool ok = t && band && SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE) == 0;
    for (int y = 0; ok && y < surface->h; y += band_rows) {
        SDL_Rect rows{0, y, surface->w, std::min(band_rows, surface->h - y)};
        ok = SDL_BlitSurface(surface, &rows, band, nullptr) == 0 &&
             SDL_UpdateTexture(t, &rows, band->pixels, band->pitch) == 0;
    }
    if (band) SDL_FreeSurface(band);
    if (!ok && t) {
        SDL_DestroyTexture(t);
        t = nullptr;
    }
    return t ? t : SDL_CreateTextureFromSurface(renderer_, surface);
}

// The software renderer blends a picture with a whole-picture alpha on a slow
// path; with that alpha baked into each pixel it takes the fast one.
SDL_Texture* Canvas::baked_texture(const std::string& file, int alpha) {
    BakedKey key{file, alpha};
    auto it = baked_.find(key);
    if (it == baked_.end()) {
        PictureTexture t;
        SDL_Surface* loaded = IMG_Load_RW(files_.open(file), 1);
        SDL_Surface* s =
            loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        if (loaded) SDL_FreeSurface(loaded);
        if (s && (!SDL_MUSTLOCK(s) || SDL_LockSurface(s) == 0)) {
            for (int y = 0; y < s->h; ++y) {
                auto* row =
                    reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
                for (int x = 0; x < s->w; ++x) {
                    const Uint32 a = ((row[x] >> 24) * Uint32(alpha) + 127) / 255;
                    row[x] = (row[x] & 0x00ffffffu) | (a << 24);
                }
            }
            if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
            t.bytes = size_t(s->w) * size_t(s->h) * 4;
            make_room(t.bytes);
            t.texture = SDL_CreateTextureFromSurface(renderer_, s);
            if (t.texture) {
                SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
                picture_bytes_ += t.bytes;
            }
        }
        if (s) SDL_FreeSurface(s);
        it = baked_.emplace(std::move(key), t).first;
    }
    it->second.last_used = frame_;
    return it->second.texture;
}

void Canvas::release_unused() {
    // About half a second: a picture that comes back soon is not loaded anew.
    constexpr long keep_frames = 30;
    release_if([this](const PictureTexture& t) { return frame_ - t.last_used > keep_frames; });
}

template <class Unused>
void Canvas::release_if(Unused unused) {
    auto sweep = [&](auto& cache) {
        for (auto it = cache.begin(); it != cache.end();) {
            if (it->second.texture && unused(it->second)) {
                SDL_DestroyTexture(it->second.texture);
                picture_bytes_ -= it->second.bytes;
                it = cache.erase(it);
            } else {
                ++it;
            }
        }
    };
    sweep(textures_);
    sweep(baked_);
    sweep(solids_);
}

void Canvas::make_room(size_t bytes) {
    // A new screen's pictures push out the last screen's at once, before
    // they would have aged out: two level strips are never held together.
    if (picture_bytes_ + bytes > picture_budget)
        release_if([this](const PictureTexture& t) { return t.last_used < frame_; });
}

void Canvas::render(const rt::DrawList& list, double overlay_width, double overlay_height) {
    ++frame_;
    int out_w = 0, out_h = 0;
    SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
    // Text is rendered for the pixels the display has, in steps, so a window
    // being resized does not render every line anew each frame.
    const double scale =
        std::min(out_w / rt::World::canvas_width, out_h / rt::World::canvas_height);
    const double stepped = scale > 1 ? std::round(scale * 4) / 4 : 1.0;
    if (stepped != pixel_scale_) {
        pixel_scale_ = stepped;
        for (auto& [key, t] : lines_)
            if (t.texture) SDL_DestroyTexture(t.texture);
        lines_.clear();
    }
    // The software renderer keeps last frame's pixels, so a frame that begins
    // with an opaque picture over the whole canvas needs no clearing first,
    // once the bars around it have been cleared for this size.
    bool covered = false;
    if (software_ && out_w == last_out_w_ && out_h == last_out_h_ && !list.commands.empty()) {
        if (const auto* p = std::get_if<rt::DrawPicture>(&list.commands.front())) {
            const rt::Picture& pic = *p->picture;
            covered = p->layer == rt::Layer::canvas && p->frame == 0 && p->alpha >= 1 &&
                      p->tint == rt::colors::white && p->angle == 0 && p->xscale == 1 &&
                      p->yscale == 1 && p->x - pic.origin_x <= 0 && p->y - pic.origin_y <= 0 &&
                      p->x - pic.origin_x + pic.width >= rt::World::canvas_width &&
                      p->y - pic.origin_y + pic.height >= rt::World::canvas_height;
            if (covered) {
                const PictureTexture* t = texture_for(pic.file);
                covered = t->texture && t->opaque;
            }
        }
    }
    last_out_w_ = out_w;
    last_out_h_ = out_h;
    if (!covered) {
        SDL_SetRenderDrawColor(renderer_, 0xf6, 0xf1, 0xe7, 0xff);
        SDL_RenderClear(renderer_);
    }
    const double ox = rt::World::canvas_width / overlay_width;
    const double oy = rt::World::canvas_height / overlay_height;
    for (size_t i = 0; i < list.commands.size(); ++i) {
        const rt::DrawCommand& cmd = list.commands[i];
        if (const auto* p = std::get_if<rt::DrawPicture>(&cmd)) {
            const bool overlay = p->layer == rt::Layer::overlay;
            // Two flashes over each other are one of their joint alpha: half
            // the blending, where blending is all the cost.
            rt::DrawPicture joined = *p;
            while (software_ && i + 1 < list.commands.size()) {
                const auto* next = std::get_if<rt::DrawPicture>(&list.commands[i + 1]);
                if (!next || !same_place(joined, *next) || !texture_for(p->picture->file)->solid)
                    break;
                joined.alpha = 1 - (1 - std::clamp(joined.alpha, 0.0, 1.0)) *
                                       (1 - std::clamp(next->alpha, 0.0, 1.0));
                ++i;
            }
            draw_picture(joined, overlay ? ox : 1, overlay ? oy : 1);
        } else if (const auto* t = std::get_if<rt::DrawText>(&cmd)) {
            const bool overlay = t->layer == rt::Layer::overlay;
            draw_text(*t, overlay ? ox : 1, overlay ? oy : 1);
        }
    }
    release_unused();
    // Lines not drawn for a while are let go, so a typed text does not pile up.
    for (auto it = lines_.begin(); it != lines_.end();) {
        if (frame_ - it->second.last_used > 2) {
            SDL_DestroyTexture(it->second.texture);
            it = lines_.erase(it);
        } else {
            ++it;
        }
    }
}

// A picture of one colour stretched over the canvas (a flash) is copied from
// a canvas-sized picture of that colour with no alpha channel: the software
// renderer fades such a picture on its fast path, and a stretched or filled
// one on its slowest.
void Canvas::fill(const rt::DrawPicture& d, SDL_Color c, int alpha, double sx, double sy) {
    const rt::Picture& pic = *d.picture;
    const double w = rt::World::canvas_width, h = rt::World::canvas_height;
    const double left = std::max(
        0.0, std::min(d.x - pic.origin_x * d.xscale, d.x + (pic.width - pic.origin_x) * d.xscale));
    const double top = std::max(
        0.0, std::min(d.y - pic.origin_y * d.yscale, d.y + (pic.height - pic.origin_y) * d.yscale));
    const double right = std::min(w, left + pic.width * std::fabs(d.xscale));
    const double bottom = std::min(h, top + pic.height * std::fabs(d.yscale));
    if (right <= left || bottom <= top) return;
    const Uint32 rgb = (Uint32(c.r * d.tint.r / 255) << 16) | (Uint32(c.g * d.tint.g / 255) << 8) |
                       Uint32(c.b * d.tint.b / 255);
    auto it = solids_.find(rgb);
    if (it == solids_.end()) {
        PictureTexture t;
        t.bytes = size_t(w) * size_t(h) * 4;
        make_room(t.bytes);
        if (SDL_Surface* s =
                SDL_CreateRGBSurfaceWithFormat(0, int(w), int(h), 32, SDL_PIXELFORMAT_RGB888)) {
            SDL_FillRect(s, nullptr, rgb);
            t.texture = SDL_CreateTextureFromSurface(renderer_, s);
            SDL_FreeSurface(s);
        }
        if (t.texture) picture_bytes_ += t.bytes;
        it = solids_.emplace(rgb, t).first;
    }
    it->second.last_used = frame_;
    SDL_Texture* tex = it->second.texture;
    if (!tex) return;
    const int a = (c.a * alpha + 127) / 255;
    SDL_SetTextureBlendMode(tex, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(tex, Uint8(a));
    const SDL_Rect src{int(std::lround(left)), int(std::lround(top)),
                       int(std::lround(right - left)), int(std::lround(bottom - top))};
    const SDL_FRect dst{float(src.x * sx), float(src.y * sy), float(src.w * sx), float(src.h * sy)};
    SDL_RenderCopyF(renderer_, tex, &src, &dst);
}

void Canvas::draw_picture(const rt::DrawPicture& d, double sx, double sy) {
    const rt::Picture& pic = *d.picture;
    // A quarter-size frame 0 comes from the thumbnail, so a preview does not
    // load the full strip.
    const bool thumb = !pic.thumb_file.empty() && d.frame == 0 && std::fabs(d.xscale) <= 0.25 &&
                       std::fabs(d.yscale) <= 0.25;
    const std::string& file = thumb ? pic.thumb_file : pic.file;
    PictureTexture* entry = texture_for(file);
    SDL_Texture* tex = entry->texture;
    if (!tex) return;
    const int alpha = int(std::lround(std::clamp(d.alpha, 0.0, 1.0) * 255));
    if (alpha == 0) return;  // held, but nothing to see
    if (entry->solid && d.angle == 0 && software_) {
        fill(d, *entry->solid, alpha, sx, sy);
        return;
    }
    if (alpha == entry->alpha) {
        ++entry->steady_frames;
    } else {
        entry->alpha = alpha;
        entry->steady_frames = 0;
    }
    const bool plain = d.tint == rt::colors::white;
    int alpha_mod = alpha;
    // A fade changes alpha every frame and keeps the slow path; a picture
    // that rests at one alpha gets it baked in.
    if (software_ && plain && alpha < 255 && entry->steady_frames >= 2) {
        if (SDL_Texture* baked = baked_texture(file, alpha)) {
            tex = baked;
            alpha_mod = 255;
        }
    }
    // An opaque picture drawn opaque needs no blending: a full-canvas
    // background then costs a copy, not a blend, on the software renderer.
    const bool copy = alpha == 255 && plain && entry->opaque;
    if (tex == entry->texture)
        SDL_SetTextureBlendMode(tex, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const double unit = thumb ? 4.0 : 1.0;  // thumbnail pixels per canvas unit of the frame
    SDL_Rect src;
    src.w = int(std::lround(pic.width / unit));
    src.h = int(std::lround(pic.height / unit));
    src.x = thumb ? 0 : d.frame * pic.width;
    src.y = 0;
    const double w = pic.width * std::fabs(d.xscale) * sx;
    const double h = pic.height * std::fabs(d.yscale) * sy;
    const double left =
        std::min(d.x - pic.origin_x * d.xscale, d.x + (pic.width - pic.origin_x) * d.xscale);
    const double top =
        std::min(d.y - pic.origin_y * d.yscale, d.y + (pic.height - pic.origin_y) * d.yscale);
    SDL_FRect dst{float(left * sx), float(top * sy), float(w), float(h)};
    SDL_FPoint centre{float(pic.origin_x * std::fabs(d.xscale) * sx),
                      float(pic.origin_y * std::fabs(d.yscale) * sy)};
    if (d.xscale < 0) centre.x = float(w) - centre.x;
    if (d.yscale < 0) centre.y = float(h) - centre.y;
    const int flip =
        (d.xscale < 0 ? SDL_FLIP_HORIZONTAL : 0) | (d.yscale < 0 ? SDL_FLIP_VERTICAL : 0);
    SDL_SetTextureColorMod(tex, d.tint.r, d.tint.g, d.tint.b);
    SDL_SetTextureAlphaMod(tex, Uint8(alpha_mod));
    // The game turns counter-clockwise; SDL turns clockwise.
    // The plain copy is far cheaper where nothing turns or mirrors, above all
    // on the software renderer of automation mode.
    if (d.angle == 0 && flip == 0)
        SDL_RenderCopyF(renderer_, tex, &src, &dst);
    else
        SDL_RenderCopyExF(renderer_, tex, &src, &dst, -d.angle, &centre, SDL_RendererFlip(flip));
}

const Canvas::TextTexture& Canvas::line_texture(rt::Font font, rt::Color color,
                                                std::string_view line) {
    TextKey key{font, (std::uint32_t(color.r) << 16) | (color.g << 8) | color.b, std::string(line)};
    auto it = lines_.find(key);
    if (it == lines_.end()) {
        TextTexture t;
        if (TTF_Font* f = fonts_.ttf_for_drawing(font, pixel_scale_); f && !line.empty()) {
            SDL_Surface* s = TTF_RenderUTF8_Blended(f, key.text.c_str(),
                                                    SDL_Color{color.r, color.g, color.b, 255});
            if (s) {
                t.texture = SDL_CreateTextureFromSurface(renderer_, s);
                t.w = s->w / pixel_scale_;
                t.h = s->h / pixel_scale_;
                SDL_FreeSurface(s);
            }
        }
        it = lines_.emplace(std::move(key), t).first;
    }
    it->second.last_used = frame_;
    return it->second;
}

void Canvas::draw_text(const rt::DrawText& d, double sx, double sy) {
    const std::vector<std::string_view> lines = rt::text_lines(d.text);
    const rt::TextStyle& style = d.style;
    const double lh = fonts_.line_height(style.font);
    const double block = lh * double(lines.size());
    double top = d.y;
    if (style.valign == rt::VAlign::middle) top = d.y - block / 2;
    if (style.valign == rt::VAlign::bottom) top = d.y - block;
    for (size_t i = 0; i < lines.size(); ++i) {
        const TextTexture& t = line_texture(style.font, style.color, lines[i]);
        if (!t.texture) continue;
        double left = d.x;
        if (style.halign == rt::HAlign::center) left = d.x - t.w / 2.0;
        if (style.halign == rt::HAlign::right) left = d.x - t.w;
        SDL_FRect dst{float(left * sx), float((top + lh * double(i)) * sy), float(t.w * sx),
                      float(t.h * sy)};
        SDL_RenderCopyF(renderer_, t.texture, nullptr, &dst);
    }
}

bool Canvas::save_png(const std::string& path, std::string& error) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        error = SDL_GetError();
        return false;
    }
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels,
                                   s->pitch) == 0 &&
              IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) error = SDL_GetError();
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace sdl
