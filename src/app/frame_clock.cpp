#include "app/frame_clock.h"

namespace app {

namespace {

// Longer than this between two calls is no display's rate but a pause.
constexpr double stall_ms = 250;

}  // namespace

FrameClock::FrameClock(double hz, int most)
    : period_(1000 / hz), slack_(period_ / 8), most_(most) {}

int FrameClock::steps(double now_ms) {
    if (!last_ || now_ms - *last_ > stall_ms || now_ms < *last_) {
        last_ = now_ms;
        owed_ = 0;
        return 1;
    }
    owed_ += now_ms - *last_;
    last_ = now_ms;
    const int due = int((owed_ + slack_) / period_);
    if (due > most_) {
        owed_ = 0;
        return most_;
    }
    owed_ -= due * period_;
    return due;
}

}  // namespace app
