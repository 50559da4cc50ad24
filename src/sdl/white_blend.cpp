#include "sdl/white_blend.h"

#include <SDL_surface.h>

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace sdl {

bool blend_white(SDL_Surface* s, const SDL_Rect& area, int alpha) {
    if (!s || s->format->BytesPerPixel != 4 || s->format->Amask != 0 || alpha <= 0 ||
        alpha >= 255 || SDL_MUSTLOCK(s))
        return false;
    SDL_Rect r;
    const SDL_Rect all{0, 0, s->w, s->h};
    if (!SDL_IntersectRect(&area, &all, &r)) return true;
    // Each byte d becomes d + (255 - d) * alpha / 256, rounded down, as SDL
    // blends an opaque colour at a whole-picture alpha; the fourth byte is
    // unused by the format and is left as SDL leaves it, full. Sixteen bytes
    // at a time in vectors both compilers know on every target.
    using Bytes = std::uint8_t __attribute__((vector_size(16)));
    using Wide = std::uint16_t __attribute__((vector_size(32)));
    const Bytes full = {0, 0, 0, 0xff, 0, 0, 0, 0xff, 0, 0, 0, 0xff, 0, 0, 0, 0xff};
    const std::uint16_t a = std::uint16_t(alpha);
    const int bytes = r.w * 4;
    for (int y = r.y; y < r.y + r.h; ++y) {
        auto* px = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + r.x * 4;
        int i = 0;
#if defined(__SSE2__)
        // The same, with (255 - d) in the high byte of each lane, so that one
        // high-half multiply is the product and the shift.
        const __m128i zero = _mm_setzero_si128(), weight = _mm_set1_epi16(short(a));
        const __m128i ones = _mm_set1_epi8(char(0xff)), fourth = _mm_set1_epi32(int(0xff000000u));
        for (; i + 16 <= bytes; i += 16) {
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px + i));
            const __m128i up = _mm_xor_si128(d, ones);
            const __m128i lo = _mm_mulhi_epu16(_mm_unpacklo_epi8(zero, up), weight);
            const __m128i hi = _mm_mulhi_epu16(_mm_unpackhi_epi8(zero, up), weight);
            const __m128i out = _mm_or_si128(_mm_add_epi8(d, _mm_packus_epi16(lo, hi)), fourth);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(px + i), out);
        }
#endif
        for (; i + 16 <= bytes; i += 16) {
            Bytes d;
            std::memcpy(&d, px + i, sizeof d);
            Wide w = __builtin_convertvector(d, Wide);
            w += ((std::uint16_t(255) - w) * a) >> 8;
            const Bytes out = __builtin_convertvector(w, Bytes) | full;
            std::memcpy(px + i, &out, sizeof out);
        }
        for (; i < bytes; ++i) {
            const unsigned d = px[i];
            px[i] = (i & 3) == 3 ? 0xff : std::uint8_t(d + (((255 - d) * unsigned(a)) >> 8));
        }
    }
    return true;
}

}  // namespace sdl
