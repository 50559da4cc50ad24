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
// off-screen surface's. Pictures load when first drawn; rendered text lines
// are kept while they are drawn every frame.
class Canvas {
  public:
    Canvas(SDL_Renderer* renderer, std::string assets_dir, FontSet& fonts);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    void render(const rt::DrawList& list, double overlay_width, double overlay_height);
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

    SDL_Texture* texture_for(const std::string& file);
    void draw_picture(const rt::DrawPicture& d, double sx, double sy);
    void draw_text(const rt::DrawText& d, double sx, double sy);
    const TextTexture& line_texture(rt::Font font, rt::Color color, const std::string& line);

    SDL_Renderer* renderer_;
    std::string assets_dir_;
    FontSet& fonts_;
    std::map<std::string, SDL_Texture*> textures_;
    std::set<std::string> opaque_;
    std::unordered_map<TextKey, TextTexture, TextKeyHash> lines_;
    long frame_ = 0;
    double pixel_scale_ = 1;  // display pixels per canvas unit, for text
};

}  // namespace sdl
