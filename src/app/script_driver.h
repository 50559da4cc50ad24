#pragma once
#include <optional>
#include <ostream>
#include <vector>

#include "app/frame_pacer.h"
#include "app/script.h"
#include "runtime/world.h"

struct SDL_Renderer;
struct SDL_Window;

namespace rt {
class Runtime;
}

namespace sdl {
class Canvas;
}

namespace app {

class ShotCanvas;

// Automation mode: the script's pointer drives the same runtime frame as the
// window's. Headless, a frame is only drawn for a shot; in a window every
// frame is drawn, and presented when it shows something new, unpaced unless
// `pace` asks for frames a second, so a script shows what a player sees and
// measures what a frame costs. In a window, `shots` draws the shots, at the
// size the run was opened at, and the window's close button or a SIGTERM
// ends the script where it is, as they end an interactive run (exit 0).
class ScriptDriver {
  public:
    ScriptDriver(rt::Runtime& runtime, sdl::Canvas& canvas, SDL_Renderer* renderer,
                 SDL_Window* window, std::ostream* trace, bool headless, int pace = 0,
                 ShotCanvas* shots = nullptr);
    // Exit status: 0.
    int run(const std::vector<ScriptCommand>& script);
    // The script from where it stopped: to its end (the exit status), or to
    // a frame that drew pictures still on their way (nullopt). Then it waits
    // there, for a browser's page to bring them in between two calls, and
    // draws that frame again before it goes on: every frame and every shot
    // shows what it would show on the desktop, and the game never hears of it.
    std::optional<int> resume(const std::vector<ScriptCommand>& script);

  private:
    // False once the game has asked to be left, or the window was closed:
    // the script ends there.
    bool frame(rt::Key key = rt::Key::none);

    rt::Runtime& runtime_;
    sdl::Canvas& canvas_;
    SDL_Renderer* renderer_;
    SDL_Window* window_;
    bool fullscreen_ = false;
    std::ostream* trace_;
    bool headless_;
    ShotCanvas* shots_;
    std::optional<FramePacer> pacer_;
    rt::Pointer pointer_;
    size_t next_ = 0;  // the command to run
    long done_ = 0;    // frames of it that have run
    bool waiting_ = false;
};

}  // namespace app
