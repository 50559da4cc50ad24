#pragma once
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>

#include "runtime/draw_list.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace rt {
class PictureCatalog;
struct Picture;
}  // namespace rt

namespace sdl {

class FontSet;

// Carries out a frame's draw list on an SDL renderer: a window's or an
// off-screen surface's. Pictures load when first drawn and stay while they fit
// the picture budget, the least recently drawn going first; rendered text
// lines are kept while they are drawn every frame.
class Canvas {
  public:
    // A level strip takes 5.5 MB as a texture, all hundred of them over 500 MB:
    // a long game would otherwise end up holding every level it has shown. The
    // budget holds the screens' own pictures and two strips.
    static constexpr size_t picture_budget = size_t(24) << 20;

    Canvas(SDL_Renderer* renderer, std::string assets_dir, FontSet& fonts);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    void render(const rt::DrawList& list, double overlay_width, double overlay_height);
    // Saves what the renderer holds as a PNG; false with a message on failure.
    bool save_png(const std::string& path, std::string& error);
    // Bytes of the picture textures held now.
    size_t picture_bytes() const { return picture_bytes_; }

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
        SDL_Texture* texture = nullptr;  // null: the file did not load, and is not tried again
        size_t bytes = 0;
        long last_used = 0;
    };

    SDL_Texture* texture_for(const std::string& file);
    // Lets the least recently drawn pictures go until `incoming` more bytes fit.
    void release_pictures(size_t incoming);
    void draw_picture(const rt::DrawPicture& d, double sx, double sy);
    void draw_text(const rt::DrawText& d, double sx, double sy);
    const TextTexture& line_texture(rt::Font font, rt::Color color, const std::string& line);

    SDL_Renderer* renderer_;
    std::string assets_dir_;
    FontSet& fonts_;
    std::map<std::string, PictureTexture> textures_;
    size_t picture_bytes_ = 0;
    std::set<std::string> opaque_;
    std::unordered_map<TextKey, TextTexture, TextKeyHash> lines_;
    long frame_ = 0;
    double pixel_scale_ = 1;  // display pixels per canvas unit, for text
};

}  // namespace sdl
