// The window's pacer against a clock of the test's own: frames keep to
// absolute deadlines, a slow frame is caught up, a long stall starts over.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/frame_pacer.h"

namespace {

// 60 Hz at 6000 ticks a second: a frame is 100 ticks, a millisecond 6.
struct FakeClock {
    std::uint64_t now = 1000;
    std::vector<std::uint32_t> sleeps;

    app::PacerClock clock() {
        return {[this] { return now; }, 6000,
                [this](std::uint32_t ms) {
                    sleeps.push_back(ms);
                    now += std::uint64_t(ms) * 6;
                }};
    }
};

constexpr std::uint64_t start = 1000, step = 100;

}  // namespace

TEST(FramePacer, FramesOfAnyCostEndOnTheirOwnDeadlines) {
    for (std::uint64_t work : {0, 30, 99}) {
        FakeClock c;
        app::FramePacer pacer(60, c.clock());
        for (std::uint64_t k = 1; k <= 50; ++k) {
            c.now += work;
            pacer.wait();
            // A sleep is whole milliseconds, so it ends up to one short of the deadline,
            // and the shortfall does not add up from frame to frame.
            EXPECT_LE(c.now, start + k * step) << "work " << work << ", frame " << k;
            EXPECT_GT(c.now + 6, start + k * step) << "work " << work << ", frame " << k;
        }
    }
}

TEST(FramePacer, AFewSlowFramesAreCaughtUpWithoutSleeping) {
    struct Case {
        std::uint64_t late;  // ticks of one slow frame
        size_t unslept;      // waits after it that do not sleep
    } cases[] = {{150, 0}, {250, 1}, {450, 3}, {550, 4}};
    for (const Case& c : cases) {
        FakeClock clock;
        app::FramePacer pacer(60, clock.clock());
        clock.now += c.late;
        pacer.wait();
        EXPECT_TRUE(clock.sleeps.empty()) << c.late;
        clock.sleeps.clear();
        size_t waits = 0;
        while (clock.sleeps.empty() && waits < 20) {
            pacer.wait();
            ++waits;
        }
        EXPECT_EQ(waits - 1, c.unslept) << "slow frame of " << c.late << " ticks";
        // Back on the old grid: the frames lost to the slow one were made up.
        EXPECT_LE(clock.now, start + (waits + 1) * step) << c.late;
        EXPECT_GT(clock.now + 6, start + (waits + 1) * step) << c.late;
    }
}

TEST(FramePacer, AfterALongStallItStartsOverInsteadOfRacing) {
    FakeClock c;
    app::FramePacer pacer(60, c.clock());
    c.now += 20 * step;  // the window was dragged, or the machine slept
    pacer.wait();
    const std::uint64_t resumed = c.now;
    for (std::uint64_t k = 1; k <= 3; ++k) {
        pacer.wait();
        EXPECT_FALSE(c.sleeps.empty()) << "frame " << k << " after the stall ran at once";
        EXPECT_LE(c.now, resumed + k * step);
        EXPECT_GT(c.now + 6, resumed + k * step);
        c.sleeps.clear();
    }
}
