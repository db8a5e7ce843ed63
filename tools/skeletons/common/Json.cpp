/*
 * Rounds doubles to three decimals for the JSON output and turns a colour's channels into hex
 * text.
 */
#include "tools/skeletons/common/Json.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace skel {

Json number(double v) {
    // NaN and infinity have no JSON form, so they become 0.
    if (!std::isfinite(v)) return Json(0);
    const double r = std::round(v * 1000.0) / 1000.0;
    const double whole = std::round(r);
    // Whole numbers as integers; this also folds -0 into 0.
    if (std::fabs(r - whole) < 1e-9 && std::fabs(whole) < 1e15) return Json(static_cast<std::int64_t>(whole));
    return Json(r);
}

Rgba8 Rgba8::white(double alpha) {
    const double a = std::clamp(alpha, 0.0, 1.0);
    // Half opacity gives 127.5, which lround takes to 128, or "80" in text().
    return {255, 255, 255, static_cast<std::uint8_t>(std::lround(a * 255.0))};
}

std::string Rgba8::text() const {
    char buf[9];
    std::snprintf(buf, sizeof buf, "%02x%02x%02x%02x", r, g, b, a);
    return buf;
}

}  // namespace skel
