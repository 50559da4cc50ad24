/*
 * Blends ARGB pictures onto 32-bit surfaces with SSE2, giving the same bytes whether a pixel goes
 * through the vector path or the scalar one. blend_picture() checks both surfaces, clips the
 * rectangle, then hands each row to blend_row(), which takes four pixels at a time and finishes
 * the remainder singly. A false result means nothing was drawn, so the caller can draw another
 * way. On builds without x86 SSE2 both public functions just return false.
 */
#include "sdl/alpha_blend.h"

#include <SDL_cpuinfo.h>
#include <SDL_surface.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__))
#include <emmintrin.h>
#define QUEHARIA_SDL_MMX_RULE 1
#endif

namespace sdl {

#if QUEHARIA_SDL_MMX_RULE

namespace {

// One pixel by the rule of SDL's blitter for x86: each channel is
// (source * alpha >> 8) + (target * (255 - alpha) >> 8), the fourth byte with
// 255 for the source's weight; a clear pixel leaves the target, an opaque one
// replaces it.
std::uint32_t blend_one(std::uint32_t s, std::uint32_t d) {
    const std::uint32_t a = s >> 24;
    if (a == 0) return d;
    // The formula would darken an opaque pixel: 255 * 255 >> 8 is 254.
    if (a == 255) return s;
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t sc = (s >> shift) & 0xff, dc = (d >> shift) & 0xff;
        const std::uint32_t sw = shift == 24 ? 255 : a;
        // Each product is cut down separately before adding, and blend_two() must do the same.
        // With both channels 255 and alpha 128 this gives 127 + 126 = 253, where shifting the sum
        // once would give 254.
        out |= (((sc * sw) >> 8) + ((dc * (255 - a)) >> 8)) << shift;
    }
    return out;
}

// Two pixels, widened to sixteen bits a channel.
__m128i blend_two(__m128i s, __m128i d) {
    // Each pixel's alpha in its four lanes.
    __m128i a = _mm_shufflelo_epi16(s, 0xff);
    a = _mm_shufflehi_epi16(a, 0xff);
    const __m128i fourth = _mm_set_epi16(0xff, 0, 0, 0, 0xff, 0, 0, 0);
    // Alpha is at most 255, so the OR turns the fourth lane's weight into exactly 255 and leaves
    // the colours' weights alone.
    const __m128i src_weight = _mm_or_si128(a, fourth);
    // For values from 0 to 255, XOR with 0xff equals 255 - alpha.
    const __m128i dst_weight = _mm_xor_si128(a, _mm_set1_epi16(0xff));
    // The largest product, 255 * 255 = 65025, fits sixteen unsigned bits, so the low half is the
    // whole product and the shift must be a logical one.
    const __m128i sp = _mm_srli_epi16(_mm_mullo_epi16(s, src_weight), 8);
    const __m128i dp = _mm_srli_epi16(_mm_mullo_epi16(d, dst_weight), 8);
    return _mm_add_epi16(sp, dp);
}

void blend_row(const std::uint32_t* src, std::uint32_t* dst, int n) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i ff = _mm_set1_epi32(0xff);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i a = _mm_srli_epi32(s, 24);
        const __m128i clear = _mm_cmpeq_epi32(a, zero);
        if (_mm_movemask_epi8(clear) == 0xffff) continue;  // nothing to see here
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i opaque = _mm_cmpeq_epi32(a, ff);
        const __m128i lo = blend_two(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
        const __m128i hi = blend_two(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
        __m128i out = _mm_packus_epi16(lo, hi);
        // The blended value is kept only for partly clear pixels; clear ones take the target and
        // opaque ones the source, as the early returns of blend_one() do.
        out = _mm_or_si128(_mm_andnot_si128(_mm_or_si128(clear, opaque), out),
                           _mm_or_si128(_mm_and_si128(clear, d), _mm_and_si128(opaque, s)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
    }
    // The last one to three pixels, or the whole of a row narrower than four.
    for (; i < n; ++i) dst[i] = blend_one(src[i], dst[i]);
}

}  // namespace

bool blends_pictures(const SDL_Surface* target) {
    if (!target || SDL_MUSTLOCK(target) || !SDL_HasMMX()) return false;
    const SDL_PixelFormat* f = target->format;
    // The colour channels must sit where ARGB8888 has them, since the blend pairs source and
    // target bytes by position.
    return f->BytesPerPixel == 4 && f->Rmask == 0xff0000u && f->Gmask == 0xff00u &&
           f->Bmask == 0xffu;
}

bool blend_picture(const SDL_Surface* picture, const SDL_Rect& from, SDL_Surface* target,
                   SDL_Point to, const SDL_Rect& clip) {
    if (!picture || picture->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(picture) ||
        !blends_pictures(target))
        return false;
    // Where the part of the picture lands, within the clip and the target.
    const SDL_Rect all{0, 0, target->w, target->h};
    SDL_Rect area{to.x, to.y, from.w, from.h}, in;
    // No overlap counts as done, so this returns true. The second call writes the final rectangle
    // back into area.
    if (!SDL_IntersectRect(&area, &clip, &in) || !SDL_IntersectRect(&in, &all, &area)) return true;
    // What clipping cut off at the left or top is skipped in the picture too: with to.x -10,
    // from.x 5 and area.x 0, sx is 15.
    const int sx = from.x + (area.x - to.x), sy = from.y + (area.y - to.y);
    // The row loop does no bounds checks, so the part to read must lie wholly within the picture.
    if (sx < 0 || sy < 0 || sx + area.w > picture->w || sy + area.h > picture->h) return false;
    for (int y = 0; y < area.h; ++y) {
        // The pitch counts bytes and may exceed the row's pixels, so the row is found on a byte
        // pointer and sx is added after the cast.
        const auto* src =
            reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(picture->pixels) + (sy + y) * picture->pitch) +
            sx;
        auto* dst = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target->pixels) +
                                                     (area.y + y) * target->pitch) +
                    area.x;
        blend_row(src, dst, area.w);
    }
    return true;
}

#else

bool blends_pictures(const SDL_Surface*) {
    return false;
}

bool blend_picture(const SDL_Surface*, const SDL_Rect&, SDL_Surface*, SDL_Point, const SDL_Rect&) {
    return false;
}

#endif

}  // namespace sdl
