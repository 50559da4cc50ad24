/*
 * Plays a parsed script against the runtime. resume() walks the commands: each first runs its
 * frames through frame(), with the pointer and key it sets, and then does its own work, such as a
 * dump or a shot. The place is kept in next_, done_ and waiting_, so a call can return while
 * pictures are being fetched and the next one carries on from there. The same script must
 * therefore be passed on each call. run() repeats resume() until it gives an exit status.
 */
#include "app/script_driver.h"

#include <SDL.h>

#include "app/key_input.h"
#include "app/shot_canvas.h"
#include "app/window_loop.h"
#include "runtime/runtime.h"
#include "sdl/canvas.h"

namespace app {

ScriptDriver::ScriptDriver(rt::Runtime& runtime, sdl::Canvas& canvas, SDL_Renderer* renderer,
                           SDL_Window* window, std::ostream* trace, bool headless, int pace,
                           ShotCanvas* shots)
    : runtime_(runtime),
      canvas_(canvas),
      renderer_(renderer),
      window_(window),
      trace_(trace),
      headless_(headless),
      shots_(shots) {
    // A pace of 0 or less, or a headless run, leaves pacer_ empty, and frame() then skips its
    // wait.
    if (pace > 0 && !headless) pacer_.emplace(pace);
}

// Runs one runtime frame, then looks for a reason to end: the game's request, an SDL quit or, in a
// window, its close event. In a window the picture is still drawn before false is returned.
bool ScriptDriver::frame(rt::Key key) {
    runtime_.frame(pointer_, key);
    bool go_on = !runtime_.take_quit_request();
    // SDL_PeepEvents does not gather events from the system by itself, so the queue is filled
    // first.
    SDL_PumpEvents();
    SDL_Event e;
    // SIGTERM and SIGINT come as SDL_QUIT, and so does the last window closed.
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_QUIT, SDL_QUIT) > 0) go_on = false;
    if (headless_) return go_on;
    // Lost pixels are noted before the render below, so this same frame makes up for them. Mouse
    // and keyboard events are not taken here: the runtime gets the script's pointer and key alone.
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT) > 0) {
        if (loses_pixels(e)) canvas_.invalidate();
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) go_on = false;
    }
    if (canvas_.render(runtime_.draw_list(), runtime_.overlay_width(), runtime_.overlay_height()))
        SDL_RenderPresent(renderer_);
    if (pacer_) pacer_->wait();
    return go_on;
}

int ScriptDriver::run(const std::vector<ScriptCommand>& script) {
    for (;;)
        if (const std::optional<int> status = resume(script)) return *status;
}

namespace {

// The frames a command runs.
long frames_of(const ScriptCommand& c) {
    using T = ScriptCommand::Type;
    switch (c.type) {
        case T::frames:
            return c.count;
        // One frame with the pointer down and one with it up, so the runtime sees both states.
        case T::tap:
            return 2;
        case T::down:
        case T::move:
        case T::up:
        case T::key:
            return 1;
        // These act after the frame loop in resume(), on the frame last run.
        default:
            return 0;
    }
}

}  // namespace

std::optional<int> ScriptDriver::resume(const std::vector<ScriptCommand>& script) {
    using T = ScriptCommand::Type;
    // Only a script that reads descriptions has its frames gather them.
    if (next_ == 0 && done_ == 0 && !waiting_)
        for (const ScriptCommand& c : script)
            if (c.type == T::describe) runtime_.gather_descriptions(true);
    // Draws the last frame again without running the runtime, so the game's state stands still
    // while pictures are awaited.
    if (waiting_) {
        if (canvas_.render(runtime_.draw_list(), runtime_.overlay_width(),
                           runtime_.overlay_height()))
            SDL_RenderPresent(renderer_);
        if (canvas_.fetching()) return std::nullopt;
        waiting_ = false;
    }
    // A call after a wait enters with done_ kept: "frames 20" left after its fifth frame has done_
    // at 5 and runs 15 more. Stepping to the next command sets it back to 0.
    for (; next_ < script.size(); ++next_, done_ = 0) {
        const ScriptCommand& c = script[next_];
        while (done_ < frames_of(c)) {
            rt::Key key = rt::Key::none;
            switch (c.type) {
                case T::down:
                case T::move:
                case T::up:
                    pointer_.x = c.x;
                    pointer_.y = c.y;
                    // A move leaves the press as it was, so down, move, up makes a drag.
                    if (c.type != T::move) pointer_.down = c.type == T::down;
                    break;
                case T::tap:
                    if (done_ == 0)
                        pointer_ = {true, c.x, c.y};
                    else
                        pointer_.down = false;
                    break;
                case T::key:
                    if (c.key.toggle_fullscreen) {
                        const bool on =
                            toggle_fullscreen(headless_ ? nullptr : window_, fullscreen_);
                        // The toggle happens before its frame is run, hence the + 1.
                        if (trace_)
                            *trace_ << 'F' << runtime_.frame_number() + 1 << " fullscreen "
                                    << (on ? "on" : "off") << '\n';
                    }
                    key = c.key.key;
                    break;
                default:
                    break;
            }
            // Counted before the frame runs, so that leaving to wait for pictures does not make
            // the same frame run twice.
            ++done_;
            if (!frame(key)) {
                // Puts the place past the end, so a later call finds nothing left and returns 0
                // too.
                next_ = script.size();
                return 0;
            }
            if (canvas_.fetching()) {
                waiting_ = true;
                return std::nullopt;
            }
        }
        switch (c.type) {
            case T::dump:
                if (trace_) runtime_.dump(*trace_);
                break;
            case T::draws:
                if (trace_) runtime_.dump_draws(*trace_);
                break;
            case T::describe:
                if (trace_) runtime_.dump_descriptions(*trace_);
                break;
            case T::shot: {
                std::string error;
                bool saved = false;
                if (shots_) {
                    saved = shots_->save(runtime_.draw_list(), runtime_.overlay_width(),
                                         runtime_.overlay_height(), c.file, error);
                } else {
                    // frame() draws nothing when headless, so the canvas has to be rendered here
                    // before its pixels are saved.
                    canvas_.render(runtime_.draw_list(), runtime_.overlay_width(),
                                   runtime_.overlay_height());
                    saved = canvas_.save_png(c.file, error);
                }
                // A failed shot is logged with its script line and the script goes on; the exit
                // status stays 0.
                if (!saved)
                    SDL_Log("script:%d: cannot save %s: %s", c.line, c.file.c_str(), error.c_str());
                break;
            }
            case T::quit:
                next_ = script.size();
                return 0;
            default:
                break;
        }
    }
    return 0;
}

}  // namespace app
