// The window's loop, fed through SDL's own event queue: keys reach the game
// one a frame, a minimised window pauses the sound, and a window whose pixels
// were lost is drawn whole again.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/window_loop.h"
#include "flow/canvas.h"
#include "runtime/runtime.h"
#include "sdl/asset_files.h"
#include "sdl/canvas.h"
#include "sdl/font_set.h"
#include "sdl/sdl_sound.h"
#include "support/offline_services.h"

namespace {

// The key each frame brought, as the game heard it.
struct Heard {
    // One entry for each update of the listener, Key::none where no key came, so the position in
    // the list is the frame.
    std::vector<rt::Key> keys;
};

// on_key only remembers the key, and on_update records it and clears it. Two keys in one frame
// would leave just the second on record, so the list shows whether the loop really spreads them
// out.
struct KeyListener : rt::Object {
    rt::Key key = rt::Key::none;
    void on_key(rt::World&, rt::Key k) override { key = k; }
    void on_update(rt::World& world) override {
        world.state<Heard>().keys.push_back(key);
        key = rt::Key::none;
    }
};

// The loop draws through a software renderer into a plain surface instead of a window, which lets
// a test read back or overwrite the pixels directly.
class WindowLoopTest : public ::testing::Test, protected OfflineServices {
  protected:
    void SetUp() override {
        // Both hints have to be set before SDL_Init, which picks the drivers.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS), 0) << SDL_GetError();
        surface = SDL_CreateRGBSurfaceWithFormat(0, 600, 1024, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        canvas = std::make_unique<sdl::Canvas>(renderer, files, fonts, flow::canvas);
        sound = std::make_unique<sdl::SdlSound>(files);
        // The kind is registered before the runtime is asked to create an instance by that name.
        kinds.add<KeyListener>("o_listener");
        runtime = std::make_unique<rt::Runtime>(services());
        runtime->start("none");
        runtime->create("o_listener", 0, 0);
        loop = std::make_unique<app::WindowLoop>(*runtime, *canvas, renderer, nullptr,
                                                 sound.get());
        // Starting SDL can queue events of its own; the first frame of a test should find only
        // what the test pushes.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        // Taken down from user to used: the loop before the runtime, sound and canvas it was
        // given, the canvas before its renderer, the renderer before the surface it draws into,
        // and SDL last.
        loop.reset();
        runtime.reset();
        sound.reset();
        canvas.reset();
        // TearDown also runs when an assertion ended SetUp early, so either pointer may still be
        // null.
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        SDL_Quit();
    }

    static void push_key(SDL_Keycode code) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = code;
        SDL_PushEvent(&e);
    }
    static void push_window(SDL_WindowEventID what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = Uint8(what);
        SDL_PushEvent(&e);
    }
    Uint32 pixel(int x, int y) const {
        // The pitch is the length of a row in bytes and may include padding, so it is divided by
        // the 4 bytes of a pixel rather than replaced by the width.
        return static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
    }

    sdl::AssetFiles files{GAME_ASSETS_OUT};
    sdl::FontSet fonts;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<sdl::Canvas> canvas;
    std::unique_ptr<sdl::SdlSound> sound;
    std::unique_ptr<rt::Runtime> runtime;
    std::unique_ptr<app::WindowLoop> loop;
};

}  // namespace

// Three keys wait before the first frame and a fourth joins after it. Five frames run in all, so
// the fourth key is heard in frame 4, behind the two still waiting, and frame 5 hears none. Escape
// arrives as Key::back.
TEST_F(WindowLoopTest, KeysPressedTogetherReachTheGameOneAFrameInTheirOrder) {
    push_key(SDLK_a);
    push_key(SDLK_ESCAPE);
    push_key(SDLK_2);
    ASSERT_TRUE(loop->frame());
    push_key(SDLK_RETURN);
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(loop->frame());
    const std::vector<rt::Key> expected = {rt::Key::a, rt::Key::back, rt::Key::two, rt::Key::enter,
                                           rt::Key::none};
    EXPECT_EQ(runtime->state<Heard>().keys, expected);
}

TEST_F(WindowLoopTest, AMinimisedWindowPausesTheSoundUntilItIsRestored) {
    // A machine without even the dummy device skips the test instead of failing it.
    if (!sound->open()) GTEST_SKIP() << "no dummy audio device: " << SDL_GetError();
    sound->play("sou_music0", true, 0);
    ASSERT_EQ(Mix_PlayingMusic(), 1) << Mix_GetError();
    ASSERT_TRUE(loop->frame());
    EXPECT_EQ(Mix_PausedMusic(), 0);

    push_window(SDL_WINDOWEVENT_MINIMIZED);
    ASSERT_TRUE(loop->frame());
    EXPECT_EQ(Mix_PausedMusic(), 1) << "minimised";
    // No event is queued for this frame: the pause has to last by itself until the window is
    // restored.
    ASSERT_TRUE(loop->frame());
    EXPECT_EQ(Mix_PausedMusic(), 1) << "still minimised a frame later";

    push_window(SDL_WINDOWEVENT_RESTORED);
    ASSERT_TRUE(loop->frame());
    EXPECT_EQ(Mix_PausedMusic(), 0) << "restored";
    // Going to the background on a phone does the same.
    SDL_Event e{};
    e.type = SDL_APP_WILLENTERBACKGROUND;
    SDL_PushEvent(&e);
    ASSERT_TRUE(loop->frame());
    EXPECT_EQ(Mix_PausedMusic(), 1) << "in the background";
    e.type = SDL_APP_DIDENTERFOREGROUND;
    SDL_PushEvent(&e);
    ASSERT_TRUE(loop->frame());
    EXPECT_EQ(Mix_PausedMusic(), 0) << "back in the foreground";
}

// Each round blackens the surface and runs a frame without an event, which must leave it black
// because nothing changed. Only then is the window event pushed, so the redraw that follows can
// come from nothing else.
TEST_F(WindowLoopTest, AWindowWhosePixelsWereLostIsDrawnWholeOnTheNextFrame) {
    ASSERT_TRUE(loop->frame());
    const Uint32 ground = pixel(300, 512);
    // Something else painted over the window, as a covering window would.
    for (SDL_WindowEventID lost : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SIZE_CHANGED,
                                   SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_SHOWN}) {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        // If the ground were black itself, the checks below could not tell a redraw from none.
        ASSERT_NE(pixel(300, 512), ground);
        ASSERT_TRUE(loop->frame());
        EXPECT_NE(pixel(300, 512), ground) << "an unchanged frame is not drawn again";
        push_window(lost);
        ASSERT_TRUE(loop->frame());
        EXPECT_EQ(pixel(300, 512), ground) << "window event " << int(lost);
        // A second point near the bottom left corner shows that more than the middle was redrawn;
        // it relies on the ground having one colour at both points.
        EXPECT_EQ(pixel(5, 1020), ground) << "window event " << int(lost);
    }
}

// The key is queued ahead of the quit, so the one frame that runs finds both: it must hand the key
// to the game and still return false.
TEST_F(WindowLoopTest, ClosingTheWindowEndsTheLoopAfterThatFrame) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    push_key(SDLK_b);
    SDL_PushEvent(&e);
    EXPECT_FALSE(loop->frame());
    EXPECT_EQ(runtime->state<Heard>().keys, std::vector<rt::Key>{rt::Key::b})
        << "the frame of the close still runs";
}
