#pragma once
#include <optional>

namespace app {

// Game frames for a display whose refresh is not the game's 60 a second (a
// browser's animation frame at 90 or 120 Hz): the time between calls is
// added up and spent in whole game frames. A frame is taken a little early
// rather than a call late, so a 60 Hz display's jitter still runs one a call;
// a call never runs more than a few, and after a stall (a hidden tab, a slow
// start) the clock starts over instead of racing to catch up.
class FrameClock {
  public:
    explicit FrameClock(double hz = 60, int most = 4);

    // How many game frames to run now; `now_ms` only grows (a
    // performance.now() in milliseconds). The first call runs one.
    int steps(double now_ms);

  private:
    double period_;
    double slack_;
    int most_;
    double owed_ = 0;
    std::optional<double> last_;
};

}  // namespace app
