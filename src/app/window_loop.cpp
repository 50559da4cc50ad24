/*
 * Runs the interactive window. A call to frames() first empties SDL's event queue into keys_ and
 * feed_, then runs the runtime frames, each taking its input from those two, and renders once at
 * the end. Input that the frames of one call do not use up stays queued for the next call.
 */
#include "app/window_loop.h"

#include <SDL.h>

#include "app/key_input.h"
#include "runtime/runtime.h"
#include "sdl/canvas.h"
#include "sdl/sdl_sound.h"

namespace app {

WindowLoop::WindowLoop(rt::Runtime& runtime, sdl::Canvas& canvas, SDL_Renderer* renderer,
                       SDL_Window* window, sdl::SdlSound* sound)
    : runtime_(runtime), canvas_(canvas), renderer_(renderer), window_(window), sound_(sound) {
    input_.canvas_width = runtime.canvas().width;
    input_.canvas_height = runtime.canvas().height;
}

// e.window is read only after the type is known to be a window event, because SDL_Event is a
// union.
bool loses_pixels(const SDL_Event& e) {
    if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) return true;
    return e.type == SDL_WINDOWEVENT &&
           (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
            e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN);
}

bool WindowLoop::frames(int count) {
    // Returns before the events are polled, so they wait for a call that runs a frame.
    if (count <= 0) return true;
    bool running = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (loses_pixels(e)) canvas_.invalidate();
        switch (e.type) {
            case SDL_QUIT:
                // Does not cut the call short: the remaining events, the frames and the render
                // still go through, and the caller learns of it from the result.
                running = false;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                if (sound_) sound_->pause_all();
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                if (sound_) sound_->resume_all();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && sound_) sound_->pause_all();
                if (e.window.event == SDL_WINDOWEVENT_RESTORED && sound_) sound_->resume_all();
                break;
            case SDL_KEYDOWN:
                // Key presses are queued for the frames below, but a fullscreen toggle acts at
                // once and does not reach the game.
                if (const std::optional<KeyAction> k = key_action(e)) {
                    if (k->toggle_fullscreen)
                        toggle_fullscreen(window_, fullscreen_);
                    else
                        keys_.push_back(k->key);
                }
                break;
            default:
                // Events that are neither handled above nor a pointer event are dropped here.
                if (const std::optional<PointerEvent> p = pointer_event(e, input_)) {
                    if (p->kind == PointerEvent::Kind::down)
                        feed_.down(p->x, p->y);
                    else if (p->kind == PointerEvent::Kind::up)
                        feed_.up(p->x, p->y);
                    else
                        feed_.move(p->x, p->y);
                }
                break;
        }
    }
    for (int i = 0; i < count; ++i) {
        // One key a frame, as one press or release a frame: each is seen by itself.
        rt::Key key = rt::Key::none;
        // With two keys waiting and a count of 3, the first two frames get one each and the third
        // gets none.
        if (!keys_.empty()) {
            key = keys_.front();
            keys_.pop_front();
        }
        runtime_.frame(feed_.next(), key);
        // On Android a quit request leaves running as it was, so the loop goes on; elsewhere it
        // makes this call return false after its other frames have run.
        if (runtime_.take_quit_request()) {
#if defined(__ANDROID__)
            // The system's own back: the game goes to the background as other apps do.
            SDL_AndroidBackButton();
#else
            running = false;
#endif
        }
    }
    // A frame that shows nothing new is not presented: the window keeps the last.
    if (canvas_.render(runtime_.draw_list(), runtime_.overlay_width(), runtime_.overlay_height()))
        SDL_RenderPresent(renderer_);
    return running;
}

void WindowLoop::wait_for_next() {
    pacer_.wait();
}

}  // namespace app
