#include "sdl/picture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "runtime/asset_fetch.h"
#include "sdl/asset_files.h"

namespace sdl {

namespace {

// Whether every pixel is fully opaque, so that what is under it need not be
// drawn, and the one colour of a small picture whose pixels are all alike.
void scan(const SDL_Surface* argb, bool& opaque, std::optional<SDL_Color>& solid) {
    const auto* px = static_cast<const Uint32*>(argb->pixels);
    const auto* end = px + argb->w * argb->h;
    opaque = std::all_of(px, end, [](Uint32 p) { return p >> 24 == 0xff; });
    if (argb->w * argb->h <= 64 * 64 && std::all_of(px, end, [&](Uint32 p) { return p == px[0]; }))
        solid = SDL_Color{Uint8(px[0] >> 16), Uint8(px[0] >> 8), Uint8(px[0]), Uint8(px[0] >> 24)};
}

}  // namespace

PictureCache::Found PictureCache::find(const rt::DrawPicture& d) {
    const rt::PicturePart part = rt::PicturePart::drawn(d);
    const Entry& e = held_.use(part, [&] { return load(part); });
    if (!e.texture) return {};
    const auto p = part.frame_in_file(d.frame, e.density);
    return {e.texture.get(), {p.x, p.y, p.w, p.h}, e.opaque, e.solid};
}

void PictureCache::mark_used(const rt::DrawList& list) {
    for (const rt::DrawCommand& cmd : list.commands)
        if (const auto* p = std::get_if<rt::DrawPicture>(&cmd))
            held_.mark(rt::PicturePart::drawn(*p));
}

PictureCache::Entry PictureCache::load(const rt::PicturePart& part) {
    Entry e;
    e.file = part.file();
    if (std::string dense = rt::dense_file(e.file, density_);
        dense != e.file && files_.exists(dense))
        e.file = std::move(dense), e.density = density_;
    if (rt::AssetFetch* fetch = files_.fetch(); fetch && fetch->fetchable(e.file)) {
        if (!files_.here(e.file)) {
            // Nothing stands in its place until it is here; the frame goes on.
            // Another part of the same file held as waiting is on its way or
            // failed on this showing: asked again only once it has aged out.
            if (!held_.any([&](const Entry& o) { return o.waiting && o.file == e.file; }))
                fetch->fetch(e.file);
            e.waiting = true;
            return e;
        }
        fetched_.insert(e.file);
    }
    SurfacePtr loaded{IMG_Load_RW(files_.open(e.file), 1)};
    if (SurfacePtr s{loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0)
                            : nullptr}) {
        scan(s.get(), e.opaque, e.solid);
        SDL_Rect all{0, 0, s->w, s->h};
        if (part.part >= 0) {
            const int w = part.picture->width * e.density;
            const SDL_Rect frame{part.part * w, 0, w, s->h};
            SDL_IntersectRect(&frame, &all, &all);
        }
        e.bytes = size_t(all.w) * size_t(all.h) * 4;
        // A new screen's pictures push out the last screen's at once, before
        // they would have aged out: two level pictures are never held together.
        const size_t scale = size_t(density_ * density_);
        if (bytes_ + e.bytes > budget * scale || e.bytes >= big * scale)
            release_if([](long unused_for) { return unused_for > 0; });
        e.texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_STATIC, all.w, all.h));
        if (e.texture && SDL_UpdateTexture(e.texture.get(), nullptr,
                                           static_cast<Uint8*>(s->pixels) + all.x * 4, s->pitch))
            e.texture.reset();
        if (e.texture) bytes_ += e.bytes;
    }
    // One that failed stays in as empty, so its message is said once.
    if (!e.texture)
        SDL_Log("%s: cannot load picture: %s", files_.where(e.file).c_str(), IMG_GetError());
    return e;
}

void PictureCache::set_density(int density) {
    if (density == density_) return;
    density_ = density;
    held_.clear();
    bytes_ = 0;
}

bool PictureCache::take_arrivals() {
    const rt::AssetFetch* fetch = files_.fetch();
    if (!fetch || fetch->arrivals() == arrivals_seen_) return false;
    arrivals_seen_ = fetch->arrivals();
    held_.drop_if([this](const Entry& e, long) { return e.waiting && files_.here(e.file); });
    return true;
}

template <class Unused>
void PictureCache::release_if(Unused unused) {
    held_.drop_if([&](const Entry& e, long unused_for) {
        if (!(e.texture || e.waiting) || !unused(unused_for)) return false;
        bytes_ -= e.texture ? e.bytes : 0;
        return true;
    });
}

void PictureCache::release_unused() {
    // About half a second: a picture that comes back soon is not loaded anew.
    // One asked for and not drawn since is asked for again when next drawn,
    // so a fetch that failed is tried once more on a later visit.
    release_if([](long unused_for) { return unused_for > 30; });
    rt::AssetFetch* fetch = files_.fetch();
    if (!fetch || fetched_.empty()) return;
    std::erase_if(fetched_, [&](const std::string& file) {
        if (held_.any([&](const Entry& e) { return !e.waiting && e.file == file; })) return false;
        fetch->let_go(file);
        return true;
    });
}

bool PictureCache::fetching() const {
    const rt::AssetFetch* fetch = files_.fetch();
    return fetch &&
           held_.any_used_now([&](const Entry& e) { return e.waiting && fetch->coming(e.file); });
}

}  // namespace sdl
