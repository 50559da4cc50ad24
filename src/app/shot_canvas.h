#pragma once
#include <memory>
#include <string>

#include "runtime/draw_list.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace sdl {
class AssetFiles;
class Canvas;
class FontSet;
}  // namespace sdl

namespace app {

// Where a script's `shot` is drawn in a window: off screen, at the size the
// run was opened at, as a headless run draws it. The window's own pixels
// take the window's shape, which the player may change at any moment.
class ShotCanvas {
  public:
    ShotCanvas(const sdl::AssetFiles& files, sdl::FontSet& fonts, rt::CanvasSize canvas,
               double scale);
    ~ShotCanvas();
    ShotCanvas(const ShotCanvas&) = delete;
    ShotCanvas& operator=(const ShotCanvas&) = delete;

    // Draws the frame and saves it as a PNG; false with a message on failure.
    bool save(const rt::DrawList& list, double overlay_width, double overlay_height,
              const std::string& path, std::string& error);

  private:
    const sdl::AssetFiles& files_;
    sdl::FontSet& fonts_;
    rt::CanvasSize canvas_size_;
    double scale_;
    // Made at the first shot: a run without one pays nothing.
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<sdl::Canvas> canvas_;
};

// A software renderer on a surface of `canvas` times `scale` pixels, drawing
// in canvas units; false with SDL's reason left in SDL_GetError().
bool make_offscreen(rt::CanvasSize canvas, double scale, SDL_Surface*& surface,
                    SDL_Renderer*& renderer);

}  // namespace app
