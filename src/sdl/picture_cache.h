#pragma once
#include <SDL_rect.h>

#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "runtime/draw_list.h"
#include "sdl/sdl_handles.h"

namespace rt {
struct Picture;
}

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
    int density() const { return density_; }
    // Whether pictures came from a fetch since the last call.
    bool take_arrivals();
    // A frame begins; with `again`, what the last one drew is drawn once more.
    void next_frame(bool again);
    void release_unused();
    bool anything_aging() const;
    size_t bytes() const { return bytes_; }
    // Whether this frame drew a picture that is still on its way.
    bool fetching() const;

  private:
    // A picture's whole file (part -1), its thumbnail (-2) or one frame.
    struct Key {
        const rt::Picture* picture;
        int part;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        TexturePtr texture;
        std::string file;
        int density = 1;
        bool opaque = false;
        std::optional<SDL_Color> solid;
        bool waiting = false;  // asked for, not here yet
        size_t bytes = 0;
        long last_used = 0;
    };
    static Key key_of(const rt::DrawPicture& d);
    Entry& entry(const Key& key);
    void load(Entry& e, const Key& key);
    template <class Unused>
    void release_if(Unused unused);

    // About a screen's pictures: a background, a level's frame and the
    // buttons, at 1x; four times that at 2x.
    static constexpr size_t budget = size_t(12) << 20;
    // A frame of a level or a background.
    static constexpr size_t big = size_t(1) << 20;

    SDL_Renderer* renderer_;
    const AssetFiles& files_;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    int density_ = 1;
    long frame_ = 0;
    size_t bytes_ = 0;
    long arrivals_seen_ = 0;
    // Fetched files loaded from the asset root: once nothing loaded from one
    // is held, the fetch lets it go.
    std::unordered_set<std::string> fetched_;
};

}  // namespace sdl
