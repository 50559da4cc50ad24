#pragma once
#include <SDL_rect.h>

#include <cstdint>

struct SDL_Surface;

namespace sdl {

// The rectangle `out` of `part` of an ARGB8888 picture stretched linearly to
// `w` x `h`, written to `pixels` (a row every `pitch` bytes, `out`'s corner
// first): exactly the pixels SDL_SoftStretchLinear gives for that rectangle
// of the whole stretched picture on this machine, without the rest. False,
// writing nothing, where SDL stretches by another rule or the sizes are not
// ones it would stretch.
bool stretch_linear(const SDL_Surface* picture, const SDL_Rect& part, int w, int h,
                    const SDL_Rect& out, std::uint32_t* pixels, int pitch);

}  // namespace sdl
