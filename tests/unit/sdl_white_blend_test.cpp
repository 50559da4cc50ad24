// White faded over a window's pixels by hand gives exactly what SDL's own
// blend of a white picture at that alpha gives, for every channel value.
#include "sdl/white_blend.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

// Not a whole number of vectors wide: the last pixels take the plain path.
constexpr int width = 259;

// Holds the same pixels twice, once for blend_white and once for SDL's blit, plus the white
// picture that SDL blends. If any surface cannot be made the constructor returns before filling
// them, so a test asserts the pointers it needs before touching pixels.
struct Surfaces {
    SDL_Surface* ours = nullptr;
    SDL_Surface* sdls = nullptr;
    SDL_Surface* white = nullptr;
    explicit Surfaces(Uint32 format) {
        ours = SDL_CreateRGBSurfaceWithFormat(0, width, 3, 32, format);
        sdls = SDL_CreateRGBSurfaceWithFormat(0, width, 3, 32, format);
        white = SDL_CreateRGBSurfaceWithFormat(0, width, 3, 32, format);
        if (!ours || !sdls || !white) return;
        // Every value in every channel, in three mixes of the others.
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < width; ++x) {
                // Over the first 256 columns v runs up from 0 to 255 and w runs down. At x = 256
                // both wrap and start again. u moves in steps of 7, which is odd, so modulo 256 it
                // too meets each value once: x = 40 in row 0 gives 280, stored as 24.
                const Uint8 v = Uint8(x), w = Uint8(255 - x), u = Uint8(x * 7 + y * 50);
                const Uint32 px = y == 0   ? SDL_MapRGB(ours->format, v, w, u)
                                  : y == 1 ? SDL_MapRGB(ours->format, u, v, w)
                                           : SDL_MapRGB(ours->format, w, u, v);
                // pitch is in bytes and may include padding after the 259 pixels, so the row
                // offset comes from pitch / 4 and not from width.
                static_cast<Uint32*>(ours->pixels)[y * ours->pitch / 4 + x] = px;
                static_cast<Uint32*>(sdls->pixels)[y * sdls->pitch / 4 + x] = px;
            }
        SDL_FillRect(white, nullptr, SDL_MapRGB(white->format, 255, 255, 255));
    }
    // SDL_FreeSurface ignores null, so this also suits a constructor that gave up half-way.
    ~Surfaces() {
        SDL_FreeSurface(ours);
        SDL_FreeSurface(sdls);
        SDL_FreeSurface(white);
    }
    // Both tested formats leave the top byte unused, so it is masked off and cannot make two equal
    // colours differ.
    Uint32 rgb(SDL_Surface* s, int x, int y) const {
        return static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x] & 0xffffffu;
    }
};

TEST(WhiteBlend, GivesSdlsOwnPixelsAtEveryAlpha) {
    for (Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_BGR888}) {
        for (int alpha : {1, 2, 3, 64, 100, 127, 128, 129, 200, 253, 254}) {
            Surfaces s(format);
            ASSERT_TRUE(s.ours && s.sdls && s.white) << SDL_GetError();
            // SDL takes blend mode and alpha from the source surface, so both are set on the white
            // one before the blit.
            SDL_SetSurfaceBlendMode(s.white, SDL_BLENDMODE_BLEND);
            SDL_SetSurfaceAlphaMod(s.white, Uint8(alpha));
            ASSERT_EQ(SDL_BlitSurface(s.white, nullptr, s.sdls, nullptr), 0) << SDL_GetError();
            ASSERT_TRUE(sdl::blend_white(s.ours, {0, 0, width, 3}, alpha));
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < width; ++x)
                    ASSERT_EQ(s.rgb(s.ours, x, y), s.rgb(s.sdls, x, y))
                        << "alpha " << alpha << " at " << x << "," << y << " in "
                        << SDL_GetPixelFormatName(format);
        }
    }
}

TEST(WhiteBlend, StaysInItsAreaAndRefusesWhatItCannotDo) {
    Surfaces s(SDL_PIXELFORMAT_RGB888);
    ASSERT_TRUE(s.ours) << SDL_GetError();
    ASSERT_TRUE(sdl::blend_white(s.ours, {10, 1, 20, 1}, 128));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < width; ++x) {
            // The area {10, 1, 20, 1} is columns 10 to 29 of row 1. The comparison works both
            // ways: a pixel inside must have changed, and one outside must still equal the
            // untouched copy in sdls.
            const bool in = y == 1 && x >= 10 && x < 30;
            EXPECT_EQ(s.rgb(s.ours, x, y) == s.rgb(s.sdls, x, y), !in) << x << "," << y;
        }
    // Off the surface altogether: nothing to do, and nothing done.
    EXPECT_TRUE(sdl::blend_white(s.sdls, {300, 5, 20, 20}, 128));
    SDL_Surface* with_alpha = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(with_alpha, nullptr);
    EXPECT_FALSE(sdl::blend_white(with_alpha, {0, 0, 4, 4}, 128));
    SDL_FreeSurface(with_alpha);
    // Alpha 0 and 255 are refused, not treated as "nothing" and "all white", so a caller has to
    // handle both ends itself.
    for (int alpha : {0, 255}) EXPECT_FALSE(sdl::blend_white(s.ours, {0, 0, 4, 4}, alpha));
}

}  // namespace
