#include "sdl/picture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "runtime/asset_fetch.h"
#include "runtime/picture.h"
#include "sdl/asset_files.h"

namespace sdl {

namespace {

// Whether every pixel of a loaded picture is fully opaque: what is under it
// need not be drawn.
bool is_opaque(SDL_Surface* s) {
    if (!SDL_ISPIXELFORMAT_ALPHA(s->format->format) && !s->format->palette && !SDL_HasColorKey(s))
        return true;
    const SurfacePtr argb(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0));
    const auto* px = argb ? static_cast<const Uint32*>(argb->pixels) : nullptr;
    return px && std::all_of(px, px + argb->w * argb->h, [](Uint32 p) { return p >> 24 == 0xff; });
}

// The one colour of a small picture whose pixels are all alike, if it is one.
std::optional<SDL_Color> solid_colour(SDL_Surface* s) {
    if (s->w * s->h > 64 * 64) return std::nullopt;
    const SurfacePtr argb(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0));
    const auto* px = argb ? static_cast<const Uint32*>(argb->pixels) : nullptr;
    if (!px || !std::all_of(px, px + argb->w * argb->h, [&](Uint32 p) { return p == px[0]; }))
        return std::nullopt;
    return SDL_Color{Uint8(px[0] >> 16), Uint8(px[0] >> 8), Uint8(px[0]), Uint8(px[0] >> 24)};
}

SDL_Texture* upload(SDL_Renderer* renderer, SDL_Surface* s, const SDL_Rect& part) {
    if (part.w == s->w && part.h == s->h) return SDL_CreateTextureFromSurface(renderer, s);
    SurfacePtr frame(
        SDL_CreateRGBSurfaceWithFormat(0, part.w, part.h, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_Rect from = part;
    if (!frame || SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE) != 0 ||
        SDL_BlitSurface(s, &from, frame.get(), nullptr) != 0)
        return nullptr;
    return SDL_CreateTextureFromSurface(renderer, frame.get());
}

}  // namespace

size_t PictureCache::KeyHash::operator()(const Key& k) const {
    return std::hash<const void*>()(k.picture) ^ (size_t(k.part + 2) << 24);
}

PictureCache::Key PictureCache::key_of(const rt::DrawPicture& d) {
    const rt::Picture& pic = *d.picture;
    const double small = pic.thumb_scale;
    if (!pic.thumb_file.empty() && d.frame == 0 && std::fabs(d.xscale) <= small &&
        std::fabs(d.yscale) <= small)
        return {&pic, -2};
    return {&pic, pic.frames_apart ? d.frame : -1};
}

PictureCache::Found PictureCache::find(const rt::DrawPicture& d) {
    const Key key = key_of(d);
    const Entry& e = entry(key);
    if (!e.texture) return {};
    const rt::Picture& pic = *d.picture;
    const double unit = (key.part == -2 ? pic.thumb_scale : 1.0) * e.density;
    const int w = int(std::lround(pic.width * unit)), h = int(std::lround(pic.height * unit));
    return {e.texture.get(), {key.part == -1 ? d.frame * w : 0, 0, w, h}, e.opaque, e.solid};
}

void PictureCache::mark_used(const rt::DrawList& list) {
    for (const rt::DrawCommand& cmd : list.commands)
        if (const auto* p = std::get_if<rt::DrawPicture>(&cmd))
            if (auto it = entries_.find(key_of(*p)); it != entries_.end())
                it->second.last_used = frame_;
}

PictureCache::Entry& PictureCache::entry(const Key& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        it = entries_.emplace(key, Entry{}).first;
        it->second.last_used = frame_;
        load(it->second, key);
    }
    it->second.last_used = frame_;
    return it->second;
}

void PictureCache::load(Entry& e, const Key& key) {
    const rt::Picture& pic = *key.picture;
    const std::string& file = key.part == -2 ? pic.thumb_file : pic.file;
    e.file = file;
    if (density_ > 1)
        if (const size_t dot = file.rfind('.'); dot != std::string::npos) {
            // Built by appending: GCC 12's Release build warns falsely on "@" + ...
            std::string dense = file.substr(0, dot);
            dense += '@';
            dense += std::to_string(density_);
            dense += 'x';
            dense += file.substr(dot);
            if (files_.exists(dense)) e.file = std::move(dense), e.density = density_;
        }
    if (rt::AssetFetch* fetch = files_.fetch();
        fetch && fetch->fetchable(e.file) && !files_.here(e.file)) {
        // Nothing stands in its place until it is here; the frame goes on.
        // Another part of the same file held as waiting is on its way or
        // failed on this showing: asked again only once it has aged out.
        const bool asked = std::any_of(entries_.begin(), entries_.end(), [&](const auto& other) {
            return &other.second != &e && other.second.waiting && other.second.file == e.file;
        });
        if (!asked) fetch->fetch(e.file);
        e.waiting = true;
        return;
    }
    if (rt::AssetFetch* fetch = files_.fetch(); fetch && fetch->fetchable(e.file))
        fetched_.insert(e.file);
    if (SurfacePtr s{IMG_Load_RW(files_.open(e.file), 1)}) {
        e.opaque = is_opaque(s.get());
        e.solid = solid_colour(s.get());
        SDL_Rect part{0, 0, s->w, s->h};
        if (key.part >= 0) {
            const SDL_Rect frame{key.part * pic.width * e.density, 0, pic.width * e.density, s->h};
            SDL_IntersectRect(&frame, &part, &part);
        }
        e.bytes = size_t(part.w) * size_t(part.h) * 4;
        // A new screen's pictures push out the last screen's at once, before
        // they would have aged out: two level pictures are never held together.
        const size_t scale = size_t(density_ * density_);
        if (bytes_ + e.bytes > budget * scale || e.bytes >= big * scale)
            release_if([this](const Entry& held) { return held.last_used < frame_; });
        if (part.w > 0 && part.h > 0) e.texture.reset(upload(renderer_, s.get(), part));
        if (e.texture) bytes_ += e.bytes;
    }
    // One that failed stays in as empty, so its message is said once.
    if (!e.texture)
        SDL_Log("%s: cannot load picture: %s", files_.where(e.file).c_str(), IMG_GetError());
}

void PictureCache::set_density(int density) {
    if (density == density_) return;
    density_ = density;
    entries_.clear();
    bytes_ = 0;
}

bool PictureCache::take_arrivals() {
    const rt::AssetFetch* fetch = files_.fetch();
    if (!fetch || fetch->arrivals() == arrivals_seen_) return false;
    arrivals_seen_ = fetch->arrivals();
    std::erase_if(entries_,
                  [this](const auto& e) { return e.second.waiting && files_.here(e.second.file); });
    return true;
}

void PictureCache::next_frame(bool again) {
    ++frame_;
    if (again)
        for (auto& [key, e] : entries_)
            if (e.last_used == frame_ - 1) e.last_used = frame_;
}

template <class Unused>
void PictureCache::release_if(Unused unused) {
    std::erase_if(entries_, [&](const auto& entry) {
        const Entry& e = entry.second;
        if (!(e.texture || e.waiting) || !unused(e)) return false;
        bytes_ -= e.texture ? e.bytes : 0;
        return true;
    });
}

void PictureCache::release_unused() {
    // About half a second: a picture that comes back soon is not loaded anew.
    // One asked for and not drawn since is asked for again when next drawn,
    // so a fetch that failed is tried once more on a later visit.
    constexpr long keep_frames = 30;
    release_if([this](const Entry& e) { return frame_ - e.last_used > keep_frames; });
    rt::AssetFetch* fetch = files_.fetch();
    if (!fetch || fetched_.empty()) return;
    std::erase_if(fetched_, [&](const std::string& file) {
        for (const auto& [key, e] : entries_)
            if (!e.waiting && e.file == file) return false;
        fetch->let_go(file);
        return true;
    });
}

bool PictureCache::anything_aging() const {
    return std::any_of(entries_.begin(), entries_.end(), [this](const auto& entry) {
        const Entry& e = entry.second;
        return (e.texture || e.waiting) && e.last_used != frame_;
    });
}

bool PictureCache::fetching() const {
    const rt::AssetFetch* fetch = files_.fetch();
    return fetch && std::any_of(entries_.begin(), entries_.end(), [&](const auto& entry) {
               const Entry& e = entry.second;
               return e.waiting && e.last_used == frame_ && fetch->coming(e.file);
           });
}

}  // namespace sdl
