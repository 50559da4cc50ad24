#include "sdl/linear_stretch.h"

#include <SDL_cpuinfo.h>
#include <SDL_surface.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__))
#include <emmintrin.h>
#define QUEHARIA_SDL_X86_RULES 1
#endif

namespace sdl {

#if QUEHARIA_SDL_X86_RULES

namespace {

// SDL's rule, in its own fixed point: 16 bits of fraction for positions,
// 7 for the weights; the first pixel's centre is matched to pixman's.
constexpr int precision = 7;
constexpr int frac_one = 1 << precision;

struct Steps {
    int start = 0, step = 0, left_pad = 0, right_pad = 0;
};

Steps steps(int src, int dst) {
    Steps s;
    s.step = int((std::uint32_t(src) << 16) / std::uint32_t(dst));
    const std::int64_t half = std::int64_t(s.step) * 0x8000;
    s.start = int((half + 0x8000) >> 16) - 0x8000;
    int sum = s.start;
    for (int i = 0; i < dst; ++i, sum += s.step) {
        if (sum < 0)
            ++s.left_pad;
        else if (int(std::uint32_t(sum) >> 16) > src - 2)
            ++s.right_pad;
    }
    return s;
}

// Eight words, for the tables: a vector of __m128i itself would drop its alignment.
struct alignas(16) Lanes {
    std::int16_t v[8];
};
__m128i load(const Lanes& l) {
    return _mm_load_si128(reinterpret_cast<const __m128i*>(l.v));
}
void store(Lanes& l, __m128i v) {
    _mm_store_si128(reinterpret_cast<__m128i*>(l.v), v);
}

int index_of(int fp) {
    return int(std::uint32_t(fp) >> 16);
}
int frac_of(int fp) {
    return int(std::uint32_t(fp >> (16 - precision)) & (frac_one - 1));
}

// SDL's blend of a picture at its own alpha on x86.
namespace blend_rule {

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

}  // namespace blend_rule

// The stretch, handing each four pixels of each row (and the last few one at
// a time) to what is done with them; four pixels that fall between clear
// source pixels only are not handed on: blended, they would leave the target
// as it is.
template <class Four, class One>
bool stretch(const SDL_Surface* picture, const SDL_Rect& part, int w, int h, const SDL_Rect& out,
             Four four, One single) {
    if (!picture || picture->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(picture) ||
        !SDL_HasSSE2())
        return false;
    if (part.w < 2 || part.h < 2 || w <= 0 || h <= 0 || part.x < 0 || part.y < 0 ||
        part.x + part.w > picture->w || part.y + part.h > picture->h || part.w > 0xffff ||
        part.h > 0xffff || w > 0xffff || h > 0xffff)
        return false;
    if (out.x < 0 || out.y < 0 || out.w <= 0 || out.h <= 0 || out.x + out.w > w ||
        out.y + out.h > h)
        return false;

    // Each column of the output: the pair of source columns it falls between
    // and the weight of the second, as two words a channel for one multiply.
    const Steps across = steps(part.w, w);
    std::vector<int> column(size_t(out.w));
    std::vector<Lanes> weight(size_t(out.w));
    int lowest = part.w, highest = 0;
    for (int c = 0; c < out.w; ++c) {
        const int x = out.x + c;
        int k = 0, f = 0;
        if (x < across.left_pad) {
            k = 0, f = 0;
        } else if (x >= w - across.right_pad) {
            k = part.w - 2, f = frac_one;
        } else {
            const int fp = across.start + across.step * x;
            k = index_of(fp), f = frac_of(fp);
        }
        column[size_t(c)] = k;
        const short a = short(frac_one - f), b = short(f);
        store(weight[size_t(c)], _mm_set_epi16(b, a, b, a, b, a, b, a));
        lowest = std::min(lowest, k);
        highest = std::max(highest, k);
    }

    const Steps down = steps(part.h, h);
    const __m128i zero = _mm_setzero_si128();
    // Per output row, each source column's pair, already weighted down the rows.
    std::vector<Lanes> pairs(size_t(highest - lowest + 1));
    std::vector<unsigned char> clear(pairs.size());
    std::vector<const Lanes*> pair_of(size_t(out.w));
    std::vector<const unsigned char*> clear_of(size_t(out.w));
    for (int c = 0; c < out.w; ++c) {
        pair_of[size_t(c)] = &pairs[size_t(column[size_t(c)] - lowest)];
        clear_of[size_t(c)] = &clear[size_t(column[size_t(c)] - lowest)];
    }
    const auto* base = static_cast<const std::uint8_t*>(picture->pixels);
    for (int r = 0; r < out.h; ++r) {
        const int y = out.y + r;
        const bool padded = y < down.left_pad || y > h - 1 - down.right_pad;
        const int fp = down.start + down.step * y;
        const int row0 = padded ? (y < down.left_pad ? 0 : part.h - 1) : index_of(fp);
        const int f0 = padded ? 0 : frac_of(fp);
        const int row1 = padded ? row0 : row0 + 1;
        const __m128i w0 = _mm_set1_epi16(short(frac_one - f0)), w1 = _mm_set1_epi16(short(f0));
        const auto* p0 =
            reinterpret_cast<const std::uint32_t*>(base + (part.y + row0) * picture->pitch) +
            part.x;
        const auto* p1 =
            reinterpret_cast<const std::uint32_t*>(base + (part.y + row1) * picture->pitch) +
            part.x;
        for (int k = lowest; k <= highest; ++k) {
            const __m128i a =
                _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p0 + k)), zero);
            const __m128i b =
                _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p1 + k)), zero);
            const __m128i v = _mm_add_epi16(_mm_mullo_epi16(a, w0), _mm_mullo_epi16(b, w1));
            store(pairs[size_t(k - lowest)], _mm_unpackhi_epi16(_mm_unpacklo_epi64(v, v), v));
            clear[size_t(k - lowest)] = ((p0[k] | p0[k + 1] | p1[k] | p1[k + 1]) >> 24) == 0;
        }
        auto one = [&](int c) {
            const __m128i sum = _mm_madd_epi16(load(*pair_of[size_t(c)]), load(weight[size_t(c)]));
            return _mm_srli_epi32(sum, precision * 2);
        };
        int c = 0;
        for (; c + 4 <= out.w; c += 4) {
            if (*clear_of[size_t(c)] && *clear_of[size_t(c) + 1] && *clear_of[size_t(c) + 2] &&
                *clear_of[size_t(c) + 3])
                continue;
            const __m128i lo = _mm_packs_epi32(one(c), one(c + 1));
            const __m128i hi = _mm_packs_epi32(one(c + 2), one(c + 3));
            four(r, c, _mm_packus_epi16(lo, hi), lo, hi);
        }
        for (; c < out.w; ++c) {
            const __m128i v = _mm_packs_epi32(one(c), one(c));
            single(r, c, std::uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(v, v))));
        }
    }
    return true;
}

}  // namespace

bool stretch_blend(const SDL_Surface* picture, const SDL_Rect& part, int w, int h,
                   const SDL_Rect& out, SDL_Surface* target, SDL_Point at) {
    // SDL blends by this rule onto a target whose colours lie as the picture's.
    if (!target || SDL_MUSTLOCK(target) || !SDL_HasMMX() || target->format->BytesPerPixel != 4 ||
        target->format->Rmask != 0xff0000u || target->format->Gmask != 0xff00u ||
        target->format->Bmask != 0xffu || at.x < 0 || at.y < 0 || at.x + out.w > target->w ||
        at.y + out.h > target->h)
        return false;
    auto row = [&](int r) {
        return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target->pixels) +
                                                (at.y + r) * target->pitch) +
               at.x;
    };
    return stretch(
        picture, part, w, h, out,
        [&](int r, int c, __m128i px, __m128i lo, __m128i hi) {
            blend_rule::four(px, lo, hi, row(r) + c);
        },
        [&](int r, int c, std::uint32_t px) { row(r)[c] = blend_rule::one(px, row(r)[c]); });
}

#else

bool stretch_blend(const SDL_Surface*, const SDL_Rect&, int, int, const SDL_Rect&, SDL_Surface*,
                   SDL_Point) {
    return false;
}

#endif

}  // namespace sdl
