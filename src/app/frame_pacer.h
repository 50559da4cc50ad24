#pragma once
#include <cstdint>

namespace app {

// Holds frames to a steady rate against absolute deadlines, so one slow frame
// does not push every later one back; after a long stall it starts over
// rather than racing to catch up.
class FramePacer {
  public:
    explicit FramePacer(int hz);
    // After each present: sleeps until this frame's deadline.
    void wait();

  private:
    std::uint64_t step_;
    std::uint64_t next_;
};

}  // namespace app
