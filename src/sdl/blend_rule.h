#pragma once
// SDL's rule for blending a picture at its own alpha on x86, by hand, for
// the canvas's own blends; only where SDL blends by it.
#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__))
#include <emmintrin.h>

#include <cstdint>
#define QUEHARIA_SDL_BLEND_RULE 1

namespace sdl::blend_rule {

// One pixel: each channel is (source * alpha >> 8) + (target * (255 - alpha)
// >> 8), the fourth byte with 255 for the source's weight; a clear pixel
// leaves the target, an opaque one replaces it.
inline std::uint32_t one(std::uint32_t s, std::uint32_t d) {
    const std::uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t sc = (s >> shift) & 0xff, dc = (d >> shift) & 0xff;
        const std::uint32_t sw = shift == 24 ? 255 : a;
        out |= (((sc * sw) >> 8) + ((dc * (255 - a)) >> 8)) << shift;
    }
    return out;
}

// Two pixels, widened to sixteen bits a channel.
inline __m128i two(__m128i s, __m128i d) {
    __m128i a = _mm_shufflelo_epi16(s, 0xff);  // each pixel's alpha in its four lanes
    a = _mm_shufflehi_epi16(a, 0xff);
    const __m128i fourth = _mm_set_epi16(0xff, 0, 0, 0, 0xff, 0, 0, 0);
    const __m128i src_weight = _mm_or_si128(a, fourth);
    const __m128i dst_weight = _mm_xor_si128(a, _mm_set1_epi16(0xff));
    const __m128i sp = _mm_srli_epi16(_mm_mullo_epi16(s, src_weight), 8);
    const __m128i dp = _mm_srli_epi16(_mm_mullo_epi16(d, dst_weight), 8);
    return _mm_add_epi16(sp, dp);
}

// Four pixels `s` onto the four at `dst`; `lo` and `hi` are `s` widened, when
// the caller has them so.
inline void four(__m128i s, __m128i lo, __m128i hi, std::uint32_t* dst) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i a = _mm_srli_epi32(s, 24);
    const __m128i clear = _mm_cmpeq_epi32(a, zero);
    if (_mm_movemask_epi8(clear) == 0xffff) return;  // nothing to see here
    auto* at = reinterpret_cast<__m128i*>(dst);
    const __m128i d = _mm_loadu_si128(at);
    const __m128i opaque = _mm_cmpeq_epi32(a, _mm_set1_epi32(0xff));
    const __m128i out =
        _mm_packus_epi16(two(lo, _mm_unpacklo_epi8(d, zero)), two(hi, _mm_unpackhi_epi8(d, zero)));
    _mm_storeu_si128(at,
                     _mm_or_si128(_mm_andnot_si128(_mm_or_si128(clear, opaque), out),
                                  _mm_or_si128(_mm_and_si128(clear, d), _mm_and_si128(opaque, s))));
}

}  // namespace sdl::blend_rule

#endif
