#include "tools/skeletons/zombies/Gait.h"

#include <algorithm>
#include <cmath>

namespace zsk {

LimbAngles solveLimb(V2 joint, double parentAngle, double l1, double l2, V2 target, bool bendForward, double endAngle) {
    LimbAngles out;
    const double want = length(target - joint);
    // Never quite straight, so the middle joint keeps its side.
    const double d = std::clamp(want, std::fabs(l1 - l2) + 0.01, (l1 + l2) * 0.999);
    out.miss = std::max(0.0, want - d);
    const double towards = hangAngle(joint, target);
    const double cosA = std::clamp((l1 * l1 + d * d - l2 * l2) / (2 * l1 * d), -1.0, 1.0);
    const double a = deg(std::acos(cosA));
    // Positive hanging angles swing towards +x, so a forward (-x) middle joint takes the smaller angle.
    const double upper = bendForward ? towards - a : towards + a;
    const V2 mid = hang(joint, upper, l1);
    // Aim the lower bone at the wanted point even when it is out of reach.
    const double lower = hangAngle(mid, target);
    out.upper = upper - parentAngle;
    out.lower = lower - upper;
    out.end = endAngle - lower;
    return out;
}

FootAt footAt(const Step& s, double t) {
    double p = std::fmod(t / s.cycle - s.offset, 1.0);
    if (p < 0) p += 1.0;
    const double d = stride(s);
    FootAt f;
    if (p < s.duty) {
        // Planted: the ground slides back under the figure at the walking speed.
        f.pos = {s.centre - d / 2 + s.speed * p * s.cycle, 0};
        f.planted = true;
        // Heel rises a little at the end of the stance.
        const double late = std::max(0.0, (p / s.duty - 0.8) / 0.2);
        f.tilt = 14.0 * late * (1 - s.drag);
        f.pos.y = 3.0 * late * (1 - s.drag);
        return f;
    }
    const double q = (p - s.duty) / (1 - s.duty);
    const double e = smooth(q);
    f.pos = {s.centre + d / 2 - d * e, s.lift * std::sin(q * 3.14159265358979) * (1 - 0.7 * s.drag)};
    // Toes down when pushing off, up when reaching forward; a dragged foot scrapes its toes.
    f.tilt = lerp(18.0, -10.0, e) * (1 - s.drag) + s.drag * 20.0 * std::sin(q * 3.14159265358979);
    return f;
}

}  // namespace zsk
