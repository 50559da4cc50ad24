#pragma once
#include <SDL_pixels.h>
#include <SDL_rect.h>

#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "runtime/draw_list.h"

struct SDL_FRect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace rt {
class PictureCatalog;
struct Picture;
}  // namespace rt

namespace sdl {

class AssetFiles;
class FontSet;

// Carries out a frame's draw list on an SDL renderer: a window's or an
// off-screen surface's. What was drawn stays composed in the renderer's
// retained target: a frame redraws only the areas that items which appeared,
// went, moved or changed cover, and a frame that changes nothing draws
// nothing. Pictures load when first drawn and are let go when no frame has
// drawn them for a while, so memory follows the screen, not the number of
// levels seen; rendered text lines are kept while they are drawn.
class Canvas {
  public:
    enum class Drawing {
        retained,             // in the window's own pixels where the renderer keeps them
        retained_in_texture,  // in a texture copied to the window each frame
        whole,                // every frame drawn whole, the reference for the retained ones
    };
    // `canvas` is the game's, in its units: the renderer's logical size.
    Canvas(SDL_Renderer* renderer, const AssetFiles& files, FontSet& fonts, rt::CanvasSize canvas,
           Drawing drawing = Drawing::retained);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // An area in canvas units.
    struct Box {
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
    };

    // False when the frame is the one drawn last: there is nothing to present.
    bool render(const rt::DrawList& list, double overlay_width, double overlay_height);
    // The window's pixels were lost (exposed, resized, restored): the next
    // frame is drawn whole.
    void invalidate() { whole_ = true; }
    // The bytes of the pictures held now, baked ones included.
    size_t held_picture_bytes() const { return picture_bytes_; }
    // Whether the frame drew a picture that is still on its way (fetched by a
    // browser's page): its place stays empty until it arrives.
    bool fetching() const;
    // Saves what the renderer holds as a PNG; false with a message on failure.
    bool save_png(const std::string& path, std::string& error);

  private:
    struct TextKey {
        rt::Font font;
        std::uint32_t color;
        std::string text;
        bool operator==(const TextKey&) const = default;
    };
    struct TextKeyHash {
        size_t operator()(const TextKey& k) const;
    };
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        double w = 0, h = 0;  // canvas units
        int pw = 0, ph = 0;   // its pixels
        long last_used = 0;
    };

    struct PictureTexture {
        SDL_Texture* texture = nullptr;
        SDL_Surface* source = nullptr;   // its pixels, for stretching by hand
        SDL_Rect inked{0, 0, 0, 0};      // where they are not all clear
        SDL_Rect stretched{0, 0, 0, 0};  // which frame at what size `texture` holds
        bool opaque = false;
        int density = 1;                 // its pixels a canvas unit
        std::optional<SDL_Color> solid;  // every pixel this colour
        size_t bytes = 0;
        long last_used = 0;
        // The alpha of the last frames that drew it, for baking a steady one.
        int alpha = -1;
        int steady_frames = 0;
        bool waiting = false;  // not in the asset root yet: asked for, nothing to draw
    };
    struct BakedKey {
        std::string file;
        int alpha;
        bool operator==(const BakedKey&) const = default;
    };
    struct BakedKeyHash {
        size_t operator()(const BakedKey& k) const;
    };

    // One thing the frame draws, where, and whether it hides what is under it.
    struct Item {
        rt::DrawCommand command;
        double sx = 1, sy = 1;  // canvas units a unit of its layer
        Box box;                // what it may touch, in canvas units
        Box cover;              // what it hides entirely; empty for most
        bool operator==(const Item& other) const;
    };

    std::vector<Item> items_of(const rt::DrawList& list, double ox, double oy);
    Box picture_box(const rt::DrawPicture& d, double sx, double sy, bool solid) const;
    Box text_box(const rt::DrawText& d, double sx, double sy);
    std::vector<Box> damage(const std::vector<Item>& items) const;
    void compose(const std::vector<Item>& items, const Box& area);
    void clip(const Box& b);
    void draw(const Item& item);
    void sweep_lines();
    // Whether anything held was not drawn by the frame on show.
    bool anything_aging() const;

    // A picture's texture, and where in it a frame begins. A strip of frames
    // `frame_width` wide may come as the one frame asked for.
    struct Found {
        PictureTexture* entry;
        int x;       // in the texture
        int file_x;  // in the file
    };
    Found texture_for(const std::string& file, int frame_width = 0, int frame = 0);
    // The file of a picture at the density the display needs: the 2x one
    // where there is one and the display has the pixels for it.
    const std::string& at_density(const std::string& file);
    SDL_Texture* baked_texture(const std::string& file, int alpha);
    static bool bake_alpha(SDL_Surface* s, int alpha);
    SDL_Texture* upload_opaque(SDL_Surface* surface, const SDL_Rect& part);
    bool stretch_on_canvas(const std::string& file, const SDL_Rect& src, const SDL_FRect& dst,
                           rt::Color tint, int alpha);
    void copy_at_pixels(SDL_Texture* texture, const SDL_Rect* from, const SDL_Rect& to);
    bool stretch_rows(SDL_Surface* source, const SDL_Rect& src, const SDL_Rect& d,
                      const SDL_Rect& rows, rt::Color tint);
    void release_unused();
    template <class Unused>
    void release_if(Unused unused);
    void make_room(size_t bytes);
    void mark_used(const rt::DrawList& list);

    // About a screen's pictures: a background, a level strip and the buttons,
    // at 1x; four times that at 2x.
    static constexpr size_t picture_budget = size_t(12) << 20;
    // Output pixels a canvas unit from which the 2x pictures are drawn.
    static constexpr double dense_from = 1.25;
    static constexpr int solid_rows = 64;
    // A frame of a level or a background: loading one pushes out what the
    // frame does not draw.
    static constexpr size_t big_picture = size_t(1) << 20;
    void draw_picture(const rt::DrawPicture& d, double sx, double sy);
    void fill(const rt::DrawPicture& d, SDL_Color colour, int alpha, double sx, double sy);
    bool whiten_window(SDL_Rect area, int alpha);
    // The window's own pixels, where the renderer draws straight into them one
    // to one and nothing it was asked to draw is still pending; and the clip
    // in them. None where the renderer must do the drawing itself.
    SDL_Surface* window_pixels(SDL_Rect& clip);
    void draw_text(const rt::DrawText& d, double sx, double sy);
    TextTexture& line_texture(rt::Font font, rt::Color color, std::string_view line);

    SDL_Renderer* renderer_;
    rt::CanvasSize canvas_;
    const AssetFiles& files_;
    FontSet& fonts_;
    Drawing drawing_;
    SDL_Texture* target_ = nullptr;  // Drawing::retained_in_texture
    int target_w_ = 0, target_h_ = 0;
    std::vector<Item> shown_;                 // what the retained target holds
    std::vector<rt::DrawCommand> last_list_;  // the draw list it came from
    double last_ox_ = 0, last_oy_ = 0;
    std::vector<long*> marks_;  // when what it drew was last used
    bool whole_ = true;
    bool exact_ = true;  // canvas units fall on whole pixels: items may be split
    std::unordered_map<std::string, PictureTexture> textures_;
    std::unordered_map<BakedKey, PictureTexture, BakedKeyHash> baked_;
    std::unordered_map<std::uint32_t, PictureTexture> solids_;  // by colour
    std::unordered_map<std::string, PictureTexture> sources_;   // pictures drawn stretched
    SDL_Texture* scratch_ = nullptr;                            // where they are stretched
    int scratch_w_ = 0, scratch_h_ = 0;
    long scratch_used_ = 0;
    bool aging_ = true;  // something held may age out: look through it at rest
    bool software_ = false;
    int last_out_w_ = 0, last_out_h_ = 0;
    size_t picture_bytes_ = 0;
    std::unordered_map<TextKey, TextTexture, TextKeyHash> lines_;
    long frame_ = 0;
    double pixel_scale_ = 1;  // display pixels per canvas unit, for text
    int density_ = 1;         // of the pictures drawn
    std::unordered_map<std::string, std::string> dense_files_;
    long arrivals_seen_ = 0;
    // Fetched files loaded from the asset root: once nothing loaded from one
    // is held, the fetch lets it go.
    std::unordered_set<std::string> fetched_;
    void let_go_fetched();
};

}  // namespace sdl
