#pragma once
#include <string>
#include <vector>

#include "runtime/damage.h"
#include "runtime/draw_list.h"
#include "sdl/line_cache.h"
#include "sdl/picture_cache.h"
#include "sdl/sdl_handles.h"

namespace sdl {

class AssetFiles;
class FontSet;

// Carries out a frame's draw list on an SDL renderer: a window's or an
// off-screen surface's. A frame whose list is the one drawn last draws
// nothing. Otherwise, where the renderer keeps its pixels from one present
// to the next (SDL's software renderer), only the areas that items which
// appeared, went, moved or changed cover are drawn again; elsewhere (a GPU)
// the frame is drawn whole, straight to the screen.
class Canvas {
  public:
    enum class Drawing {
        retained,             // in the window's own pixels where the renderer keeps them
        retained_in_texture,  // in a texture of the software renderer, copied out each frame
        whole,                // every frame drawn whole, the reference for the retained ones
    };
    // `canvas` is the game's, in its units: the renderer's logical size.
    Canvas(SDL_Renderer* renderer, const AssetFiles& files, FontSet& fonts, rt::CanvasSize canvas,
           Drawing drawing = Drawing::retained);
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // False when the frame is the one drawn last: there is nothing to present.
    bool render(const rt::DrawList& list, double overlay_width, double overlay_height);
    // The window's pixels were lost (exposed, resized, restored): the next
    // frame is drawn whole.
    void invalidate() { whole_ = true; }
    size_t held_picture_bytes() const { return pictures_.bytes(); }
    // Whether the frame drew a picture that is still on its way (fetched by a
    // browser's page): its place stays empty until it arrives.
    bool fetching() const { return pictures_.fetching(); }
    // Saves what the renderer holds as a PNG; false with a message on failure.
    bool save_png(const std::string& path, std::string& error);

  private:
    struct Item {
        rt::DrawCommand command;
        double sx = 1, sy = 1;  // canvas units a unit of its layer
        rt::Placed at;
        bool operator==(const Item&) const = default;
    };
    std::vector<Item> items_of(const rt::DrawList& list, double ox, double oy);
    template <class Each>
    void each_line(const rt::DrawText& d, double sx, double sy, Each each);
    void draw(const Item& item);
    void copy(SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst);
    void filter(SDL_Texture* tex, bool linear);
    void set_target();
    void at_rest();

    SDL_Renderer* renderer_;
    rt::CanvasSize canvas_;
    FontSet& fonts_;
    PictureCache pictures_;
    LineCache lines_;
    bool skips_same_;  // a frame like the last one is not drawn
    bool retains_;     // what was drawn stays: only what changed is drawn again
    bool in_texture_;  // and it stays in `target_`
    TexturePtr target_;
    std::vector<Item> shown_;                 // what the renderer holds
    std::vector<rt::DrawCommand> last_list_;  // the draw list it came from
    double last_ox_ = 0, last_oy_ = 0;
    int last_out_w_ = 0, last_out_h_ = 0;
    bool whole_ = true;
    bool exact_ = true;  // canvas units fall on whole pixels: items may be split
    bool aging_ = true;  // something held may age out: look through it at rest
    rt::Resolution resolution_;
    float out_scale_ = 1;  // output pixels a canvas unit, as the renderer draws
};

}  // namespace sdl
