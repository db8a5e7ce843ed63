#pragma once
// Real time in, whole fixed logic steps out: the pacing every windowed backend shares.

#include "engine/core/Types.h"

namespace eng {

/// Turns elapsed real time into a number of fixed logic steps to run now. One frame period is one
/// step long; at speed N a period runs N steps, so a faster game stays exactly as deterministic.
/// Knows no clock: the backend measures time and feeds it in.
class FrameClock {
public:
    /// `step`: seconds of one logic step (and of one frame period); `maxCatchUp`: frame periods
    /// one call may catch up after a stall before the rest is dropped.
    explicit FrameClock(double step = kFrameStep, int maxCatchUp = 4);

    /// Logic steps per frame period (1 normal speed, 2 double speed); clamped to 1..8.
    void setSpeed(int stepsPerPeriod);
    int speed() const { return speed_; }
    /// Adds elapsed real seconds (negative or not-a-number counts as none); answers how many
    /// logic steps to run now: whole periods due times the speed, at most `maxCatchUp` periods.
    /// A backlog beyond that is dropped instead of raced through.
    int advance(double realSeconds);
    /// Real seconds until the next period is due (0 when one is due now).
    double untilNext() const;
    /// Forgets the time gathered so far (after the loop was stopped).
    void restart() { pending_ = 0.0; }
    /// Seconds of one logic step.
    double step() const { return step_; }

private:
    double step_;
    int maxCatchUp_;
    int speed_ = 1;
    double pending_ = 0.0;
};

}  // namespace eng
