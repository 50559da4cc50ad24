#pragma once
#include <cstdint>
#include <functional>

namespace app {

// Where the pacer reads the time and sleeps: SDL's performance counter and
// SDL_Delay, unless a test hands it a clock of its own.
struct PacerClock {
    std::function<std::uint64_t()> now;
    std::uint64_t ticks_per_second = 1000;
    std::function<void(std::uint32_t ms)> sleep_ms;

    static PacerClock sdl();
};

// Holds frames to a steady rate against absolute deadlines, so one slow frame
// does not push every later one back; after a long stall it starts over
// rather than racing to catch up.
class FramePacer {
  public:
    // Frames more than this many late are a stall, not a slow stretch.
    static constexpr std::uint64_t stall_frames = 5;

    explicit FramePacer(int hz, PacerClock clock = PacerClock::sdl());
    // After each present: sleeps until this frame's deadline.
    void wait();

  private:
    PacerClock clock_;
    std::uint64_t step_;
    std::uint64_t next_;
};

}  // namespace app
