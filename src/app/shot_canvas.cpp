/*
 * Draws frames to memory and saves them as PNG files, apart from the window. The first save()
 * builds a surface, a software renderer on it and a canvas on that, and later calls reuse all
 * three.
 */
#include "app/shot_canvas.h"

#include <SDL.h>

#include <cmath>

#include "sdl/canvas.h"

namespace app {

bool make_offscreen(rt::CanvasSize canvas, double scale, SDL_Surface*& surface,
                    SDL_Renderer*& renderer) {
    // Rounded to the nearest pixel: a width of 375 at scale 1.5 is 562.5 and becomes 563.
    surface = SDL_CreateRGBSurfaceWithFormat(0, int(std::lround(canvas.width * scale)),
                                             int(std::lround(canvas.height * scale)), 32,
                                             SDL_PIXELFORMAT_ARGB8888);
    renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) return false;
    // At scale 1 canvas units and pixels are the same, so no logical size is needed.
    if (scale != 1) SDL_RenderSetLogicalSize(renderer, int(canvas.width), int(canvas.height));
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    return true;
}

ShotCanvas::ShotCanvas(const sdl::AssetFiles& files, sdl::FontSet& fonts, rt::CanvasSize canvas,
                       double scale)
    : files_(files), fonts_(fonts), canvas_size_(canvas), scale_(scale) {}

// The canvas draws through the renderer and the renderer onto the surface, so they go in that
// order.
ShotCanvas::~ShotCanvas() {
    canvas_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

bool ShotCanvas::save(const rt::DrawList& list, double overlay_width, double overlay_height,
                      const std::string& path, std::string& error) {
    if (!canvas_) {
        if (!make_offscreen(canvas_size_, scale_, surface_, renderer_)) {
            error = SDL_GetError();
            return false;
        }
        canvas_ = std::make_unique<sdl::Canvas>(renderer_, files_, fonts_, canvas_size_);
    }
    canvas_->render(list, overlay_width, overlay_height);
    return canvas_->save_png(path, error);
}

}  // namespace app
