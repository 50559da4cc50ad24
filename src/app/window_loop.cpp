#include "app/window_loop.h"

#include <SDL.h>

#include "app/key_input.h"
#include "runtime/runtime.h"
#include "sdl/canvas.h"
#include "sdl/sdl_sound.h"

namespace app {

WindowLoop::WindowLoop(rt::Runtime& runtime, sdl::Canvas& canvas, SDL_Renderer* renderer,
                       SDL_Window* window, sdl::SdlSound* sound)
    : runtime_(runtime),
      canvas_(canvas),
      renderer_(renderer),
      window_(window),
      sound_(sound),
      frequency_(SDL_GetPerformanceFrequency()),
      next_(SDL_GetPerformanceCounter()) {
    input_.canvas_width = rt::World::canvas_width;
    input_.canvas_height = rt::World::canvas_height;
}

bool WindowLoop::frame() {
    bool running = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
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
                if (const std::optional<KeyAction> k = key_action(e)) {
                    if (k->toggle_fullscreen)
                        toggle_fullscreen(window_, fullscreen_);
                    else
                        keys_.push_back(k->key);
                }
                break;
            default:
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
    // One key a frame, as one press or release a frame: each is seen by itself.
    rt::Key key = rt::Key::none;
    if (!keys_.empty()) {
        key = keys_.front();
        keys_.pop_front();
    }
    runtime_.frame(feed_.next(), key);
    if (runtime_.take_quit_request()) {
#if defined(__ANDROID__)
        // The system's own back: the game goes to the background as other apps do.
        SDL_AndroidBackButton();
#else
        running = false;
#endif
    }
    canvas_.render(runtime_.draw_list(), runtime_.overlay_width(), runtime_.overlay_height());
    SDL_RenderPresent(renderer_);
    return running;
}

void WindowLoop::wait_for_next() {
    const std::uint64_t step = frequency_ / 60;
    next_ += step;
    const std::uint64_t now = SDL_GetPerformanceCounter();
    if (now < next_)
        SDL_Delay(Uint32((next_ - now) * 1000 / frequency_));
    else if (now - next_ > step * 5)
        next_ = now;  // after a stall, do not race to catch up
}

}  // namespace app
