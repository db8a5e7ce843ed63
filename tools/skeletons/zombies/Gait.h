#pragma once
// Walk cycles that keep planted feet still on the ground: foot paths from the walking speed, and
// two-bone inverse kinematics from the hip (or shoulder) to the ankle (or wrist).

#include "tools/skeletons/zombies/Geometry.h"

namespace zsk {

/// Local rotations (offsets from a zero setup rotation) of a two-bone limb and its end piece.
struct LimbAngles {
    double upper = 0;  ///< thigh or upper arm, relative to the parent bone
    double lower = 0;  ///< shin or forearm, relative to the upper bone
    double end = 0;    ///< foot or hand, relative to the lower bone
    double miss = 0;   ///< how far the target was out of reach (0 when reached)
};

/// Solves a limb hanging from `joint` (in the figure's space) whose parent bone is turned
/// `parentAngle` degrees: upper length l1, lower length l2, so that the lower end reaches `target`.
/// `bendForward` puts the middle joint towards -x (knees of a figure facing left); elbows bend back.
/// The end piece is turned to `endAngle` in the figure's space (0 flat on the ground).
LimbAngles solveLimb(V2 joint, double parentAngle, double l1, double l2, V2 target, bool bendForward,
                     double endAngle = 0);

/// One foot's timing inside a walk cycle, for a figure walking towards -x.
struct Step {
    double cycle = 1;    ///< seconds per cycle (two steps)
    double duty = 0.6;   ///< share of the cycle the foot is planted
    double speed = 100;  ///< walking speed, units per second: the planted foot slides back at this rate
    double centre = 0;   ///< x of the middle of the foot's stance, relative to the root
    double lift = 10;    ///< highest lift of the foot in the swing
    double offset = 0;   ///< phase (0..1) at which the foot is planted at the front
    double drag = 0;     ///< 0..1: a dragged foot lifts its heel less and scrapes its toes
};

/// Where a foot is at time t: ground contact (x, height) relative to the root, and the foot's tilt.
struct FootAt {
    V2 pos;                ///< contact point; y = 0 on the ground
    double tilt = 0;       ///< degrees, counter-clockwise (positive points the toes of a figure facing left down)
    bool planted = false;  ///< true in the stance
};
FootAt footAt(const Step& s, double t);

/// The stride (distance a planted foot travels back) of a step.
inline double stride(const Step& s) { return s.speed * s.duty * s.cycle; }

}  // namespace zsk
