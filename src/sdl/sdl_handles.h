#pragma once
#include <SDL_render.h>
#include <SDL_surface.h>

#include <memory>

typedef struct _TTF_Font TTF_Font;

namespace sdl {

// SDL's handles, each freed by its own call when its owner goes.
struct SdlFree {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    void operator()(TTF_Font* f) const;
};
using TexturePtr = std::unique_ptr<SDL_Texture, SdlFree>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SdlFree>;
using FontPtr = std::unique_ptr<TTF_Font, SdlFree>;

}  // namespace sdl
