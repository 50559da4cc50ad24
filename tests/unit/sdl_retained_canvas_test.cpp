// The canvas keeps what it drew and redraws only what changed: through a
// whole level and a preview its image stays the one a full redraw gives, in
// the renderer's own pixels and in a texture alike; a frame that changes
// nothing presents nothing, and one after the window lost its pixels does.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/loaded_assets.h"
#include "flow/canvas.h"
#include "game/tito_game.h"
#include "runtime/ini_storage.h"
#include "runtime/runtime.h"
#include "runtime/tracing_services.h"
#include "sdl/canvas.h"

namespace {

namespace fs = std::filesystem;

// A software renderer on a surface of the canvas's size, with its canvas.
struct Target {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<sdl::Canvas> canvas;
    Target(const sdl::AssetFiles& files, sdl::FontSet& fonts, sdl::Canvas::Drawing drawing) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 600, 1024, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (renderer) {
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            canvas = std::make_unique<sdl::Canvas>(renderer, files, fonts, flow::canvas, drawing);
        }
    }
    ~Target() {
        canvas.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    Uint32 pixel(int x, int y) const {
        return static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
    }
};

// The whole game, as the session composes it, with nothing to hear or open.
struct Game {
    fs::path data = fs::temp_directory_path() /
                    ("retained_canvas_test_" +
                     std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    app::LoadedAssets assets{GAME_ASSETS_OUT};
    game::TitoGame tito;
    rt::Trace trace;
    rt::SilentSound sound;
    rt::NullLinks links{rt::PlatformKind::android};
    std::unique_ptr<rt::IniStorage> ini;
    std::unique_ptr<rt::Runtime> runtime;
    std::vector<std::string> errors, warnings;

    Game() {
        fs::remove_all(data);
        fs::create_directories(data);
        assets.load(tito, errors, warnings);
        ini = std::make_unique<rt::IniStorage>(data.string(), &trace);
        tito.state().seed = 1;
        rt::Services services;
        services.sound = &sound;
        services.storage = ini.get();
        services.links = &links;
        services.metrics = &assets.fonts;
        services.pictures = &assets.pictures;
        services.kinds = &assets.kinds;
        services.screens = &assets.screens;
        services.trace = &trace;
        services.game = &tito;
        services.platform = rt::PlatformKind::android;
        runtime = std::make_unique<rt::Runtime>(services);
        tito.attach(*runtime);
        runtime->start(tito.assets().first_screen);
    }
    ~Game() {
        runtime.reset();
        std::error_code ec;
        fs::remove_all(data, ec);
    }
};

class RetainedCanvas : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_EQ(TTF_Init(), 0);
        IMG_Init(IMG_INIT_PNG);
    }
};

struct Step {
    const char* what;
    rt::Pointer pointer;
    int frames;
};

// Title, level 1 answered, its flash, its outcome typed, the ready button,
// the result panel, back to the level select screen and a preview there,
// held, following the finger, ended and let go.
const std::vector<Step> whole_level_and_preview = {
    {"title", {true, 300, 40}, 1},
    {"level select", {false, 300, 40}, 16},
    {"level 1", {true, 190, 250}, 1},
    {"level 1 opens", {false, 190, 250}, 14},
    {"answer", {true, 300, 708}, 1},
    {"flash, stamp, typing", {false, 300, 708}, 640},
    {"ready button", {true, 560, 990}, 1},
    {"result panel", {false, 560, 990}, 45},
    {"menu", {true, 150, 800}, 1},
    {"level select again", {false, 150, 800}, 20},
    {"preview held", {true, 190, 250}, 60},
    {"preview following the finger", {true, 190, 270}, 10},
    {"preview following it again", {true, 200, 285}, 10},
    {"preview ended by a slide off", {true, 230, 600}, 10},
    {"let go", {false, 230, 600}, 20},
};

TEST_F(RetainedCanvas, DrawsWhatAFullRedrawDrawsThroughALevelAndAPreview) {
    Game g;
    ASSERT_TRUE(g.errors.empty()) << g.errors.front();
    Target whole(g.assets.files, g.assets.fonts, sdl::Canvas::Drawing::whole);
    Target retained(g.assets.files, g.assets.fonts, sdl::Canvas::Drawing::retained);
    Target in_texture(g.assets.files, g.assets.fonts, sdl::Canvas::Drawing::retained_in_texture);
    ASSERT_TRUE(whole.canvas && retained.canvas && in_texture.canvas) << SDL_GetError();
    for (const Step& step : whole_level_and_preview) {
        for (int i = 0; i < step.frames; ++i) {
            g.runtime->frame(step.pointer);
            const double ow = g.runtime->overlay_width(), oh = g.runtime->overlay_height();
            whole.canvas->render(g.runtime->draw_list(), ow, oh);
            retained.canvas->render(g.runtime->draw_list(), ow, oh);
            in_texture.canvas->render(g.runtime->draw_list(), ow, oh);
            for (const Target* t : {&retained, &in_texture}) {
                // A picture resting at one alpha is baked on a full redraw:
                // within two steps of its blended self.
                int worst = 0, wx = 0, wy = 0;
                for (int y = 0; y < 1024; ++y)
                    for (int x = 0; x < 600; ++x) {
                        const Uint32 a = whole.pixel(x, y), b = t->pixel(x, y);
                        if (a == b) continue;
                        for (int shift : {0, 8, 16}) {
                            const int d =
                                std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff));
                            if (d > worst) worst = d, wx = x, wy = y;
                        }
                    }
                ASSERT_LE(worst, 2)
                    << step.what << ", frame " << g.runtime->frame_number()
                    << (t == &retained ? ", in the renderer's pixels" : ", in a texture")
                    << ": differs at " << wx << "," << wy;
            }
        }
        if (std::string(step.what) == "flash, stamp, typing") {
            ASSERT_EQ(g.tito.state().option, 1) << "no answer taken";
        }
    }
    EXPECT_EQ(g.tito.state().level, 1);
}

TEST_F(RetainedCanvas, AFrameAtRestPresentsNothingAndOneAfterLostPixelsPresentsAgain) {
    Game g;
    ASSERT_TRUE(g.errors.empty()) << g.errors.front();
    SDL_Window* window = SDL_CreateWindow("t", 0, 0, 600, 1024, SDL_WINDOW_RESIZABLE);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    SDL_RenderSetLogicalSize(renderer, 600, 1024);
    {
        sdl::Canvas canvas(renderer, g.assets.files, g.assets.fonts, flow::canvas);
        // Up where the title was pressed, over nothing on the next screen.
        auto frame = [&](rt::Pointer p = {false, 300, 40}) {
            g.runtime->frame(p);
            return canvas.render(g.runtime->draw_list(), g.runtime->overlay_width(),
                                 g.runtime->overlay_height());
        };
        EXPECT_TRUE(frame({true, 300, 40}));
        // The level select screen, its opening flash gone, with nothing pressed.
        for (int i = 0; i < 60; ++i) frame();
        for (int i = 0; i < 240; ++i)
            ASSERT_FALSE(frame()) << "frame " << g.runtime->frame_number();
        canvas.invalidate();  // as after an expose or a restore
        EXPECT_TRUE(frame());
        EXPECT_FALSE(frame());
        SDL_SetWindowSize(window, 450, 768);
        SDL_PumpEvents();
        EXPECT_TRUE(frame());
        EXPECT_FALSE(frame());
        // A press changes the level button: drawn again.
        EXPECT_TRUE(frame({true, 190, 250}));
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
}

}  // namespace

// In a window's own pixels, where the verdict's flash is faded by hand, the
// answer, the flash over the zooming stamp and the first typed words look as
// a full redraw draws them.
TEST_F(RetainedCanvas, AFlashInAWindowsOwnPixelsIsTheOneAFullRedrawGives) {
    Game g;
    ASSERT_TRUE(g.errors.empty()) << g.errors.front();
    Target whole(g.assets.files, g.assets.fonts, sdl::Canvas::Drawing::whole);
    ASSERT_TRUE(whole.canvas) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("t", 0, 0, 600, 1024, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    SDL_RenderSetLogicalSize(renderer, 600, 1024);
    std::vector<Uint32> shown(600 * 1024);
    {
        sdl::Canvas canvas(renderer, g.assets.files, g.assets.fonts, flow::canvas);
        auto frame = [&](rt::Pointer p) {
            g.runtime->frame(p);
            const double ow = g.runtime->overlay_width(), oh = g.runtime->overlay_height();
            whole.canvas->render(g.runtime->draw_list(), ow, oh);
            canvas.render(g.runtime->draw_list(), ow, oh);
        };
        // Up to the answer, then the frames after it.
        for (auto step = whole_level_and_preview.begin();
             step != whole_level_and_preview.begin() + 5; ++step)
            for (int i = 0; i < step->frames; ++i) frame(step->pointer);
        for (int i = 0; i < 70; ++i) {
            frame({false, 300, 708});
            ASSERT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                           shown.data(), 600 * 4),
                      0)
                << SDL_GetError();
            int worst = 0, wx = 0, wy = 0;
            for (int y = 0; y < 1024; ++y)
                for (int x = 0; x < 600; ++x)
                    for (int shift : {0, 8, 16}) {
                        const int d = std::abs(int((whole.pixel(x, y) >> shift) & 0xff) -
                                               int((shown[size_t(y * 600 + x)] >> shift) & 0xff));
                        if (d > worst) worst = d, wx = x, wy = y;
                    }
            ASSERT_LE(worst, 2) << "frame " << g.runtime->frame_number() << ": differs at " << wx
                                << "," << wy;
        }
        EXPECT_EQ(g.tito.state().option, 1) << "no answer taken";
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
}
