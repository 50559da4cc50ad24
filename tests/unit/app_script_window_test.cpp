// A script in a window ends where the player closes the window, or the
// system asks the game to quit, as an interactive run does.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/loaded_assets.h"
#include "app/script.h"
#include "app/script_driver.h"
#include "flow/canvas.h"
#include "game/tito_game.h"
#include "runtime/ini_storage.h"
#include "runtime/runtime.h"
#include "runtime/tracing_services.h"
#include "sdl/canvas.h"

namespace {

// The whole game with nothing to hear, open or save.
struct Game {
    // The services below are given the addresses of these members, so a Game has to stay where it
    // was built for as long as its runtime is used.
    app::LoadedAssets assets{GAME_ASSETS_OUT};
    game::TitoGame tito;
    rt::Trace trace;
    rt::SilentSound sound;
    rt::NullLinks links{rt::PlatformKind::other};
    rt::IniStorage storage{"", nullptr};
    // Declared after the game and the services it is given, so it is destroyed before them.
    std::unique_ptr<rt::Runtime> runtime;
    std::vector<std::string> errors, warnings;

    // Assets are loaded before the runtime is built, and the game is attached before the first
    // screen starts. Load errors are not thrown but kept in `errors`, so a test has to look there
    // after construction.
    Game() {
        assets.load(tito, errors, warnings);
        rt::Services services;
        services.sound = &sound;
        services.storage = &storage;
        services.links = &links;
        services.metrics = &assets.fonts;
        services.pictures = &assets.pictures;
        services.kinds = &assets.kinds;
        services.screens = &assets.screens;
        services.trace = &trace;
        services.game = &tito;
        services.platform = rt::PlatformKind::other;
        runtime = std::make_unique<rt::Runtime>(services);
        tito.attach(*runtime);
        runtime->start(tito.assets().first_screen);
    }
};

class ScriptWindow : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // SDL reads the driver hint when video starts, so it must be set before SDL_Init. The
        // dummy driver lets the test run without a display.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
        ASSERT_EQ(TTF_Init(), 0);
        IMG_Init(IMG_INIT_PNG);
    }
};

// The script is cut in two so that an event can be queued between its commands: 3 frames run, the
// event is pushed, and the rest is resumed. Undisturbed that makes 3 + 497 = 500 frames; with a
// close or a quit waiting, the 4th frame is still counted and is the last.
TEST_F(ScriptWindow, TheWindowClosedOrAQuitEndsTheScriptAtThatFrame) {
    struct Case {
        const char* name;
        std::function<void(SDL_Window*)> event;  // arrives during the script's 4th frame
        long frames;                             // the frames the script then runs
    } cases[] = {
        {"nothing", [](SDL_Window*) {}, 500},
        {"the window's close button",
         [](SDL_Window* w) {
             SDL_Event e{};
             e.type = SDL_WINDOWEVENT;
             e.window.event = SDL_WINDOWEVENT_CLOSE;
             // SDL names the window of an event by its id, which is why the cases are handed the
             // window.
             e.window.windowID = SDL_GetWindowID(w);
             SDL_PushEvent(&e);
         },
         4},
        {"a quit (SIGTERM, SIGINT, the last window closed)",
         [](SDL_Window*) {
             SDL_Event e{};
             e.type = SDL_QUIT;
             SDL_PushEvent(&e);
         },
         4},
    };
    std::vector<app::ScriptCommand> script;
    std::string error;
    ASSERT_TRUE(app::parse_script_text("frames 3\nframes 497\n", script, error)) << error;
    for (const Case& c : cases) {
        Game g;
        ASSERT_TRUE(g.errors.empty()) << g.errors.front();
        SDL_Window* window = SDL_CreateWindow("t", 0, 0, 600, 1024, 0);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        SDL_RenderSetLogicalSize(renderer, 600, 1024);
        SDL_PumpEvents();
        // Making a window queues events of its own; they are dropped so that the case's event is
        // the only one the script meets.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        {
            // The inner block ends the canvas and both drivers before the renderer and window they
            // were given are destroyed.
            sdl::Canvas canvas(renderer, g.assets.files, g.assets.fonts, flow::canvas);
            app::ScriptDriver driver(*g.runtime, canvas, renderer, window, nullptr, false);
            std::vector<app::ScriptCommand> first(script.begin(), script.begin() + 1);
            EXPECT_EQ(driver.resume(first), std::optional<int>(0)) << c.name;
            c.event(window);
            std::vector<app::ScriptCommand> rest(script.begin() + 1, script.end());
            // A second driver carries on with the same runtime, so the frame count goes on from 3.
            app::ScriptDriver go_on(*g.runtime, canvas, renderer, window, nullptr, false);
            EXPECT_EQ(go_on.resume(rest), std::optional<int>(0)) << c.name;
            // Both ways of ending return 0 from resume, so the frame count is what tells a script
            // cut short from one that ran out.
            EXPECT_EQ(g.runtime->frame_number(), c.frames) << c.name;
        }
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        // Events left over from this window, read or not, must not reach the next case's script.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
}

}  // namespace
