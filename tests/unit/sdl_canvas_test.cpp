// The renderer's picture cache on the software renderer: a screen's pictures
// are held while drawn and let go after, and a picture resting at one alpha
// looks the same baked as blended.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "flow/canvas.h"
#include "flow/text_styles.h"
#include "game/tito_game.h"
#include "runtime/picture_catalog.h"
#include "sdl/asset_files.h"
#include "sdl/canvas.h"
#include "sdl/font_set.h"

namespace {

// Draws short, hand-made draw lists through a real canvas onto a 600 by 1024 software surface,
// then checks either how many bytes of pictures the canvas holds or which pixels it left. The
// fixture builds pictures, fonts, surface, renderer and canvas in that order. A test turns picture
// names and alphas into a list, renders it for a number of frames and reads the surface back. The
// frame count is part of each test, because what the canvas holds or bakes depends on how often a
// list was drawn.
class CanvasTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Must come before SDL_Init, which chooses the video driver; the dummy one needs no
        // display.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_EQ(TTF_Init(), 0);
        IMG_Init(IMG_INIT_PNG);
        std::vector<std::string> errors;
        pictures.load(assets, game::TitoGame().assets().optional_pictures, errors);
        ASSERT_TRUE(errors.empty()) << errors.front();
        fonts.load(assets, {std::begin(flow::font_names), std::end(flow::font_names)}, errors);
        ASSERT_TRUE(errors.empty()) << errors.front();
        surface = SDL_CreateRGBSurfaceWithFormat(0, 600, 1024, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        canvas = std::make_unique<sdl::Canvas>(renderer, assets, fonts, flow::canvas);
    }
    void TearDown() override {
        // Taken down in reverse order: the canvas was given the renderer, and the renderer draws
        // into the surface.
        canvas.reset();
        // TearDown also runs after a failed assertion in SetUp, so both pointers may still be
        // null.
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }

    rt::DrawList list_of(std::initializer_list<std::pair<const char*, double>> pictures_at_alpha) {
        rt::DrawList list;
        for (const auto& [name, alpha] : pictures_at_alpha) {
            rt::DrawPicture d;
            d.picture = pictures.find(name);
            EXPECT_NE(d.picture, nullptr) << name;
            d.x = d.picture->origin_x;
            d.y = d.picture->origin_y;
            d.alpha = alpha;
            list.commands.emplace_back(d);
        }
        return list;
    }
    void render(const rt::DrawList& list, int frames = 1) {
        for (int i = 0; i < frames; ++i) canvas->render(list, 300, 512);
    }
    Uint32 pixel(int x, int y) const {
        // Pitch counts bytes, so dividing by 4 gives pixels: with a pitch of 2400, pixel (5, 2) is
        // at index 1205.
        return static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
    }

    sdl::AssetFiles assets{GAME_ASSETS_OUT};
    rt::PictureCatalog pictures;
    sdl::FontSet fonts;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<sdl::Canvas> canvas;
};

// What a picture drawn at one frame holds: of a level's strip, that frame.
size_t held_bytes(const rt::Picture& p) {
    // A 600 by 460 frame counts as 1,104,000 bytes, however many frames its strip has.
    return size_t(p.width) * size_t(p.height) * 4;
}

TEST_F(CanvasTest, APictureIsHeldWhileDrawnAndLetGoWhenNoFrameDrawsIt) {
    const rt::Picture& bg = *pictures.find("s_level_bg");
    const rt::Picture& one = *pictures.find("s_1");
    render(list_of({{"s_level_bg", 1}, {"s_1", 1}}), 5);
    EXPECT_EQ(canvas->held_picture_bytes(), held_bytes(bg) + held_bytes(one));
    // The next level's screen: its strip pushes the last one out at once.
    render(list_of({{"s_level_bg", 1}, {"s_2", 1}}));
    // One frame is enough to drop s_1, while the background, still drawn, stays held.
    EXPECT_EQ(canvas->held_picture_bytes(), held_bytes(bg) + held_bytes(*pictures.find("s_2")));
    // Nothing drawn for half a second: nothing held.
    render(rt::DrawList{}, 31);
    EXPECT_EQ(canvas->held_picture_bytes(), 0u);
}

TEST_F(CanvasTest, AHundredLevelsHoldNoMoreThanOne) {
    size_t most = 0;
    for (int level = 1; level <= 100; ++level) {
        const std::string name = "s_" + std::to_string(level);
        if (!pictures.find(name)) continue;
        render(list_of({{"s_level_bg", 1}, {name.c_str(), 1}}), 3);
        // Sampled at every level, so a pile-up that is later released still counts.
        most = std::max(most, canvas->held_picture_bytes());
    }
    // s_1 sets the measure: a level with a larger frame would exceed the bound even when held
    // alone.
    EXPECT_LE(most, held_bytes(*pictures.find("s_level_bg")) + held_bytes(*pictures.find("s_1")));
}

TEST_F(CanvasTest, APictureRestingAtOneAlphaLooksTheSameBakedAsBlended) {
    for (double alpha : {0.45, 0.6, 0.02}) {
        SCOPED_TRACE(alpha);
        const auto list = list_of({{"s_level_bg", 1}, {"s_incorrect", alpha}});
        render(list);  // the first frame at this alpha blends on the slow path
        // Copied because the next render overwrites the surface. Reading it as one run relies on
        // rows without padding, 2400 bytes each.
        std::vector<Uint32> blended(static_cast<const Uint32*>(surface->pixels),
                                    static_cast<const Uint32*>(surface->pixels) + 600 * 1024);
        render(list, 4);  // by now the alpha is baked in
        int worst = 0;
        for (int y = 0; y < 1024; ++y)
            for (int x = 0; x < 600; ++x)
                for (int shift : {0, 8, 16}) {
                    // Shifts 0, 8 and 16 pick blue, green and red; the surface's own alpha is not
                    // compared.
                    const int a = int((blended[size_t(y * 600 + x)] >> shift) & 0xff);
                    const int b = int((pixel(x, y) >> shift) & 0xff);
                    worst = std::max(worst, std::abs(a - b));
                }
        EXPECT_LE(worst, 2);
    }
}

}  // namespace

namespace {

// A flash is a white picture stretched over the canvas, often two at once.
TEST_F(CanvasTest, FlashesOverEachOtherBlendAsTheyWouldOneByOne) {
    auto flash = [&](double alpha) {
        rt::DrawPicture d;
        d.picture = pictures.find("s_white");
        d.x = 300;
        d.y = 512;
        d.xscale = d.yscale = 25;
        d.alpha = alpha;
        return d;
    };
    // The background alone gives the starting colours for the expected blend.
    render(list_of({{"s_level_bg", 1}}));
    std::vector<Uint32> under(static_cast<const Uint32*>(surface->pixels),
                              static_cast<const Uint32*>(surface->pixels) + 600 * 1024);
    // The last two pairs are the edges: a second flash that adds nothing, and a first that hides
    // the background completely.
    for (auto [a1, a2] : {std::pair{0.4, 0.68}, {0.9, 0.1}, {0.02, 0.0}, {1.0, 0.5}}) {
        SCOPED_TRACE(testing::Message() << a1 << " then " << a2);
        rt::DrawList list = list_of({{"s_level_bg", 1}});
        list.commands.emplace_back(flash(a1));
        list.commands.emplace_back(flash(a2));
        render(list);
        int worst = 0;
        for (int y = 0; y < 1024; y += 7)
            for (int x = 0; x < 600; x += 5)
                for (int shift : {0, 8, 16}) {
                    const double c = double((under[size_t(y * 600 + x)] >> shift) & 0xff);
                    // For a channel of 100 under 0.4 then 0.68, once is 162 and want is 225.24,
                    // compared as 225.
                    const double once = 255 * a1 + c * (1 - a1);
                    const double want = 255 * a2 + once * (1 - a2);
                    const int got = int((pixel(x, y) >> shift) & 0xff);
                    // The expected value is rounded only here, so the two steps allowed below
                    // leave room for rounding between the blends.
                    worst = std::max(worst, std::abs(got - int(std::lround(want))));
                }
        EXPECT_LE(worst, 2);
    }
}

}  // namespace
