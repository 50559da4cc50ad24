/*
 * Each wait() sets its deadline one step after the last deadline, not after the present time, so
 * oversleeping doesn't add up.
 */
#include "app/frame_pacer.h"

#include <SDL_timer.h>

#include <utility>

namespace app {

PacerClock PacerClock::sdl() {
    return {[] { return std::uint64_t(SDL_GetPerformanceCounter()); },
            SDL_GetPerformanceFrequency(), [](std::uint32_t ms) { SDL_Delay(ms); }};
}

FramePacer::FramePacer(int hz, PacerClock clock)
    : clock_(std::move(clock)),
      step_(clock_.ticks_per_second / std::uint64_t(hz)),
      next_(clock_.now()) {}

void FramePacer::wait() {
    next_ += step_;
    const std::uint64_t now = clock_.now();
    if (now < next_)
        clock_.sleep_ms(std::uint32_t((next_ - now) * 1000 / clock_.ticks_per_second));
    else if (now - next_ > step_ * stall_frames)
        next_ = now;
}

}  // namespace app
