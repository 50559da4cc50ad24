#pragma once
#include <SDL_pixels.h>

#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>

#include "runtime/draw_list.h"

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
// off-screen surface's. Pictures load when first drawn and are let go when
// no frame has drawn them for a while, so memory follows the screen, not the
// number of levels seen; rendered text lines are kept while they are drawn.
class Canvas {
  public:
    Canvas(SDL_Renderer* renderer, const AssetFiles& files, FontSet& fonts);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    void render(const rt::DrawList& list, double overlay_width, double overlay_height);
    // The bytes of the pictures held now, baked ones included.
    size_t held_picture_bytes() const { return picture_bytes_; }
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
        long last_used = 0;
    };

    struct PictureTexture {
        SDL_Texture* texture = nullptr;
        bool opaque = false;
        std::optional<SDL_Color> solid;  // every pixel this colour
        size_t bytes = 0;
        long last_used = 0;
        // The alpha of the last frames that drew it, for baking a steady one.
        int alpha = -1;
        int steady_frames = 0;
    };
    struct BakedKey {
        std::string file;
        int alpha;
        bool operator==(const BakedKey&) const = default;
    };
    struct BakedKeyHash {
        size_t operator()(const BakedKey& k) const;
    };

    PictureTexture* texture_for(const std::string& file);
    SDL_Texture* baked_texture(const std::string& file, int alpha);
    SDL_Texture* upload_opaque(SDL_Surface* surface);
    void release_unused();
    template <class Unused>
    void release_if(Unused unused);
    void make_room(size_t bytes);

    // About a screen's pictures: a background, a level strip and the buttons.
    static constexpr size_t picture_budget = size_t(12) << 20;
    void draw_picture(const rt::DrawPicture& d, double sx, double sy);
    void fill(const rt::DrawPicture& d, SDL_Color colour, int alpha, double sx, double sy);
    void draw_text(const rt::DrawText& d, double sx, double sy);
    const TextTexture& line_texture(rt::Font font, rt::Color color, std::string_view line);

    SDL_Renderer* renderer_;
    const AssetFiles& files_;
    FontSet& fonts_;
    std::unordered_map<std::string, PictureTexture> textures_;
    std::unordered_map<BakedKey, PictureTexture, BakedKeyHash> baked_;
    std::unordered_map<std::uint32_t, PictureTexture> solids_;  // by colour
    bool software_ = false;
    int last_out_w_ = 0, last_out_h_ = 0;
    size_t picture_bytes_ = 0;
    std::unordered_map<TextKey, TextTexture, TextKeyHash> lines_;
    long frame_ = 0;
    double pixel_scale_ = 1;  // display pixels per canvas unit, for text
};

}  // namespace sdl
