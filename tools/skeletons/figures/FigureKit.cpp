/*
 * Turns finished atlases and skeletons into files plus a text report, and supplies posing and
 * cairo drawing helpers for figures. Both writers throw when the output cannot be written, so a
 * returned report means the write reported success. The leg solver is pure arithmetic, while the
 * caption and bolt painters draw straight onto the caller's cairo context. Bolts take their jitter
 * from a generator seeded on each call, so equal arguments give the same shape.
 */
#include "tools/skeletons/figures/FigureKit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <sstream>
#include <stdexcept>

namespace fig {

std::string writeSkeleton(const std::filesystem::path& spineDir, const std::string& file,
                          const SkeletonBuilder& skeleton, const std::string& atlasFile, const std::string& notes) {
    if (!skeleton.write(spineDir / file)) throw std::runtime_error("cannot write spine/" + file);
    std::ostringstream out;
    out << "spine/" << file << " (atlas spine/" << atlasFile << ")";
    if (!notes.empty()) out << ": " << notes;
    out << "\n  skins:";
    for (const std::string& s : skeleton.skinNames()) out << ' ' << s;
    out << "\n  animations:";
    for (const std::string& a : skeleton.animationNames()) {
        char buf[32];
        // Three significant digits keep the durations short: 0.45 prints as 0.45 and 0.4 as 0.4.
        std::snprintf(buf, sizeof buf, "%.3g", skeleton.findAnimation(a).duration());
        out << ' ' << a << " " << buf << "s;";
    }
    out << '\n';
    return out.str();
}

std::string writeAtlas(const std::filesystem::path& spineDir, AtlasBuilder& atlas, const std::string& atlasFile) {
    // Building changes the atlas, hence the non-const reference, and it comes before both the
    // write and the page figures reported below.
    atlas.build();
    if (!atlas.write(spineDir, atlasFile)) throw std::runtime_error("cannot write spine/" + atlasFile);
    std::ostringstream out;
    out << "spine/" << atlasFile << ": page " << atlas.pageFile() << ' ' << atlas.pageWidth() << 'x'
        << atlas.pageHeight() << ", " << atlas.regions().size() << " regions at " << atlas.pixelsPerUnit()
        << " px/unit\n";
    return out.str();
}

// Solves the triangle of thigh, shin and hip-to-ankle distance with the law of cosines. With a = b
// = 50 and drop = 20 the distance is 80, the hip angle 36.9 and the knee angle 106.3, giving thigh
// 36.9, shin -73.7 and foot 36.9; the three sum to zero. Both lengths must be positive.
LegAngles legForDrop(double a, double b, double drop) {
    // The lower bound keeps the triangle closed and the divisor above zero even when both bones
    // are equally long.
    const double d = std::clamp(a + b - drop, std::fabs(a - b) + 1e-3, a + b);
    const double hip = std::acos(std::clamp((a * a + d * d - b * b) / (2 * a * d), -1.0, 1.0));
    const double knee = std::acos(std::clamp((a * a + b * b - d * d) / (2 * a * b), -1.0, 1.0));
    const double deg = 180.0 / std::numbers::pi;
    LegAngles out;
    out.thigh = hip * deg;                            // swing the knee forward
    out.shin = -(180.0 - knee * deg);                 // fold back down to the ankle
    out.foot = -(out.thigh + out.shin);               // keep the sole level
    // A straight leg returns exact zeros instead of rounding residue from acos.
    if (drop <= 0) out = {};
    return out;
}

void caption(cairo_t* cr, const std::string& text, double x, double y, double size, const Rgb& top,
             const Rgb& bottom, double maxWidth, double outline) {
    cairo_save(cr);
    cairo_font_options_t* fo = cairo_font_options_create();
    cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, fo);
    cairo_font_options_destroy(fo);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    // Zero maxWidth means no limit. Text 120 wide at size 30 with a limit of 90 drops to size
    // 22.5, then is measured again for centring.
    if (maxWidth > 0 && ext.x_advance > maxWidth) {
        size *= maxWidth / ext.x_advance;
        cairo_set_font_size(cr, size);
        cairo_text_extents(cr, text.c_str(), &ext);
    }
    cairo_text_extents_t cap;
    cairo_text_extents(cr, "H", &cap);
    // The bearing of H is negative, so a cap height of 14 puts the baseline 7 below y.
    const double bx = x - ext.x_advance / 2, by = y - cap.y_bearing / 2;
    const double ow = outline < 0 ? size * 0.16 : outline;
    // Shadow, outline, then the gradient face.
    cairo_new_path(cr);
    cairo_move_to(cr, bx, by + size * 0.08);
    cairo_text_path(cr, text.c_str());
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_set_line_width(cr, ow);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_move_to(cr, bx, by);
    cairo_text_path(cr, text.c_str());
    paint::set(cr, pal::kInk);
    cairo_set_line_width(cr, ow);
    // The stroke straddles the glyph edge; the kept path lets the gradient fill cover its inner
    // half.
    cairo_stroke_preserve(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, by + cap.y_bearing, 0, by);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

// Each call advances the state, so the order of calls decides which value each caller gets. The
// remainder is at most 1000002, which keeps the result below 1.
double Scatter::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_ % 1000003u) / 1000003.0;
}

void bolt(cairo_t* cr, paint::Pt a, paint::Pt b, int segments, double jitter, unsigned seed, const Rgb& core,
          const Rgb& halo, double width) {
    Scatter rng(seed);
    const double dx = b.first - a.first, dy = b.second - a.second;
    const double len = std::hypot(dx, dy);
    // Unit normal of the line, along which kinks are displaced; coinciding ends get a zero normal
    // instead of a division by zero.
    const double nx = len > 0 ? -dy / len : 0, ny = len > 0 ? dx / len : 0;
    cairo_new_path(cr);
    cairo_move_to(cr, a.first, a.second);
    // Both ends stay exact: 4 segments give 3 kinks, at 0.25, 0.5 and 0.75.
    for (int i = 1; i < segments; ++i) {
        const double t = static_cast<double>(i) / segments;
        const double off = rng.range(-jitter, jitter);
        cairo_line_to(cr, a.first + dx * t + nx * off, a.second + dy * t + ny * off);
    }
    cairo_line_to(cr, b.first, b.second);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    paint::set(cr, halo);
    cairo_set_line_width(cr, width * 2.6);
    cairo_stroke_preserve(cr);
    paint::set(cr, core);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

}  // namespace fig
