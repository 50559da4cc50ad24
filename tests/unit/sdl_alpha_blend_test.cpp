// A picture blended onto the window's pixels by hand gives exactly what
// SDL's own blit of it gives: every alpha over every channel value, clear and
// opaque pixels, rows that are no whole number of vectors, clipped and
// partly outside.
#include "sdl/alpha_blend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Not a whole number of vectors wide: the last pixels take the plain path.
constexpr int width = 259, height = 64;

// Makes a surface of repeatable noise: the same seed and format give the same pixels, so two
// targets can start out equal. Returns null if SDL cannot make it, which the callers assert on.
SDL_Surface* make(Uint32 format, std::uint32_t seed) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format);
    if (!s) return nullptr;
    std::uint32_t x = seed;
    for (int y = 0; y < height; ++y)
        for (int i = 0; i < width; ++i) {
            // Unsigned arithmetic wraps on overflow, which this generator relies on.
            x = x * 1664525u + 1013904223u;
            std::uint32_t px = x;
            // Every alpha in every row; a run of clear and of opaque pixels.
            const std::uint32_t a = (i < 8) ? 0 : (i < 16) ? 255 : std::uint32_t(i + y) & 0xff;
            px = (px & 0x00ffffffu) | (a << 24);
            // The pitch is in bytes and may be more than width * 4, so rows are stepped by pitch /
            // 4 pixels.
            static_cast<std::uint32_t*>(s->pixels)[y * s->pitch / 4 + i] = px;
        }
    return s;
}

// Copies row by row, leaving out padding bytes at the row ends, which have no defined content to
// compare.
std::vector<std::uint32_t> pixels(const SDL_Surface* s) {
    std::vector<std::uint32_t> out;
    for (int y = 0; y < s->h; ++y)
        for (int i = 0; i < s->w; ++i)
            out.push_back(static_cast<const std::uint32_t*>(s->pixels)[y * s->pitch / 4 + i]);
    return out;
}

TEST(AlphaBlend, GivesSdlsOwnPixels) {
    struct Case {
        const char* what;
        SDL_Rect from;
        SDL_Point to;
        SDL_Rect clip;
    };
    // In the left and top case 13 columns and 7 rows fall outside. In the right and bottom case
    // 100 + 200 passes the width of 259 and 30 + 50 the height of 64. In the last case picture and
    // clip do not meet, so both targets must stay as they were made.
    const Case cases[] = {
        {"whole", {0, 0, width, height}, {0, 0}, {0, 0, width, height}},
        {"a part, moved", {3, 5, 101, 40}, {50, 11}, {0, 0, width, height}},
        {"clipped", {0, 0, width, height}, {0, 0}, {17, 9, 130, 21}},
        {"over the left and top edges", {0, 0, width, height}, {-13, -7}, {0, 0, width, height}},
        {"over the right and bottom edges", {10, 10, 200, 50}, {100, 30}, {0, 0, width, height}},
        {"clip outside", {0, 0, 10, 10}, {0, 0}, {100, 40, 10, 10}},
    };
    for (Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888}) {
        for (const Case& c : cases) {
            SDL_Surface* picture = make(SDL_PIXELFORMAT_ARGB8888, 7);
            SDL_Surface* ours = make(format, 99);
            SDL_Surface* sdls = make(format, 99);
            ASSERT_TRUE(picture && ours && sdls) << SDL_GetError();
            // GTEST_SKIP returns from the test, so the surfaces have to be freed first.
            if (!sdl::blends_pictures(ours)) {
                SDL_FreeSurface(picture);
                SDL_FreeSurface(ours);
                SDL_FreeSurface(sdls);
                GTEST_SKIP() << "this processor's SDL blends by another rule; SDL draws instead";
            }
            // SDL takes the blend mode from the source and the clip from the target, while
            // blend_picture gets its clip as an argument.
            SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
            SDL_SetClipRect(sdls, &c.clip);
            // SDL wants pointers to rectangles it may change: it writes the clipped result into
            // the target one. It ignores that one's width and height on the way in.
            SDL_Rect from = c.from, to{c.to.x, c.to.y, c.from.w, c.from.h};
            ASSERT_EQ(SDL_BlitSurface(picture, &from, sdls, &to), 0) << SDL_GetError();
            ASSERT_TRUE(sdl::blend_picture(picture, c.from, ours, c.to, c.clip)) << c.what;
            const auto a = pixels(ours), b = pixels(sdls);
            size_t differ = 0;
            // Counted first and checked once, so a wrong rule gives one failure and not up to 259
            // * 64 = 16576.
            for (size_t i = 0; i < a.size(); ++i) differ += a[i] != b[i];
            EXPECT_EQ(differ, 0u) << c.what << ", format " << SDL_GetPixelFormatName(format);
            SDL_FreeSurface(picture);
            SDL_FreeSurface(ours);
            SDL_FreeSurface(sdls);
        }
    }
}

TEST(AlphaBlend, RefusesWhatItCannotMatch) {
    SDL_Surface* picture = make(SDL_PIXELFORMAT_ARGB8888, 1);
    SDL_Surface* bgr = make(SDL_PIXELFORMAT_BGR888, 2);
    SDL_Surface* not_argb = make(SDL_PIXELFORMAT_ABGR8888, 3);
    ASSERT_TRUE(picture && bgr && not_argb);
    const auto before = pixels(bgr);
    const SDL_Rect all{0, 0, width, height};
    // A wrong target format here, a wrong source format next. Refusing must happen before a pixel
    // is written, which the comparison with before checks.
    EXPECT_FALSE(sdl::blend_picture(picture, all, bgr, {0, 0}, all));
    EXPECT_FALSE(sdl::blend_picture(not_argb, all, picture, {0, 0}, all));
    EXPECT_EQ(pixels(bgr), before);
    SDL_FreeSurface(picture);
    SDL_FreeSurface(bgr);
    SDL_FreeSurface(not_argb);
}

}  // namespace
