// The fixed-step clock: whole steps out of real time, speed, catch-up cap, dropped backlog.

#include "engine/platform/FrameClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// Feeds made-up elapsed times to a clock built with a 0.025-second period and a cap of four
// periods per call, and checks how many steps each call answers. No real time passes, so the
// results are repeatable. The clock keeps its remainder between calls, so the order of the values
// in a row matters and each row or speed starts with a new clock.
struct ClockCase {
    const char* name;
    int speed;
    std::vector<double> elapsed;  // real seconds fed, one call each
    std::vector<int> steps;       // steps answered, one per call
};

TEST(FrameClockTest, StepsForElapsedTime) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const ClockCase cases[] = {
        {"nothing before a whole step", 1, {0.0, 0.01, 0.01}, {0, 0, 0}},
        {"the remainder carries over", 1, {0.01, 0.01, 0.01, 0.021}, {0, 0, 1, 1}},
        {"one step per period", 1, {0.025, 0.025, 0.025}, {1, 1, 1}},
        {"two periods at once", 1, {0.051}, {2}},
        {"double speed runs two steps a period", 2, {0.025, 0.01, 0.02}, {2, 0, 2}},
        {"catch-up stops at four periods", 1, {0.1}, {4}},
        {"a stall drops its backlog", 1, {1.0, 0.0, 0.025}, {4, 0, 1}},
        {"a stall at double speed", 2, {1.0, 0.0}, {8, 0}},
        {"time running backwards counts as none", 1, {-5.0, 0.025}, {0, 1}},
        {"infinite and undefined time count as none", 1, {inf, nan, 0.025}, {0, 0, 1}},
        {"speed below one runs at one", 0, {0.025}, {1}},
        {"speed is capped at eight", 50, {0.025}, {8}},
    };
    for (const ClockCase& c : cases) {
        eng::FrameClock clock(0.025, 4);
        clock.setSpeed(c.speed);
        // Stops before the loop, which indexes steps by the length of elapsed.
        ASSERT_EQ(c.elapsed.size(), c.steps.size()) << c.name;
        for (size_t i = 0; i < c.elapsed.size(); ++i) {
            // For a stall at double speed, 1.0 s is cut to four periods of two steps, 8 in all,
            // and the next call with 0.0 answers 0.
            EXPECT_EQ(clock.advance(c.elapsed[i]), c.steps[i]) << c.name << ", call " << i;
        }
    }
}

TEST(FrameClockTest, WaitUntilNextStepAndRestart) {
    eng::FrameClock clock(0.025, 4);
    EXPECT_DOUBLE_EQ(clock.untilNext(), 0.025);
    EXPECT_EQ(clock.advance(0.015), 0);
    EXPECT_NEAR(clock.untilNext(), 0.010, 1e-12);
    clock.restart();
    EXPECT_DOUBLE_EQ(clock.untilNext(), 0.025);
    // Had restart kept the first 0.015, this call would reach 0.030 and answer 1.
    EXPECT_EQ(clock.advance(0.015), 0);
}

TEST(FrameClockTest, LongRunKeepsRealTime) {
    // Ten seconds fed in uneven slices below the cap give exactly 400 steps, at double speed 800.
    for (int speed : {1, 2}) {
        eng::FrameClock clock(0.025, 4);
        clock.setSpeed(speed);
        int total = 0;
        const double slices[] = {0.016, 0.017, 0.033, 0.004};
        double fed = 0.0;
        for (int i = 0; fed < 10.0 - 1e-9; ++i) {
            // The last slice is cut so that the sum ends at ten seconds: 10 / 0.025 = 400 periods.
            const double s = std::min(slices[i % 4], 10.0 - fed);
            fed += s;
            total += clock.advance(s);
        }
        // Rounding in the many additions can leave the last period a hair short; this tiny extra
        // completes it.
        total += clock.advance(1e-9);
        EXPECT_EQ(total, 400 * speed);
    }
}

}  // namespace
