#include "app/script_driver.h"

#include <SDL.h>

#include "app/key_input.h"
#include "app/window_loop.h"
#include "runtime/runtime.h"
#include "sdl/canvas.h"

namespace app {

ScriptDriver::ScriptDriver(rt::Runtime& runtime, sdl::Canvas& canvas, SDL_Renderer* renderer,
                           SDL_Window* window, std::ostream* trace, bool headless, int pace)
    : runtime_(runtime),
      canvas_(canvas),
      renderer_(renderer),
      window_(window),
      trace_(trace),
      headless_(headless) {
    if (pace > 0 && !headless) pacer_.emplace(pace);
}

bool ScriptDriver::frame(rt::Key key) {
    runtime_.frame(pointer_, key);
    const bool go_on = !runtime_.take_quit_request();
    if (headless_) return go_on;
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT) > 0)
        if (loses_pixels(e)) canvas_.invalidate();
    if (canvas_.render(runtime_.draw_list(), runtime_.overlay_width(), runtime_.overlay_height()))
        SDL_RenderPresent(renderer_);
    if (pacer_) pacer_->wait();
    return go_on;
}

int ScriptDriver::run(const std::vector<ScriptCommand>& script) {
    using T = ScriptCommand::Type;
    for (const ScriptCommand& c : script) {
        switch (c.type) {
            case T::frames:
                for (long i = 0; i < c.count; ++i)
                    if (!frame()) return 0;
                break;
            case T::down:
            case T::move:
            case T::up:
                pointer_.x = c.x;
                pointer_.y = c.y;
                if (c.type != T::move) pointer_.down = c.type == T::down;
                if (!frame()) return 0;
                break;
            case T::tap:
                pointer_ = {true, c.x, c.y};
                if (!frame()) return 0;
                pointer_.down = false;
                if (!frame()) return 0;
                break;
            case T::key: {
                const KeyAction& action = c.key;
                if (action.toggle_fullscreen) {
                    const bool on = toggle_fullscreen(headless_ ? nullptr : window_, fullscreen_);
                    if (trace_)
                        *trace_ << 'F' << runtime_.frame_number() + 1 << " fullscreen "
                                << (on ? "on" : "off") << '\n';
                }
                if (!frame(action.key)) return 0;
                break;
            }
            case T::dump:
                if (trace_) runtime_.dump(*trace_);
                break;
            case T::draws:
                if (trace_) runtime_.dump_draws(*trace_);
                break;
            case T::shot: {
                canvas_.render(runtime_.draw_list(), runtime_.overlay_width(),
                               runtime_.overlay_height());
                std::string error;
                if (!canvas_.save_png(c.file, error))
                    SDL_Log("script:%d: cannot save %s: %s", c.line, c.file.c_str(), error.c_str());
                break;
            }
            case T::quit:
                return 0;
        }
    }
    return 0;
}

}  // namespace app
