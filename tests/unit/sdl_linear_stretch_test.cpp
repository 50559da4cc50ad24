// A picture stretched and blended onto the window's pixels by hand in one
// pass gives exactly what SDL's linear stretch and then SDL's blit give:
// opaque, whole or any rectangle of it, growing or shrinking, for a table of
// sizes like those a zooming stamp passes through; and every alpha over every
// channel value, clear and opaque pixels, rows that are no whole number of
// vectors.
#include "sdl/linear_stretch.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

SDL_Surface* random_picture(int w, int h, std::uint32_t seed) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    std::uint32_t x = seed;
    for (int y = 0; y < h; ++y)
        for (int i = 0; i < w; ++i) {
            x = x * 1664525u + 1013904223u;
            // Full and clear alpha as well as every other.
            std::uint32_t px = x;
            if ((i + y) % 7 == 0) px |= 0xff000000u;
            if ((i + y) % 11 == 0) px &= 0x00ffffffu;
            static_cast<std::uint32_t*>(s->pixels)[y * s->pitch / 4 + i] = px;
        }
    return s;
}

TEST(LinearStretch, GivesSdlsOwnPixels) {
    struct Case {
        SDL_Rect part;
        int w, h;
    };
    const Case cases[] = {
        {{0, 0, 300, 200}, 300, 200},    // one to one
        {{0, 0, 300, 200}, 600, 400},    // twice
        {{10, 5, 46, 21}, 613, 282},     // a band of a stamp at thirteen times
        {{100, 50, 47, 80}, 600, 1024},  // all of the canvas
        {{0, 0, 300, 200}, 451, 301},    // one and a half, give or take
        {{0, 0, 300, 200}, 150, 99},     // shrinking
        {{3, 4, 2, 2}, 37, 29},          // the least it stretches
        {{0, 0, 300, 200}, 7, 3},        // far smaller
    };
    SDL_Surface* picture = random_picture(300, 200, 12345);
    ASSERT_TRUE(picture) << SDL_GetError();
    if (!SDL_HasSSE2() || !SDL_HasMMX()) GTEST_SKIP() << "SDL draws by another rule here";
    // Opaque, so that blending it is copying it: what lands is the stretch.
    for (int y = 0; y < 200; ++y)
        for (int i = 0; i < 300; ++i)
            static_cast<std::uint32_t*>(picture->pixels)[y * picture->pitch / 4 + i] |= 0xff000000u;
    for (const Case& c : cases) {
        SDL_Surface* sdls =
            SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_TRUE(sdls);
        SDL_Rect part = c.part;
        ASSERT_EQ(SDL_SoftStretchLinear(picture, &part, sdls, nullptr), 0) << SDL_GetError();
        const SDL_Rect outs[] = {{0, 0, c.w, c.h},
                                 {c.w / 3, c.h / 4, std::max(1, c.w / 2), std::max(1, c.h / 2)},
                                 {c.w - 1, c.h - 1, 1, 1},
                                 {0, c.h / 2, c.w, 1}};
        for (const SDL_Rect& out : outs) {
            SDL_Surface* ours =
                SDL_CreateRGBSurfaceWithFormat(0, out.w, out.h, 32, SDL_PIXELFORMAT_ARGB8888);
            ASSERT_TRUE(ours);
            SDL_FillRect(ours, nullptr, 0xdeadbeef);
            ASSERT_TRUE(sdl::stretch_blend(picture, c.part, c.w, c.h, out, ours, {0, 0}))
                << c.w << "x" << c.h;
            size_t differ = 0;
            for (int y = 0; y < out.h; ++y)
                for (int x = 0; x < out.w; ++x)
                    differ +=
                        static_cast<const std::uint32_t*>(ours->pixels)[y * ours->pitch / 4 + x] !=
                        static_cast<const std::uint32_t*>(
                            sdls->pixels)[(out.y + y) * sdls->pitch / 4 + out.x + x];
            EXPECT_EQ(differ, 0u) << "to " << c.w << "x" << c.h << ", rectangle at " << out.x << ","
                                  << out.y << " " << out.w << "x" << out.h;
            SDL_FreeSurface(ours);
        }
        SDL_FreeSurface(sdls);
    }
    SDL_FreeSurface(picture);
}

TEST(LinearStretch, BlendedInOnePassGivesSdlsStretchThenSdlsBlit) {
    struct Case {
        SDL_Rect part;
        int w, h;
        SDL_Rect out;
        SDL_Point at;
    };
    // A target 259 wide: no whole number of vectors.
    const Case cases[] = {
        {{0, 0, 259, 64}, 259, 64, {0, 0, 259, 64}, {0, 0}},       // one to one: the blend alone
        {{0, 0, 259, 64}, 259, 64, {13, 7, 201, 30}, {40, 21}},    // a part of it, moved
        {{10, 5, 46, 21}, 613, 282, {300, 100, 259, 64}, {0, 0}},  // a band at thirteen times
        {{0, 0, 259, 64}, 131, 33, {0, 0, 131, 33}, {128, 31}},    // shrunk, at the far corner
    };
    if (!SDL_HasSSE2() || !SDL_HasMMX()) GTEST_SKIP() << "SDL draws by another rule here";
    SDL_Surface* picture = random_picture(259, 64, 777);
    ASSERT_TRUE(picture);
    // Every alpha in every row, and runs of clear and of opaque pixels.
    for (int y = 0; y < 64; ++y)
        for (int i = 0; i < 259; ++i) {
            auto& px = static_cast<std::uint32_t*>(picture->pixels)[y * picture->pitch / 4 + i];
            const std::uint32_t a = i < 8 ? 0 : i < 16 ? 255 : std::uint32_t(i + y) & 0xff;
            px = (px & 0x00ffffffu) | (a << 24);
        }
    for (Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888})
        for (const Case& c : cases) {
            SDL_Surface* ours = random_picture(259, 64, 99);
            SDL_Surface* sdls = random_picture(259, 64, 99);
            SDL_Surface* o = SDL_ConvertSurfaceFormat(ours, format, 0);
            SDL_Surface* t = SDL_ConvertSurfaceFormat(sdls, format, 0);
            SDL_Surface* stretched =
                SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_ARGB8888);
            ASSERT_TRUE(o && t && stretched) << SDL_GetError();
            SDL_Rect part = c.part;
            ASSERT_EQ(SDL_SoftStretchLinear(picture, &part, stretched, nullptr), 0);
            SDL_SetSurfaceBlendMode(stretched, SDL_BLENDMODE_BLEND);
            SDL_Rect from = c.out, to{c.at.x, c.at.y, c.out.w, c.out.h};
            ASSERT_EQ(SDL_BlitSurface(stretched, &from, t, &to), 0) << SDL_GetError();
            ASSERT_TRUE(sdl::stretch_blend(picture, c.part, c.w, c.h, c.out, o, c.at));
            size_t differ = 0;
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 259; ++x)
                    differ += static_cast<const std::uint32_t*>(o->pixels)[y * o->pitch / 4 + x] !=
                              static_cast<const std::uint32_t*>(t->pixels)[y * t->pitch / 4 + x];
            EXPECT_EQ(differ, 0u) << c.w << "x" << c.h << " into "
                                  << SDL_GetPixelFormatName(format);
            for (SDL_Surface* s : {ours, sdls, o, t, stretched}) SDL_FreeSurface(s);
        }
    SDL_FreeSurface(picture);
}

TEST(LinearStretch, RefusesWhatSdlWouldNot) {
    SDL_Surface* picture = random_picture(8, 8, 1);
    ASSERT_TRUE(picture);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGB888);
    ASSERT_TRUE(target);
    // A part one pixel wide, a part beyond the picture, a rectangle beyond the stretch.
    EXPECT_FALSE(sdl::stretch_blend(picture, {0, 0, 1, 8}, 2, 2, {0, 0, 2, 2}, target, {0, 0}));
    EXPECT_FALSE(sdl::stretch_blend(picture, {4, 4, 8, 8}, 2, 2, {0, 0, 2, 2}, target, {0, 0}));
    EXPECT_FALSE(sdl::stretch_blend(picture, {0, 0, 8, 8}, 2, 2, {1, 1, 2, 2}, target, {0, 0}));
    SDL_FreeSurface(target);
    // Onto colours that lie otherwise, or beyond the target: nothing is touched.
    SDL_Surface* bgr = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_BGR888);
    ASSERT_TRUE(bgr);
    SDL_FillRect(bgr, nullptr, 0x123456);
    EXPECT_FALSE(sdl::stretch_blend(picture, {0, 0, 8, 8}, 8, 8, {0, 0, 8, 8}, bgr, {0, 0}));
    EXPECT_FALSE(sdl::stretch_blend(picture, {0, 0, 8, 8}, 8, 8, {0, 0, 8, 8}, picture, {1, 0}));
    EXPECT_EQ(static_cast<const std::uint32_t*>(bgr->pixels)[0], 0x123456u);
    SDL_FreeSurface(bgr);
    SDL_FreeSurface(picture);
}

}  // namespace
