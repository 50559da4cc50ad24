#pragma once
#include <cstdint>
#include <deque>

#include "app/frame_pacer.h"
#include "app/pointer_feed.h"
#include "app/pointer_input.h"

struct SDL_Renderer;
struct SDL_Window;
union SDL_Event;

namespace rt {
class Runtime;
}

namespace sdl {
class Canvas;
class SdlSound;
}  // namespace sdl

namespace app {

// Whether the event tells that the window's pixels were lost or moved, so
// that the next frame is drawn whole.
bool loses_pixels(const SDL_Event& e);

// The window's loop, one frame a call, so that the desktop runs it in a loop
// and a browser from its animation frame; frame() never waits.
class WindowLoop {
  public:
    WindowLoop(rt::Runtime& runtime, sdl::Canvas& canvas, SDL_Renderer* renderer,
               SDL_Window* window, sdl::SdlSound* sound);

    // The window's events, one runtime frame (with at most one key), the
    // picture shown. False when the player closed the window in it, or the
    // game asked to be left.
    bool frame();
    // A press and then a release at (x, y), in the frames that take them next.
    void tap(double x, double y) {
        feed_.down(x, y);
        feed_.up(x, y);
    }
    // Sleeps until the next frame is due, at 60 a second.
    void wait_for_next();

  private:
    rt::Runtime& runtime_;
    sdl::Canvas& canvas_;
    SDL_Renderer* renderer_;
    SDL_Window* window_;
    bool fullscreen_ = false;
    sdl::SdlSound* sound_;
    PointerFeed feed_;
    PointerInput input_;
    std::deque<rt::Key> keys_;
    FramePacer pacer_{60};
};

}  // namespace app
