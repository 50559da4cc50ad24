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
// The same rectangle blended at its own alpha onto `target` with its corner
// at `at` (within the target), giving exactly what SDL's blit of the
// stretched picture gives, in one pass and four pixels at a time. False,
// touching nothing, where SDL would blend by another rule (a target whose
// colours lie otherwise, a processor without that blitter).
bool stretch_blend(const SDL_Surface* picture, const SDL_Rect& part, int w, int h,
                   const SDL_Rect& out, SDL_Surface* target, SDL_Point at);

}  // namespace sdl
