#pragma once
#include <SDL_rect.h>

struct SDL_Surface;

namespace sdl {

// White faded over `area` of a 32-bit surface with no alpha channel, at
// `alpha` of 255, giving the pixels SDL's own blit gives: a flash over the
// whole window then costs one pass the compiler can vectorise, not SDL's
// pixel-by-pixel blend. False, touching nothing, for a surface it cannot do.
bool blend_white(SDL_Surface* surface, const SDL_Rect& area, int alpha);

}  // namespace sdl
