// The browser's animation frames, at whatever rate the display has, run the
// game's frames at 60 a second.
#include "app/frame_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

struct Display {
    double hz;
    double jitter_ms;  // each call this much early or late, in turn
};

TEST(FrameClock, SixtyGameFramesASecondWhateverTheDisplaysRate) {
    for (const Display d :
         {Display{60, 0}, Display{60, 1.5}, Display{90, 0}, Display{90, 1}, Display{120, 0},
          Display{120, 0.8}, Display{144, 0.5}, Display{75, 1}, Display{30, 1}, Display{50, 0}}) {
        app::FrameClock clock;
        long run = 0;
        std::map<int, int> per_call;
        const int calls = int(d.hz * 10);
        for (int i = 0; i <= calls; ++i) {
            const double jitter = (i % 2 == 0 ? 1 : -1) * d.jitter_ms;
            const double now = 5000 + i * 1000 / d.hz + (i == 0 || i == calls ? 0 : jitter);
            const int n = clock.steps(now);
            run += n;
            ++per_call[n];
        }
        EXPECT_NEAR(double(run), 601, 2) << d.hz << " Hz, jitter " << d.jitter_ms;
        for (const auto& [n, times] : per_call)
            EXPECT_LE(n, d.hz >= 60 ? 2 : 3) << d.hz << " Hz: " << times << " calls ran " << n;
        if (d.hz == 60) {
            EXPECT_EQ(per_call[1], calls + 1) << "60 Hz, jitter " << d.jitter_ms;
        }
    }
}

TEST(FrameClock, AfterAPauseOrASlowCallItDoesNotRaceToCatchUp) {
    app::FrameClock clock;
    EXPECT_EQ(clock.steps(0), 1);
    EXPECT_EQ(clock.steps(1000 / 60.0), 1);
    EXPECT_EQ(clock.steps(5000), 1);  // a hidden tab came back
    EXPECT_EQ(clock.steps(5000 + 1000 / 60.0), 1);
    EXPECT_EQ(clock.steps(5000 + 200), 4);  // one slow call: a few, the rest let go
    EXPECT_EQ(clock.steps(5000 + 200 + 1000 / 60.0), 1);
    EXPECT_EQ(clock.steps(100), 1);  // a clock that went back starts over
    EXPECT_EQ(clock.steps(100), 0);
}

}  // namespace
