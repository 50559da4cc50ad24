#pragma once
#include <SDL_rect.h>

struct SDL_Surface;

namespace sdl {

// An ARGB8888 picture's `from` blended at its own alpha onto `target` at
// `to` (clipped to `clip` and to the target), giving exactly the pixels that
// SDL's blit of it gives on this machine, four pixels at a time instead of
// one. False, touching nothing, where SDL would blend by another rule (a
// target whose colours lie otherwise, a processor without that blitter).
bool blend_picture(const SDL_Surface* picture, const SDL_Rect& from, SDL_Surface* target,
                   SDL_Point to, const SDL_Rect& clip);
// Whether blend_picture can blend onto `target`.
bool blends_pictures(const SDL_Surface* target);

}  // namespace sdl
