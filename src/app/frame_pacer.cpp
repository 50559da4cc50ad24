/*
 * Paces frames by moving a stored deadline one step per wait.
 */
#include "app/frame_pacer.h"

#include <SDL_timer.h>

namespace app {

FramePacer::FramePacer(int hz)
    : step_(SDL_GetPerformanceFrequency() / std::uint64_t(hz)),
      next_(SDL_GetPerformanceCounter()) {}

void FramePacer::wait() {
    next_ += step_;
    const std::uint64_t now = SDL_GetPerformanceCounter();
    // Up to five steps late, about 83 ms at 60 Hz, the schedule stands.
    if (now < next_)
        SDL_Delay(Uint32((next_ - now) * 1000 / SDL_GetPerformanceFrequency()));
    else if (now - next_ > step_ * 5)
        next_ = now;
}

}  // namespace app
