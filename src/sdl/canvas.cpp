#include "sdl/canvas.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "runtime/asset_fetch.h"
#include "runtime/picture.h"
#include "runtime/text_lines.h"
#include "sdl/asset_files.h"
#include "sdl/font_set.h"
#include "sdl/linear_stretch.h"
#include "sdl/white_blend.h"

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

// The part of an ARGB8888 surface with any pixel that is not fully clear, and
// one pixel around it for a filter's reach.
SDL_Rect inked_area(SDL_Surface* s) {
    int x0 = s->w, y0 = s->h, x1 = 0, y1 = 0;
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return {0, 0, s->w, s->h};
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if (row[x] >> 24) {
                x0 = std::min(x0, x), x1 = std::max(x1, x + 1);
                y0 = std::min(y0, y), y1 = std::max(y1, y + 1);
            }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    if (x1 <= x0) return {0, 0, 0, 0};
    x0 = std::max(0, x0 - 1), y0 = std::max(0, y0 - 1);
    x1 = std::min(s->w, x1 + 1), y1 = std::min(s->h, y1 + 1);
    return {x0, y0, x1 - x0, y1 - y0};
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

Canvas::Canvas(SDL_Renderer* renderer, const AssetFiles& files, FontSet& fonts,
               rt::CanvasSize canvas, Drawing drawing)
    : renderer_(renderer), canvas_(canvas), files_(files), fonts_(fonts), drawing_(drawing) {
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    // Only the software renderer keeps the window's pixels from one present
    // to the next.
    if (drawing_ == Drawing::retained && !software_) drawing_ = Drawing::retained_in_texture;
}

Canvas::~Canvas() {
    if (target_) SDL_DestroyTexture(target_);
    for (auto& [file, t] : textures_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    for (auto& [key, t] : baked_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    for (auto& [key, t] : solids_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    for (auto& [key, t] : lines_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    for (auto& [key, t] : sources_) {
        if (t.source) SDL_FreeSurface(t.source);
        if (t.texture) SDL_DestroyTexture(t.texture);
    }
    if (scratch_) SDL_DestroyTexture(scratch_);
}

const std::string& Canvas::at_density(const std::string& file) {
    if (density_ == 1) return file;
    auto it = dense_files_.find(file);
    if (it == dense_files_.end()) {
        std::string dense = file;
        if (const size_t dot = dense.rfind('.'); dot != std::string::npos) {
            std::string suffix = "@";
            suffix += std::to_string(density_);
            suffix += 'x';
            dense.insert(dot, suffix);
        }
        if (dense == file || !files_.exists(dense)) dense = file;
        it = dense_files_.emplace(file, std::move(dense)).first;
    }
    return it->second;
}

Canvas::Found Canvas::texture_for(const std::string& shown, int frame_width, int frame) {
    const std::string& file = at_density(shown);
    const int density = file == shown ? 1 : density_;
    frame_width *= density;
    const std::string one = file + "#" + std::to_string(frame);
    if (frame_width > 0)
        if (auto it = textures_.find(one); it != textures_.end()) {
            it->second.last_used = frame_;
            return {&it->second, 0, frame * frame_width};
        }
    auto it = textures_.find(file);
    if (it == textures_.end()) {
        if (rt::AssetFetch* fetch = files_.fetch();
            fetch && fetch->fetchable(file) && !files_.here(file)) {
            // Nothing stands in its place until it is here; the frame goes on.
            fetch->fetch(file);
            PictureTexture t;
            t.waiting = true;
            t.density = density;
            it = textures_.emplace(file, t).first;
            it->second.last_used = frame_;
            return {&it->second, 0, 0};
        }
        PictureTexture t;
        t.density = density;
        bool alone = false;
        if (rt::AssetFetch* fetch = files_.fetch(); fetch && fetch->fetchable(file))
            fetched_.insert(file);
        if (SDL_Surface* surface = IMG_Load_RW(files_.open(file), 1)) {
            t.opaque = is_opaque(surface);
            // Small pictures only: a flash is a few pixels stretched over the canvas.
            if (surface->w * surface->h <= 64 * 64) t.solid = solid_colour(surface);
            // Of a level's strip only the frames on show are held, each loaded
            // when it comes: a fifth of the strip, not all of it.
            alone = t.opaque && frame_width > 0 && surface->w >= 2 * frame_width &&
                    (frame + 1) * frame_width <= surface->w;
            const SDL_Rect part = alone ? SDL_Rect{frame * frame_width, 0, frame_width, surface->h}
                                        : SDL_Rect{0, 0, surface->w, surface->h};
            t.bytes = size_t(part.w) * size_t(part.h) * 4;
            make_room(t.bytes);
            t.texture = t.opaque ? upload_opaque(surface, part)
                                 : SDL_CreateTextureFromSurface(renderer_, surface);
            if (t.texture) picture_bytes_ += t.bytes;
            SDL_FreeSurface(surface);
        }
        // A picture that failed stays in as empty, so its message is said once.
        if (!t.texture)
            SDL_Log("%s: cannot load picture: %s", files_.where(file).c_str(), IMG_GetError());
        it = textures_.emplace(alone ? one : file, t).first;
        if (alone) {
            it->second.last_used = frame_;
            return {&it->second, 0, frame * frame_width};
        }
    }
    it->second.last_used = frame_;
    const int x = frame_width > 0 ? frame * frame_width : 0;
    return {&it->second, x, x};
}

// A level strip is millions of pixels: converted in bands of rows rather
// than whole, it never needs a second full copy beside the texture.
SDL_Texture* Canvas::upload_opaque(SDL_Surface* surface, const SDL_Rect& part) {
    constexpr int band_rows = 32;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC,
                                       part.w, part.h);
    SDL_Surface* band =
        SDL_CreateRGBSurfaceWithFormat(0, part.w, band_rows, 32, SDL_PIXELFORMAT_RGB888);
    bool ok = t && band && SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE) == 0;
    for (int y = 0; ok && y < part.h; y += band_rows) {
        SDL_Rect rows{part.x, part.y + y, part.w, std::min(band_rows, part.h - y)};
        SDL_Rect into{0, y, part.w, rows.h};
        ok = SDL_BlitSurface(surface, &rows, band, nullptr) == 0 &&
             SDL_UpdateTexture(t, &into, band->pixels, band->pitch) == 0;
    }
    if (band) SDL_FreeSurface(band);
    if (!ok && t) {
        SDL_DestroyTexture(t);
        t = nullptr;
    }
    if (t || part.w != surface->w || part.h != surface->h) return t;
    return SDL_CreateTextureFromSurface(renderer_, surface);
}

// An ARGB8888 surface's alpha, each pixel's times `alpha` of 255.
bool Canvas::bake_alpha(SDL_Surface* s, int alpha) {
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            const Uint32 a = ((row[x] >> 24) * Uint32(alpha) + 127) / 255;
            row[x] = (row[x] & 0x00ffffffu) | (a << 24);
        }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    return true;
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
        if (s && bake_alpha(s, alpha)) {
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
    // A picture asked for and not drawn since is asked for again when it is
    // next drawn: a fetch that failed is tried once more on a later visit.
    std::erase_if(textures_, [this](const auto& entry) {
        return entry.second.waiting && frame_ - entry.second.last_used > keep_frames;
    });
    for (auto it = sources_.begin(); it != sources_.end();) {
        if (frame_ - it->second.last_used > keep_frames) {
            if (it->second.source) SDL_FreeSurface(it->second.source);
            if (it->second.texture) {
                SDL_DestroyTexture(it->second.texture);
                picture_bytes_ -=
                    size_t(it->second.stretched.w) * size_t(it->second.stretched.h) * 4;
            }
            picture_bytes_ -= it->second.bytes;
            it = sources_.erase(it);
        } else {
            ++it;
        }
    }
    if (scratch_ && frame_ - scratch_used_ > keep_frames) {
        SDL_DestroyTexture(scratch_);
        scratch_ = nullptr;
        scratch_w_ = scratch_h_ = 0;
    }
    let_go_fetched();
}

void Canvas::let_go_fetched() {
    rt::AssetFetch* fetch = files_.fetch();
    if (!fetch || fetched_.empty()) return;
    // Held as the file, one of its frames ("#"), or stretched at an alpha ("@").
    auto from = [](const std::string& key, const std::string& file) {
        return key.size() >= file.size() && key.compare(0, file.size(), file) == 0 &&
               (key.size() == file.size() || key[file.size()] == '#' || key[file.size()] == '@');
    };
    std::erase_if(fetched_, [&](const std::string& file) {
        for (const auto& entry : textures_)
            if (!entry.second.waiting && from(entry.first, file)) return false;
        for (const auto& entry : sources_)
            if (from(entry.first, file)) return false;
        for (const auto& entry : baked_)
            if (entry.first.file == file) return false;
        fetch->let_go(file);
        return true;
    });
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
    // they would have aged out: two level pictures are never held together.
    const size_t room = picture_budget * size_t(density_ * density_);
    if (picture_bytes_ + bytes > room || bytes >= big_picture * size_t(density_ * density_))
        release_if([this](const PictureTexture& t) { return t.last_used < frame_; });
}

// What the frame draws is marked used before anything new loads, so that
// loading pushes out only what the frame does not draw.
void Canvas::mark_used(const rt::DrawList& list) {
    for (const rt::DrawCommand& cmd : list.commands) {
        const auto* p = std::get_if<rt::DrawPicture>(&cmd);
        if (!p) continue;
        const std::string& file = at_density(p->picture->file);
        for (const std::string& key :
             {file, at_density(p->picture->thumb_file), file + "#" + std::to_string(p->frame)})
            if (auto it = textures_.find(key); it != textures_.end()) it->second.last_used = frame_;
    }
}

namespace {

bool same_command(const rt::DrawCommand& a, const rt::DrawCommand& b) {
    if (a.index() != b.index()) return false;
    if (const auto* p = std::get_if<rt::DrawPicture>(&a)) {
        const auto& q = std::get<rt::DrawPicture>(b);
        return p->picture == q.picture && p->frame == q.frame && p->x == q.x && p->y == q.y &&
               p->xscale == q.xscale && p->yscale == q.yscale && p->angle == q.angle &&
               p->tint == q.tint && p->alpha == q.alpha && p->layer == q.layer;
    }
    const auto& t = std::get<rt::DrawText>(a);
    const auto& u = std::get<rt::DrawText>(b);
    return t.style == u.style && t.x == u.x && t.y == u.y && t.text == u.text && t.layer == u.layer;
}

}  // namespace

bool Canvas::Item::operator==(const Item& o) const {
    return sx == o.sx && sy == o.sy && same_command(command, o.command);
}

namespace {

using Box = sdl::Canvas::Box;

Box meet(const Box& a, const Box& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

bool overlap(const Box& a, const Box& b) {
    return !meet(a, b).empty();
}

bool inside(const Box& a, const Box& b) {
    return a.x0 >= b.x0 && a.y0 >= b.y0 && a.x1 <= b.x1 && a.y1 <= b.y1;
}

// Grown to whole canvas units, and one more: at a scale that is no whole
// number a unit's edge pixel is shared with its neighbour.
Box widened(const Box& b) {
    return {std::floor(b.x0) - 1, std::floor(b.y0) - 1, std::ceil(b.x1) + 1, std::ceil(b.y1) + 1};
}

// `from` less `hole`: up to four boxes around it.
void subtract(const Box& from, const Box& hole, std::vector<Box>& out) {
    const Box h = meet(from, hole);
    if (h.empty()) {
        out.push_back(from);
        return;
    }
    if (h.y0 > from.y0) out.push_back({from.x0, from.y0, from.x1, h.y0});
    if (h.y1 < from.y1) out.push_back({from.x0, h.y1, from.x1, from.y1});
    if (h.x0 > from.x0) out.push_back({from.x0, h.y0, h.x0, h.y1});
    if (h.x1 < from.x1) out.push_back({h.x1, h.y0, from.x1, h.y1});
}

}  // namespace

Canvas::Box Canvas::picture_box(const rt::DrawPicture& d, double sx, double sy, bool solid) const {
    const rt::Picture& pic = *d.picture;
    const double x0 = d.x - pic.origin_x * d.xscale,
                 x1 = d.x + (pic.width - pic.origin_x) * d.xscale;
    const double y0 = d.y - pic.origin_y * d.yscale,
                 y1 = d.y + (pic.height - pic.origin_y) * d.yscale;
    Box b{std::min(x0, x1) * sx, std::min(y0, y1) * sy, std::max(x0, x1) * sx,
          std::max(y0, y1) * sy};
    if (solid && d.angle == 0 && software_) {
        // A fill stays on the canvas and falls on whole units.
        b = meet(b, Box{0, 0, canvas_.width * sx, canvas_.height * sy});
        return {std::round(b.x0), std::round(b.y0), std::round(b.x1), std::round(b.y1)};
    }
    if (d.angle != 0) {
        // Turned about its origin: whatever it turns to stays within reach.
        const double r = std::hypot(std::max(std::fabs(x0 - d.x), std::fabs(x1 - d.x)) * sx,
                                    std::max(std::fabs(y0 - d.y), std::fabs(y1 - d.y)) * sy);
        return {d.x * sx - r, d.y * sy - r, d.x * sx + r, d.y * sy + r};
    }
    return b;
}

Canvas::Box Canvas::text_box(const rt::DrawText& d, double sx, double sy) {
    Box box;
    bool any = false;
    const std::vector<std::string_view> lines = rt::text_lines(d.text);
    const double lh = fonts_.line_height(d.style.font);
    const double block = lh * double(lines.size());
    double top = d.y;
    if (d.style.valign == rt::VAlign::middle) top = d.y - block / 2;
    if (d.style.valign == rt::VAlign::bottom) top = d.y - block;
    for (size_t i = 0; i < lines.size(); ++i) {
        TextTexture& t = line_texture(d.style.font, d.style.color, lines[i]);
        marks_.push_back(&t.last_used);
        if (!t.texture) continue;
        double left = d.x;
        if (d.style.halign == rt::HAlign::center) left = d.x - t.w / 2.0;
        if (d.style.halign == rt::HAlign::right) left = d.x - t.w;
        const Box b{left * sx, (top + lh * double(i)) * sy, (left + t.w) * sx,
                    (top + lh * double(i) + t.h) * sy};
        box = any ? Box{std::min(box.x0, b.x0), std::min(box.y0, b.y0), std::max(box.x1, b.x1),
                        std::max(box.y1, b.y1)}
                  : b;
        any = true;
    }
    return any ? box : Box{};
}

std::vector<Canvas::Item> Canvas::items_of(const rt::DrawList& list, double ox, double oy) {
    marks_.clear();
    std::vector<Item> items;
    items.reserve(list.commands.size());
    for (size_t i = 0; i < list.commands.size(); ++i) {
        const rt::DrawCommand& cmd = list.commands[i];
        if (const auto* p = std::get_if<rt::DrawPicture>(&cmd)) {
            const bool overlay = p->layer == rt::Layer::overlay;
            const double sx = overlay ? ox : 1, sy = overlay ? oy : 1;
            // Two flashes over each other are one of their joint alpha: half
            // the blending, where blending is all the cost.
            rt::DrawPicture joined = *p;
            while (software_ && i + 1 < list.commands.size()) {
                const auto* next = std::get_if<rt::DrawPicture>(&list.commands[i + 1]);
                if (!next || !same_place(joined, *next) ||
                    !texture_for(p->picture->file).entry->solid)
                    break;
                joined.alpha = 1 - (1 - std::clamp(joined.alpha, 0.0, 1.0)) *
                                       (1 - std::clamp(next->alpha, 0.0, 1.0));
                ++i;
            }
            const rt::Picture& pic = *joined.picture;
            const bool thumb = !pic.thumb_file.empty() && joined.frame == 0 &&
                               std::fabs(joined.xscale) <= 0.25 && std::fabs(joined.yscale) <= 0.25;
            PictureTexture* entry =
                thumb ? texture_for(pic.thumb_file).entry
                      : texture_for(pic.file, pic.frames > 1 ? pic.width : 0, joined.frame).entry;
            marks_.push_back(&entry->last_used);
            const int alpha = int(std::lround(std::clamp(joined.alpha, 0.0, 1.0) * 255));
            if (!entry->texture || alpha == 0) continue;  // held, but nothing to see
            Item item{joined, sx, sy, picture_box(joined, sx, sy, bool(entry->solid)), {}};
            const bool plain = joined.tint == rt::colors::white && joined.angle == 0;
            const bool opaque = entry->solid ? entry->solid->a == 255 : entry->opaque;
            if (plain && opaque && alpha == 255)
                item.cover = {std::ceil(item.box.x0), std::ceil(item.box.y0),
                              std::floor(item.box.x1), std::floor(item.box.y1)};
            items.push_back(std::move(item));
        } else if (const auto* t = std::get_if<rt::DrawText>(&cmd)) {
            const bool overlay = t->layer == rt::Layer::overlay;
            const double sx = overlay ? ox : 1, sy = overlay ? oy : 1;
            Item item{*t, sx, sy, text_box(*t, sx, sy), {}};
            if (!item.box.empty()) items.push_back(std::move(item));
        }
    }
    return items;
}

// The areas in which the new frame may differ from what the target holds:
// what the items between the frames' common beginning and end touched
// before and touch now.
std::vector<Canvas::Box> Canvas::damage(const std::vector<Item>& items) const {
    const size_t n = shown_.size(), m = items.size();
    size_t head = 0;
    while (head < n && head < m && shown_[head] == items[head]) ++head;
    size_t tail = 0;
    while (tail < n - head && tail < m - head && shown_[n - 1 - tail] == items[m - 1 - tail])
        ++tail;
    std::vector<Box> boxes;
    for (size_t i = head; i < n - tail; ++i) boxes.push_back(widened(shown_[i].box));
    for (size_t i = head; i < m - tail; ++i) boxes.push_back(widened(items[i].box));
    const Box canvas{0, 0, canvas_.width, canvas_.height};
    for (Box& b : boxes) b = meet(b, canvas);
    std::erase_if(boxes, [](const Box& b) { return b.empty(); });
    // Boxes that meet become the one around both; many become one.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < boxes.size() && !merged; ++i)
            for (size_t j = i + 1; j < boxes.size() && !merged; ++j)
                if (overlap(boxes[i], boxes[j]) || boxes.size() > 8) {
                    boxes[i] = {
                        std::min(boxes[i].x0, boxes[j].x0), std::min(boxes[i].y0, boxes[j].y0),
                        std::max(boxes[i].x1, boxes[j].x1), std::max(boxes[i].y1, boxes[j].y1)};
                    boxes.erase(boxes.begin() + long(j));
                    merged = true;
                }
    }
    return boxes;
}

void Canvas::clip(const Box& b) {
    const SDL_Rect r{int(b.x0), int(b.y0), int(b.x1 - b.x0), int(b.y1 - b.y0)};
    SDL_RenderSetClipRect(renderer_, &r);
}

// Redraws one area whole: the ground, then every item that reaches into it,
// each only where no opaque item drawn after it will hide it.
void Canvas::compose(const std::vector<Item>& items, const Box& area) {
    auto visible = [&](const Box& box, size_t after) {
        std::vector<Box> pieces{meet(widened(box), area)};
        for (size_t j = after; j < items.size() && !pieces.empty(); ++j) {
            const Box& cover = items[j].cover;
            if (cover.empty() || !overlap(cover, area)) continue;
            std::vector<Box> rest;
            for (const Box& p : pieces)
                if (exact_ || inside(p, cover))
                    subtract(p, cover, rest);
                else
                    rest.push_back(p);
            pieces = std::move(rest);
        }
        std::erase_if(pieces, [](const Box& b) { return b.empty(); });
        return pieces;
    };
    SDL_SetRenderDrawColor(renderer_, 0xf6, 0xf1, 0xe7, 0xff);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    for (const Box& piece : visible(area, 0)) {
        clip(piece);
        const SDL_FRect r{float(piece.x0), float(piece.y0), float(piece.x1 - piece.x0),
                          float(piece.y1 - piece.y0)};
        SDL_RenderFillRectF(renderer_, &r);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (size_t i = 0; i < items.size(); ++i) {
        if (!overlap(widened(items[i].box), area)) continue;
        for (const Box& piece : visible(items[i].box, i + 1)) {
            clip(piece);
            draw(items[i]);
        }
    }
}

void Canvas::draw(const Item& item) {
    if (const auto* p = std::get_if<rt::DrawPicture>(&item.command))
        draw_picture(*p, item.sx, item.sy);
    else
        draw_text(std::get<rt::DrawText>(item.command), item.sx, item.sy);
}

bool Canvas::fetching() const {
    const rt::AssetFetch* fetch = files_.fetch();
    if (!fetch) return false;
    for (const auto& [file, t] : textures_)
        if (t.waiting && t.last_used == frame_ && fetch->coming(file)) return true;
    return false;
}

bool Canvas::render(const rt::DrawList& list, double overlay_width, double overlay_height) {
    // Pictures that arrived are drawn from this frame on, wherever they are.
    if (const rt::AssetFetch* fetch = files_.fetch())
        if (const long arrived = fetch->arrivals(); arrived != arrivals_seen_) {
            arrivals_seen_ = arrived;
            std::erase_if(textures_, [this](const auto& entry) {
                return entry.second.waiting && files_.here(entry.first);
            });
            whole_ = true;
        }
    int out_w = 0, out_h = 0;
    SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
    const double ox = canvas_.width / overlay_width;
    const double oy = canvas_.height / overlay_height;
    // The frame last drawn, again: nothing to draw, and what it holds does
    // not age while it is on show.
    if (drawing_ != Drawing::whole && !whole_ && out_w == last_out_w_ && out_h == last_out_h_ &&
        ox == last_ox_ && oy == last_oy_ && list.commands.size() == last_list_.size() &&
        std::equal(list.commands.begin(), list.commands.end(), last_list_.begin(), same_command)) {
        ++frame_;
        for (long* used : marks_) *used = frame_;
        // Once all that is held is on show, nothing can age out: a screen at
        // rest need not look through what it holds each frame.
        if (aging_) {
            release_unused();
            sweep_lines();
            aging_ = anything_aging();
        }
        return false;
    }
    last_list_ = list.commands;
    aging_ = true;
    last_ox_ = ox;
    last_oy_ = oy;
    ++frame_;
    // Text is rendered for the pixels the display has, in steps, so a window
    // being resized does not render every line anew each frame.
    const double scale = std::min(out_w / canvas_.width, out_h / canvas_.height);
    const double stepped = scale > 1 ? std::round(scale * 10) / 10 : 1.0;
    if (stepped != pixel_scale_) {
        pixel_scale_ = stepped;
        for (auto& [key, t] : lines_)
            if (t.texture) SDL_DestroyTexture(t.texture);
        lines_.clear();
        whole_ = true;
    }
    if (const int density = scale >= dense_from ? 2 : 1; density != density_) {
        density_ = density;
        dense_files_.clear();
        whole_ = true;
    }
    if (out_w != last_out_w_ || out_h != last_out_h_) whole_ = true;
    last_out_w_ = out_w;
    last_out_h_ = out_h;
    mark_used(list);
    std::vector<Item> items = items_of(list, ox, oy);
    if (drawing_ != Drawing::whole && !whole_ && items == shown_) {
        release_unused();
        sweep_lines();
        return false;
    }
    const bool in_texture = drawing_ == Drawing::retained_in_texture;
    if (in_texture) {
        const int w = int(std::lround(canvas_.width * pixel_scale_));
        const int h = int(std::lround(canvas_.height * pixel_scale_));
        if (!target_ || w != target_w_ || h != target_h_) {
            if (target_) SDL_DestroyTexture(target_);
            target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_TARGET, w, h);
            target_w_ = w;
            target_h_ = h;
            whole_ = true;
        }
        if (target_) {
            SDL_SetRenderTarget(renderer_, target_);
            SDL_RenderSetScale(renderer_, float(pixel_scale_), float(pixel_scale_));
        }
        exact_ = pixel_scale_ == std::floor(pixel_scale_);
    } else {
        float lx = 1, ly = 1;
        SDL_RenderGetScale(renderer_, &lx, &ly);
        exact_ = lx == std::floor(lx) && ly == std::floor(ly);
    }
    const Box canvas{0, 0, canvas_.width, canvas_.height};
    std::vector<Box> areas;
    if (whole_ || drawing_ == Drawing::whole) {
        if (!in_texture) {
            // The bars beside the canvas, when the window's shape is not its own.
            SDL_SetRenderDrawColor(renderer_, 0xf6, 0xf1, 0xe7, 0xff);
            SDL_RenderClear(renderer_);
        }
        areas.push_back(canvas);
    } else {
        areas = damage(items);
    }
    for (const Box& area : areas) compose(items, area);
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (in_texture && target_) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0xf6, 0xf1, 0xe7, 0xff);
        SDL_RenderClear(renderer_);
        SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
        const SDL_Rect all{0, 0, int(canvas_.width), int(canvas_.height)};
        SDL_RenderCopy(renderer_, target_, nullptr, &all);
    }
    shown_ = std::move(items);
    whole_ = false;
    release_unused();
    sweep_lines();
    return true;
}

bool Canvas::anything_aging() const {
    auto aging = [this](const auto& cache) {
        return std::any_of(cache.begin(), cache.end(),
                           [this](const auto& entry) { return entry.second.last_used != frame_; });
    };
    return aging(textures_) || aging(baked_) || aging(solids_) || aging(sources_) ||
           aging(lines_) || (scratch_ && scratch_used_ != frame_);
}

void Canvas::sweep_lines() {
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
// a canvas-wide band of that colour with no alpha channel: the software
// renderer fades such a picture on its fast path, and a stretched or filled
// one on its slowest.
void Canvas::fill(const rt::DrawPicture& d, SDL_Color c, int alpha, double sx, double sy) {
    const rt::Picture& pic = *d.picture;
    const double w = canvas_.width, h = canvas_.height;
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
        t.bytes = size_t(w) * size_t(solid_rows) * 4;
        make_room(t.bytes);
        if (SDL_Surface* s =
                SDL_CreateRGBSurfaceWithFormat(0, int(w), solid_rows, 32, SDL_PIXELFORMAT_RGB888)) {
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
    const int x0 = int(std::lround(left)), x1 = int(std::lround(right));
    const int y0 = int(std::lround(top)), y1 = int(std::lround(bottom));
    if (rgb == 0xffffffu && sx == 1 && sy == 1 && a < 255 &&
        whiten_window({x0, y0, x1 - x0, y1 - y0}, a))
        return;
    // A band of the colour as wide as the canvas, copied down the area.
    for (int y = y0; y < y1; y += solid_rows) {
        const SDL_Rect src{0, 0, x1 - x0, std::min(solid_rows, y1 - y)};
        const SDL_FRect dst{float(x0 * sx), float(y * sy), float(src.w * sx), float(src.h * sy)};
        SDL_RenderCopyF(renderer_, tex, &src, &dst);
    }
}

// A white flash fades the window's own pixels in one pass where the
// renderer draws straight into them, one to one.
bool Canvas::whiten_window(SDL_Rect area, int alpha) {
    SDL_Rect clip;
    SDL_Surface* surface = window_pixels(clip);
    if (!surface) return false;
    if (!SDL_IntersectRect(&area, &clip, &area)) return true;
    return blend_white(surface, area, alpha);
}

SDL_Surface* Canvas::window_pixels(SDL_Rect& clip) {
    if (drawing_ != Drawing::retained || !software_) return nullptr;
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    float lx = 1, ly = 1;
    SDL_RenderGetScale(renderer_, &lx, &ly);
    SDL_Rect view;
    SDL_RenderGetViewport(renderer_, &view);
    if (!window || lx != 1 || ly != 1 || view.x != 0 || view.y != 0) return nullptr;
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface || surface->w != last_out_w_ || surface->h != last_out_h_) return nullptr;
    if (surface->format->format != SDL_PIXELFORMAT_RGB888 &&
        surface->format->format != SDL_PIXELFORMAT_BGR888)
        return nullptr;
    clip = {0, 0, surface->w, surface->h};
    if (SDL_RenderIsClipEnabled(renderer_)) SDL_RenderGetClipRect(renderer_, &clip);
    SDL_RenderFlush(renderer_);
    return surface;
}

void Canvas::draw_picture(const rt::DrawPicture& d, double sx, double sy) {
    const rt::Picture& pic = *d.picture;
    // A quarter-size frame 0 comes from the thumbnail, so a preview does not
    // load the full strip.
    const bool thumb = !pic.thumb_file.empty() && d.frame == 0 && std::fabs(d.xscale) <= 0.25 &&
                       std::fabs(d.yscale) <= 0.25;
    const std::string& shown = thumb ? pic.thumb_file : pic.file;
    const Found found =
        thumb ? texture_for(shown) : texture_for(shown, pic.frames > 1 ? pic.width : 0, d.frame);
    const std::string& file = at_density(shown);
    PictureTexture* entry = found.entry;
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
    // Canvas units of the frame a pixel of its file.
    const double unit = (thumb ? 4.0 : 1.0) / entry->density;
    SDL_Rect src;
    src.w = int(std::lround(pic.width / unit));
    src.h = int(std::lround(pic.height / unit));
    src.x = found.x;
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
    if (d.angle == 0 && flip == 0) {
        float lx = 1, ly = 1;
        SDL_RenderGetScale(renderer_, &lx, &ly);
        SDL_Rect in_file = src;
        in_file.x = found.file_x;
        if ((std::lround(dst.w * lx) != src.w || std::lround(dst.h * ly) != src.h) &&
            stretch_on_canvas(file, in_file, dst, d.tint, alpha))
            return;
        SDL_RenderCopyF(renderer_, tex, &src, &dst);
    } else
        SDL_RenderCopyExF(renderer_, tex, &src, &dst, -d.angle, &centre, SDL_RendererFlip(flip));
}

// The software renderer stretches a blended picture through a fresh buffer
// the size of what it covers, on every copy, and faults that memory in each
// time: a zooming stamp did so every frame. Here only the part that falls on
// the canvas is stretched, a band of rows at a time, into one small buffer
// kept while pictures are drawn stretched, and copied unstretched.
bool Canvas::stretch_on_canvas(const std::string& file, const SDL_Rect& src, const SDL_FRect& dst,
                               rt::Color tint, int alpha) {
    // In output pixels: at a display's scale the renderer would stretch it
    // through such a buffer all the same.
    float lx = 1, ly = 1;
    SDL_RenderGetScale(renderer_, &lx, &ly);
    if (!software_ || lx != ly || src.w <= 0 || src.h <= 0) return false;
    const SDL_Rect d{int(dst.x * lx), int(dst.y * ly), int(dst.w * lx), int(dst.h * ly)};
    if (d.w <= 0 || d.h <= 0) return true;
    const int cw = int(std::lround(canvas_.width * lx)), ch = int(std::lround(canvas_.height * ly));
    const double fx = double(d.w) / src.w, fy = double(d.h) / src.h;
    // Whole source pixels that reach the canvas, one more on each side for
    // the filter, and where they land.
    const int cx0 = std::clamp(int(std::floor((0 - d.x) / fx)) - 1, 0, src.w);
    const int cx1 = std::clamp(int(std::ceil((cw - d.x) / fx)) + 1, 0, src.w);
    const int cy0 = std::clamp(int(std::floor((0 - d.y) / fy)), 0, src.h);
    const int cy1 = std::clamp(int(std::ceil((ch - d.y) / fy)), 0, src.h);
    if (cx1 <= cx0 || cy1 <= cy0) return true;
    if (int(std::lround((cx1 - cx0) * fx)) > cw * 3) return false;

    // With its alpha baked in, as a resting picture's: the copy then blends
    // on the software renderer's fast path.
    const std::string key = file + "@" + std::to_string(alpha);
    auto it = sources_.find(key);
    if (it == sources_.end()) {
        PictureTexture t;
        SDL_Surface* loaded = IMG_Load_RW(files_.open(file), 1);
        t.source = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        if (loaded) SDL_FreeSurface(loaded);
        if (t.source && alpha < 255) bake_alpha(t.source, alpha);
        if (t.source) {
            t.inked = inked_area(t.source);
            SDL_SetSurfaceBlendMode(t.source, SDL_BLENDMODE_NONE);
            t.bytes = size_t(t.source->w) * size_t(t.source->h) * 4;
            picture_bytes_ += t.bytes;
        }
        it = sources_.emplace(key, t).first;
    }
    it->second.last_used = frame_;
    SDL_Surface* source = it->second.source;
    if (!source) return false;
    // A picture on the canvas whole and not large, a preview that follows
    // the finger, is stretched once for its size and then only copied.
    PictureTexture& entry = it->second;
    if (cx0 == 0 && cy0 == 0 && cx1 == src.w && cy1 == src.h && d.w * d.h <= cw * ch / 2) {
        const SDL_Rect size{src.x, src.y, d.w, d.h};
        if (!entry.texture || !SDL_RectEquals(&size, &entry.stretched)) {
            if (entry.texture) {
                SDL_DestroyTexture(entry.texture);
                entry.texture = nullptr;
                picture_bytes_ -= size_t(entry.stretched.w) * size_t(entry.stretched.h) * 4;
            }
            SDL_Surface* to =
                SDL_CreateRGBSurfaceWithFormat(0, d.w, d.h, 32, SDL_PIXELFORMAT_ARGB8888);
            SDL_Rect from = src;
            if (to && SDL_SoftStretchLinear(source, &from, to, nullptr) == 0)
                entry.texture = SDL_CreateTextureFromSurface(renderer_, to);
            if (to) SDL_FreeSurface(to);
            if (!entry.texture) return false;
            SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
            entry.stretched = size;
            picture_bytes_ += size_t(d.w) * size_t(d.h) * 4;
        }
        SDL_SetTextureColorMod(entry.texture, tint.r, tint.g, tint.b);
        copy_at_pixels(entry.texture, nullptr, d);
        return true;
    }
    // Rows and columns with nothing to see are not stretched at all.
    const SDL_Rect& inked = it->second.inked;
    const int ix0 = std::max(cx0, inked.x - src.x), ix1 = std::min(cx1, inked.x + inked.w - src.x);
    const int iy0 = std::max(cy0, inked.y - src.y), iy1 = std::min(cy1, inked.y + inked.h - src.y);
    if (ix1 <= ix0 || iy1 <= iy0) return true;
    return stretch_rows(source, src, d, {ix0, iy0, ix1 - ix0, iy1 - iy0}, tint);
}

// A copy in output pixels, whatever the renderer's scale.
void Canvas::copy_at_pixels(SDL_Texture* texture, const SDL_Rect* from, const SDL_Rect& to) {
    float lx = 1, ly = 1;
    SDL_RenderGetScale(renderer_, &lx, &ly);
    if (lx != 1 || ly != 1) SDL_RenderSetScale(renderer_, 1, 1);
    SDL_RenderCopy(renderer_, texture, from, &to);
    if (lx != 1 || ly != 1) SDL_RenderSetScale(renderer_, lx, ly);
}

bool Canvas::stretch_rows(SDL_Surface* source, const SDL_Rect& src, const SDL_Rect& d,
                          const SDL_Rect& rows, rt::Color tint) {
    const double fx = double(d.w) / src.w, fy = double(d.h) / src.h;
    const int cx0 = rows.x, cx1 = rows.x + rows.w, cy0 = rows.y, cy1 = rows.y + rows.h;
    auto col = [&](int c) { return d.x + int(std::lround(c * fx)); };
    auto row = [&](int r) { return d.y + int(std::lround(r * fy)); };
    const int w = col(cx1) - col(cx0);
    // Source rows a band, so that a band with a row of margin above and
    // below stays within the buffer.
    const int band = std::max(1, int(256 / fy));
    const int most_rows = row(std::min(src.h, band + 2)) - row(0) + 1;
    if (w <= 0) return true;

    // Straight into the window where SDL would stretch and blend by the rule
    // done here by hand: only what shows, in one pass, four pixels at a time.
    SDL_Rect clip;
    SDL_Surface* window = tint == rt::colors::white ? window_pixels(clip) : nullptr;
    for (int r0 = cy0; r0 < cy1; r0 += band) {
        const int r1 = std::min(cy1, r0 + band);
        // The band with a row of margin, so the filter sees its neighbours.
        const int m0 = std::max(0, r0 - 1), m1 = std::min(src.h, r1 + 1);
        const int h = row(m1) - row(m0);
        if (h <= 0 || h > most_rows) continue;
        SDL_Rect part{src.x + cx0, src.y + m0, cx1 - cx0, m1 - m0};
        const SDL_Rect from{0, row(r0) - row(m0), w, row(r1) - row(r0)};
        const SDL_Rect to{col(cx0), row(r0), w, from.h};
        if (from.h <= 0) continue;
        if (window) {
            const SDL_Rect all{0, 0, window->w, window->h};
            SDL_Rect in, shows;
            if (!SDL_IntersectRect(&to, &clip, &in) || !SDL_IntersectRect(&in, &all, &shows))
                continue;
            const SDL_Rect out{shows.x - to.x, from.y + shows.y - to.y, shows.w, shows.h};
            if (stretch_blend(source, part, w, h, out, window, {shows.x, shows.y})) continue;
        }
        if (!scratch_ || scratch_w_ < w || scratch_h_ < most_rows) {
            if (scratch_) SDL_DestroyTexture(scratch_);
            scratch_w_ = std::max(w, scratch_w_);
            scratch_h_ = std::max(most_rows, scratch_h_);
            scratch_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STREAMING, scratch_w_, scratch_h_);
            if (!scratch_) {
                scratch_w_ = scratch_h_ = 0;
                return false;
            }
            SDL_SetTextureBlendMode(scratch_, SDL_BLENDMODE_BLEND);
        }
        scratch_used_ = frame_;
        SDL_SetTextureColorMod(scratch_, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(scratch_, 255);
        const SDL_Rect area{0, 0, w, h};
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(scratch_, &area, &pixels, &pitch) != 0) return false;
        SDL_Surface* into =
            SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
        const bool ok = into && SDL_SoftStretchLinear(source, &part, into, nullptr) == 0;
        if (into) SDL_FreeSurface(into);
        SDL_UnlockTexture(scratch_);
        if (!ok) return false;
        copy_at_pixels(scratch_, &from, to);
    }
    return true;
}

Canvas::TextTexture& Canvas::line_texture(rt::Font font, rt::Color color, std::string_view line) {
    TextKey key{font, (std::uint32_t(color.r) << 16) | (color.g << 8) | color.b, std::string(line)};
    auto it = lines_.find(key);
    if (it == lines_.end()) {
        TextTexture t;
        if (TTF_Font* f = fonts_.ttf_for_drawing(font, pixel_scale_); f && !line.empty()) {
            SDL_Surface* s = TTF_RenderUTF8_Blended(f, key.text.c_str(),
                                                    SDL_Color{color.r, color.g, color.b, 255});
            if (s) {
                t.w = s->w;
                t.h = s->h;
                // Rendered larger for the display, drawn into the rectangle
                // the line has at its own size, where the layout put it:
                // fitted to that rectangle's pixels once here rather than
                // stretched on every copy.
                if (pixel_scale_ != 1) {
                    t.w = fonts_.text_width(font, line);
                    t.h = fonts_.line_height(font);
                    const int w = std::max(1, int(std::lround(t.w * pixel_scale_)));
                    const int h = std::max(1, int(std::lround(t.h * pixel_scale_)));
                    SDL_Surface* fit = w == s->w && h == s->h ? nullptr
                                                              : SDL_CreateRGBSurfaceWithFormat(
                                                                    0, w, h, 32, s->format->format);
                    if (fit && SDL_SoftStretchLinear(s, nullptr, fit, nullptr) == 0) {
                        SDL_FreeSurface(s);
                        s = fit;
                    } else if (fit) {
                        SDL_FreeSurface(fit);
                    }
                }
                t.pw = s->w;
                t.ph = s->h;
                t.texture = SDL_CreateTextureFromSurface(renderer_, s);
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
        // The software renderer would stretch a line a pixel off its size
        // through a fresh buffer: it is put down at its own pixels.
        float lx = 1, ly = 1;
        SDL_RenderGetScale(renderer_, &lx, &ly);
        if (software_ && lx != 1 && lx == ly && sx == 1 && sy == 1 &&
            std::fabs(lx - pixel_scale_) < 0.01) {
            const SDL_Rect at{int(std::lround(dst.x * lx)), int(std::lround(dst.y * ly)), t.pw,
                              t.ph};
            copy_at_pixels(t.texture, nullptr, at);
            continue;
        }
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
