#pragma once
#include <SDL_rect.h>

struct SDL_Surface;

namespace sdl {

// The rectangle `out` of `part` of an ARGB8888 picture stretched linearly to
// `w` x `h`, blended at its own alpha onto `target` with its corner at `at`
// (within the target): exactly the pixels that SDL_SoftStretchLinear of the
// whole and then SDL's blit of that rectangle give on this machine, in one
// pass, four pixels at a time, without the rest and without a buffer. False,
// touching nothing, where SDL would stretch or blend by another rule (a
// processor without those routines, a target whose colours lie otherwise) or
// the sizes are not ones it would stretch.
bool stretch_blend(const SDL_Surface* picture, const SDL_Rect& part, int w, int h,
                   const SDL_Rect& out, SDL_Surface* target, SDL_Point at);

}  // namespace sdl
