#pragma once
#include <SDL_rect.h>

#include <optional>
#include <string>
#include <unordered_set>

#include "runtime/draw_list.h"
#include "runtime/frame_aged.h"
#include "runtime/picture_part.h"
#include "sdl/sdl_handles.h"

namespace sdl {

class AssetFiles;

// The pictures a renderer draws from, loaded when a frame first draws them
// and let go once no frame has drawn them for about half a second; a big one
// first pushes out whatever the frame does not draw, so that memory follows
// the screen on show. Each is loaded at the density the display needs, a
// thumbnail stands in for a small frame 0, a strip whose frames are held
// apart is loaded a frame at a time, and one that a browser still has to
// fetch is asked for and draws nothing until it is here.
class PictureCache {
  public:
    PictureCache(SDL_Renderer* renderer, const AssetFiles& files)
        : renderer_(renderer), files_(files) {}

    // What draws a picture: a texture, valid for this frame, and its part.
    struct Found {
        SDL_Texture* texture = nullptr;  // none: nothing to draw
        SDL_Rect part{0, 0, 0, 0};
        bool opaque = false;
        std::optional<SDL_Color> solid;  // every pixel this colour
    };
    Found find(const rt::DrawPicture& d);
    // Marks what the frame draws before anything loads, so that loading
    // pushes out only what it does not draw.
    void mark_used(const rt::DrawList& list);
    // Pixels of a picture's file a canvas unit; a new density lets go of all.
    void set_density(int density);
    // Whether pictures came from a fetch since the last call.
    bool take_arrivals();
    // A frame begins; with `again`, what the last one drew is drawn once more.
    void next_frame(bool again) { held_.next_frame(again); }
    void release_unused();
    bool anything_aging() const {
        return held_.anything_aging([](const Entry& e) { return e.texture || e.waiting; });
    }
    size_t bytes() const { return bytes_; }
    // Whether this frame drew a picture that is still on its way.
    bool fetching() const;

  private:
    struct Entry {
        TexturePtr texture;
        std::string file;
        int density = 1;
        bool opaque = false;
        std::optional<SDL_Color> solid;
        bool waiting = false;  // asked for, not here yet
        size_t bytes = 0;
    };
    Entry load(const rt::PicturePart& part);
    // Lets go of every picture loaded or asked for that `unused(frames since drawn)` says.
    template <class Unused>
    void release_if(Unused unused);

    // About a screen's pictures: a background, a level's frame and the
    // buttons, at 1x; four times that at 2x.
    static constexpr size_t budget = size_t(12) << 20;
    // A frame of a level or a background.
    static constexpr size_t big = size_t(1) << 20;

    SDL_Renderer* renderer_;
    const AssetFiles& files_;
    rt::FrameAged<rt::PicturePart, Entry, rt::PicturePart::Hash> held_;
    int density_ = 1;
    size_t bytes_ = 0;
    long arrivals_seen_ = 0;
    // Fetched files loaded from the asset root: once nothing loaded from one
    // is held, the fetch lets it go.
    std::unordered_set<std::string> fetched_;
};

}  // namespace sdl
