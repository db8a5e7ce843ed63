// Interface effects on one figure: selection frames, hints and markers sized to what they mark.
// Sizes (design points, at the node scales the screens use): gun icons 112 x 76 (shown at 0.8, as
// is the marker), craft rows 364 x 124, daily-task rows 1088 x 128, hub buttons 112 x 124, level
// tiles 138 across on a 200 x 190 grid (boss tiles 152 with a crest reaching 87 above the centre),
// world icons about 110, the reward icon 68 (at 1.4, effect at 1.2).

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "tools/skeletons/figures/FigureKit.h"
#include "tools/skeletons/figures/Figures.h"

namespace fig {

namespace {

using skel::AnimationBuilder;
using skel::Rgba8;

constexpr int kSparks = 4;

// A slice of glowing edge across its height: soft halo, bright core. Stretched along the edge.
void drawBar(cairo_t* cr, double w, double h) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.9, 0.5, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.3, 1, 0.85, 0.4, 0.45);
    cairo_pattern_add_color_stop_rgba(p, 0.45, 1, 0.95, 0.7, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 0.95, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.55, 1, 0.95, 0.7, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.7, 1, 0.85, 0.4, 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.9, 0.5, 0);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void drawDot(cairo_t* cr, double w, double) {
    paint::glow(cr, w / 2, w / 2, w / 2 - 0.5, hex(0xffe9a0), 1.0);
    paint::ellipse(cr, w / 2, w / 2, w * 0.09, w * 0.09);
    paint::fill(cr, hex(0xfffbe8));
}

void drawBracket(cairo_t* cr, double w, double h) {
    // An L opening to the bottom right; attachments turn it to each corner.
    paint::polygon(cr, {{3, 3}, {w - 3, 3}, {w - 3, 10}, {10, 10}, {10, h - 3}, {3, h - 3}});
    paint::shade(cr, pal::kGold, 2.2);
}

// Twelve rays from `inner` (a fraction of the radius) outwards, brightest where they start.
void drawRays(cairo_t* cr, double w, double inner) {
    const double c = w / 2;
    cairo_pattern_t* p = cairo_pattern_create_radial(c, c, c * inner, c, c, c);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.95, 0.7, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 0.85, 0.4, 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.8, 0.3, 0);
    for (int i = 0; i < 12; ++i) {
        const double a = i * std::numbers::pi / 6;
        cairo_new_sub_path(cr);
        cairo_arc(cr, c, c, c, a - 0.11, a + 0.11);
        cairo_arc_negative(cr, c, c, c * inner, a + 0.11, a - 0.11);
        cairo_close_path(cr);
    }
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void drawSparkle(cairo_t* cr, double w, double) {
    paint::glow(cr, w / 2, w / 2, w / 2 - 1, hex(0xffe9a0), 0.7);
    paint::star(cr, w / 2, w / 2, w * 0.07, w * 0.48, 4, 0);
    paint::fill(cr, pal::kWhite);
}

void drawRing(cairo_t* cr, double w, double) {
    paint::ring(cr, w / 2, w / 2, w / 2 - 6, hex(0xffd84a, 0.45), 9);
    paint::ring(cr, w / 2, w / 2, w / 2 - 6, hex(0xfff6d0), 3);
}

void drawGlow(cairo_t* cr, double w, double) { paint::glow(cr, w / 2, w / 2, w / 2 - 1, pal::kWhite, 0.9); }

void drawArrow(cairo_t* cr, double w, double h, const Ramp& r) {
    paint::polygon(cr, {{w * 0.3, 3}, {w * 0.7, 3}, {w * 0.7, h * 0.45}, {w - 3, h * 0.45}, {w / 2, h - 3},
                        {3, h * 0.45}, {w * 0.3, h * 0.45}});
    paint::shade(cr, r, 2.8);
    paint::gloss(cr, w * 0.36, 7, w * 0.1, h * 0.32, 0.5);
}

void drawBadge(cairo_t* cr, double w, double) {
    paint::ellipse(cr, w / 2, w / 2, w / 2 - 2, w / 2 - 2);
    paint::shade(cr, pal::kRed, 2.5);
    caption(cr, "!", w / 2, w / 2, w * 0.62, pal::kWhite, hex(0xffe0d8), 0, 2);
}

void drawSweep(cairo_t* cr, double w, double h) {
    // A slanted streak of light that fades at its sides and ends.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 0.9, 0.7);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    paint::polygon(cr, {{w * 0.35, 0}, {w, 0}, {w * 0.65, h}, {0, h}});
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

const std::vector<std::string>& slotNames() {
    static const std::vector<std::string> k = [] {
        std::vector<std::string> v = {"glow", "rays", "ring", "ring2", "bar_t", "bar_b", "bar_l", "bar_r",
                                      "dot_0", "dot_1", "dot_2", "dot_3", "br_0", "br_1", "br_2", "br_3",
                                      "sweep", "arrow", "badge"};
        for (int i = 0; i < kSparks; ++i) v.push_back("spark_" + std::to_string(i));
        return v;
    }();
    return k;
}

void hideUnused(AnimationBuilder& a) {
    for (const std::string& slot : slotNames()) {
        bool used = false;
        for (const std::string& s : a.slotNames()) used = used || s == slot;
        if (!used) a.attachment(slot, 0, std::nullopt);
    }
}

Rgba8 withAlpha(Rgba8 c, double a) {
    c.a = static_cast<std::uint8_t>(std::lround(std::clamp(a, 0.0, 1.0) * 255));
    return c;
}

// A glowing frame of w x h around the origin: four stretched edges and four corner dots, named
// `name`_... in every slot so an animation can switch to it.
void addFrame(SkeletonBuilder& s, const std::string& name, double w, double h, double thick) {
    const double x = w / 2, y = h / 2;
    s.attach("default", "bar_t", name, skel::RegionAttachment{"ui/bar", 0, y, 0, 1, 1, w, thick});
    s.attach("default", "bar_b", name, skel::RegionAttachment{"ui/bar", 0, -y, 0, 1, 1, w, thick});
    s.attach("default", "bar_l", name, skel::RegionAttachment{"ui/bar", -x, 0, 90, 1, 1, h, thick});
    s.attach("default", "bar_r", name, skel::RegionAttachment{"ui/bar", x, 0, 90, 1, 1, h, thick});
    const double d = thick * 1.6;
    const double cx[4] = {-x, x, x, -x}, cy[4] = {y, y, -y, -y};
    for (int i = 0; i < 4; ++i)
        s.attach("default", "dot_" + std::to_string(i), name,
                 skel::RegionAttachment{"ui/dot", cx[i], cy[i], 0, 1, 1, d, d});
}

// Shows frame `name`, tinted, its alpha pulsing between lo and hi over the period.
void showFrame(AnimationBuilder& a, const std::string& name, Rgba8 tint, double lo, double hi, double period) {
    for (const char* slot : {"bar_t", "bar_b", "bar_l", "bar_r", "dot_0", "dot_1", "dot_2", "dot_3"}) {
        a.attachment(slot, 0, name);
        a.color(slot, 0, withAlpha(tint, lo)).color(slot, period / 2, withAlpha(tint, hi))
            .color(slot, period, withAlpha(tint, lo));
    }
}

void sweepAcross(AnimationBuilder& a, double x0, double x1, double t0, double t1, double height, double end) {
    a.attachment("sweep", 0, "sweep");
    a.scale("sweep", 0, 1, height / 140.0);
    a.translate("sweep", 0, x0, 0).translate("sweep", t0, x0, 0).translate("sweep", t1, x1, 0)
        .translate("sweep", end, x1, 0);
    a.alpha("sweep", 0, 0).alpha("sweep", t0, 0).alpha("sweep", (t0 + t1) / 2, 0.8).alpha("sweep", t1, 0)
        .alpha("sweep", end, 0);
}

void twinkle(AnimationBuilder& a, double radius, double period, Rgba8 tint, unsigned seed) {
    Scatter rng(seed);
    for (int i = 0; i < kSparks; ++i) {
        const std::string slot = "spark_" + std::to_string(i);
        const double ang = i * std::numbers::pi / 2 + rng.range(0.2, 1.2), r = radius * rng.range(0.75, 1.05);
        // Staggered starts; every twinkle ends within the period so the loop stays seamless.
        const double t0 = period * 0.6 * i / (kSparks - 1), t1 = t0 + period * 0.35;
        a.attachment(slot, 0, "sparkle");
        a.translate(slot, 0, r * std::cos(ang), r * std::sin(ang));
        a.scale(slot, 0, 0.2).scale(slot, t0, 0.2).scale(slot, (t0 + t1) / 2, 1.1).scale(slot, t1, 0.2)
            .scale(slot, period, 0.2);
        a.rotate(slot, 0, 0).rotate(slot, t1, 60);
        a.color(slot, 0, withAlpha(tint, 0)).color(slot, t0, withAlpha(tint, 0))
            .color(slot, (t0 + t1) / 2, withAlpha(tint, 1)).color(slot, t1, withAlpha(tint, 0))
            .color(slot, period, withAlpha(tint, 0));
    }
}

// Corner brackets round a w x h box, breathing outwards by `out`.
void brackets(AnimationBuilder& a, double w, double h, double out, double period) {
    const double sx[4] = {-1, 1, 1, -1}, sy[4] = {1, 1, -1, -1};
    for (int i = 0; i < 4; ++i) {
        const std::string slot = "br_" + std::to_string(i);
        const double x = sx[i] * w / 2, y = sy[i] * h / 2;
        a.attachment(slot, 0, "bracket");
        a.translate(slot, 0, x, y).translate(slot, period / 2, x + sx[i] * out, y + sy[i] * out)
            .translate(slot, period, x, y);
    }
}

}  // namespace

std::string writeEffectUi(const std::filesystem::path& spine) {
    AtlasBuilder atlas("effect_ui.png", 1.0);
    atlas.add("ui/bar", 16, 24, drawBar);
    atlas.add("ui/dot", 32, 32, drawDot);
    atlas.add("ui/bracket", 28, 28, drawBracket);
    atlas.add("ui/rays", 256, 256, [](cairo_t* cr, double w, double) { drawRays(cr, w, 0); });
    // Rays that start outside a level tile, since the marker is drawn over it.
    atlas.add("ui/rays_out", 256, 256, [](cairo_t* cr, double w, double) { drawRays(cr, w, 0.68); });
    atlas.add("ui/sparkle", 26, 26, drawSparkle);
    atlas.add("ui/ring", 128, 128, drawRing);
    atlas.add("ui/glow", 128, 128, drawGlow);
    atlas.add("ui/arrow", 36, 40, [](cairo_t* cr, double w, double h) { drawArrow(cr, w, h, pal::kGold); });
    atlas.add("ui/arrow_boss", 38, 30, [](cairo_t* cr, double w, double h) { drawArrow(cr, w, h, pal::kRed); });
    atlas.add("ui/badge", 38, 38, drawBadge);
    atlas.add("ui/sweep", 44, 140, drawSweep);

    SkeletonBuilder s(1120, 300);
    s.bone("root", "");
    for (const std::string& slot : slotNames()) s.bone(slot, "root");
    for (const std::string& slot : slotNames()) s.slot(slot, slot);
    s.attach("default", "glow", "glow", atlas, "ui/glow");
    s.attach("default", "rays", "rays", atlas, "ui/rays");
    s.attach("default", "rays", "rays_out", atlas, "ui/rays_out");
    s.attach("default", "ring", "ring", atlas, "ui/ring");
    s.attach("default", "ring2", "ring", atlas, "ui/ring");
    s.attach("default", "sweep", "sweep", atlas, "ui/sweep");
    // Arrows hang from their tip: the bone is where they point.
    s.attach("default", "arrow", "arrow", atlas, "ui/arrow", 0, 20);
    s.attach("default", "arrow", "arrow_boss", atlas, "ui/arrow_boss", 0, 15);
    s.attach("default", "badge", "badge", atlas, "ui/badge");
    for (int i = 0; i < kSparks; ++i) s.attach("default", "spark_" + std::to_string(i), "sparkle", atlas, "ui/sparkle");
    // Brackets are drawn opening to the bottom right with their corner near the region's top left;
    // each is turned to its corner and offset so that corner sits on its bone.
    const double rot[4] = {0, -90, 180, 90};  // top-left, top-right, bottom-right, bottom-left
    const double ox[4] = {11, -11, -11, 11}, oy[4] = {-11, -11, 11, 11};
    for (int i = 0; i < 4; ++i)
        s.attach("default", "br_" + std::to_string(i), "bracket", atlas, "ui/bracket", ox[i], oy[i], rot[i]);
    addFrame(s, "gun", 118, 82, 18);
    addFrame(s, "item", 370, 130, 22);
    addFrame(s, "quest", 1094, 134, 24);
    addFrame(s, "button", 116, 128, 20);

    const Rgba8 gold = Rgba8::hex(0xffd84aff), white{}, green = Rgba8::hex(0x9cf25aff), red = Rgba8::hex(0xff5a3aff);

    {  // the gun in hand: a gold frame with breathing corner brackets
        auto& a = s.animation("effect_recent_gun");
        showFrame(a, "gun", gold, 0.55, 1, 1.0);
        brackets(a, 124, 88, 4, 1.0);
        a.attachment("glow", 0, "glow");
        a.scale("glow", 0, 1.1, 0.75);
        a.color("glow", 0, withAlpha(gold, 0.15)).color("glow", 0.5, withAlpha(gold, 0.3)).color("glow", 1.0, withAlpha(gold, 0.15));
        hideUnused(a);
    }
    {  // the current world: slowly turning rays and ripples behind its icon
        auto& a = s.animation("effect_recent_zone");
        a.attachment("rays", 0, "rays").attachment("glow", 0, "glow").attachment("ring", 0, "ring")
            .attachment("ring2", 0, "ring");
        a.scale("rays", 0, 0.78).scale("rays", 1, 0.84).scale("rays", 2, 0.78);
        a.rotate("rays", 0, 0).rotate("rays", 1, -15).rotate("rays", 2, -30);  // 12 rays: a 30 degree turn loops
        a.color("rays", 0, withAlpha(gold, 0.7)).color("rays", 1, withAlpha(gold, 0.9)).color("rays", 2, withAlpha(gold, 0.7));
        a.scale("glow", 0, 1.3).scale("glow", 1, 1.45).scale("glow", 2, 1.3);
        a.color("glow", 0, withAlpha(gold, 0.5));
        // Two ripples, half a cycle apart, each swelling from 0.8 to 1.6 and fading.
        a.scale("ring", 0, 0.8).scale("ring", 2, 1.6);
        a.color("ring", 0, withAlpha(gold, 0.9)).color("ring", 2, withAlpha(gold, 0));
        a.scale("ring2", 0, 1.2).scale("ring2", 0.999, 1.6, Curve::Stepped).scale("ring2", 1, 0.8).scale("ring2", 2, 1.2);
        a.color("ring2", 0, withAlpha(gold, 0.45)).color("ring2", 0.999, withAlpha(gold, 0), Curve::Stepped)
            .color("ring2", 1, withAlpha(gold, 0.9)).color("ring2", 2, withAlpha(gold, 0.45));
        hideUnused(a);
    }
    // Level markers stay inside their grid cell: the row above ends 123 above the tile's centre and
    // the zone banner 126 above the top row, so the arrows bob in the gap without reaching either.
    {  // the level to play: an arrow bobbing onto the tile's top edge and a pulsing ring round it
        auto& a = s.animation("effect_recent_level");
        a.attachment("arrow", 0, "arrow").attachment("ring", 0, "ring").attachment("glow", 0, "glow");
        a.translate("arrow", 0, 0, 60).translate("arrow", 0.5, 0, 70).translate("arrow", 1.0, 0, 60);
        a.scale("arrow", 0, 1, 0.92).scale("arrow", 0.1, 1, 1).scale("arrow", 0.9, 1, 1).scale("arrow", 1.0, 1, 0.92);
        a.scale("ring", 0, 1.15).scale("ring", 0.5, 1.25).scale("ring", 1.0, 1.15);
        a.color("ring", 0, withAlpha(gold, 0.6)).color("ring", 0.5, withAlpha(gold, 1)).color("ring", 1.0, withAlpha(gold, 0.6));
        a.scale("glow", 0, 1.2);
        a.color("glow", 0, withAlpha(gold, 0.2)).color("glow", 0.5, withAlpha(gold, 0.35)).color("glow", 1.0, withAlpha(gold, 0.2));
        twinkle(a, 80, 1.0, white, 3);
        hideUnused(a);
    }
    {  // a boss level to play: red, faster, turning rays behind; the arrow points at the tile's skull crest
        auto& a = s.animation("effect_recent_boss_level");
        a.attachment("arrow", 0, "arrow_boss").attachment("ring", 0, "ring").attachment("rays", 0, "rays_out");
        a.translate("arrow", 0, 0, 82).translate("arrow", 0.4, 0, 88).translate("arrow", 0.8, 0, 82);
        a.scale("ring", 0, 1.2).scale("ring", 0.4, 1.32).scale("ring", 0.8, 1.2);
        a.color("ring", 0, withAlpha(red, 0.7)).color("ring", 0.4, withAlpha(red, 1)).color("ring", 0.8, withAlpha(red, 0.7));
        a.scale("rays", 0, 0.875);
        a.rotate("rays", 0, 0).rotate("rays", 0.4, -15).rotate("rays", 0.8, -30);
        a.color("rays", 0, withAlpha(red, 0.55)).color("rays", 0.4, withAlpha(red, 0.75)).color("rays", 0.8, withAlpha(red, 0.55));
        hideUnused(a);
    }
    {  // a daily task to claim: the row's frame glows and a light sweeps across it
        auto& a = s.animation("effect_tab_quest");
        showFrame(a, "quest", gold, 0.45, 1, 1.6);
        sweepAcross(a, -520, 520, 0.1, 1.0, 128, 1.6);
        hideUnused(a);
    }
    {  // a craft row that can be upgraded
        auto& a = s.animation("effect_tab_item");
        showFrame(a, "item", green, 0.45, 1, 1.2);
        sweepAcross(a, -170, 170, 0.1, 0.7, 124, 1.2);
        hideUnused(a);
    }
    {  // behind a reward: turning rays, a warm glow and twinkles
        auto& a = s.animation("effect_reward");
        a.attachment("rays", 0, "rays").attachment("glow", 0, "glow");
        a.scale("rays", 0, 1.05).scale("rays", 1.5, 1.15).scale("rays", 3.0, 1.05);
        a.rotate("rays", 0, 0).rotate("rays", 1.0, -10).rotate("rays", 2.0, -20).rotate("rays", 3.0, -30);
        a.color("rays", 0, white);
        a.scale("glow", 0, 1.3).scale("glow", 1.5, 1.5).scale("glow", 3.0, 1.3);
        a.color("glow", 0, withAlpha(gold, 0.55)).color("glow", 1.5, withAlpha(gold, 0.8)).color("glow", 3.0, withAlpha(gold, 0.55));
        twinkle(a, 120, 3.0, white, 9);
        hideUnused(a);
    }
    // Hub button hints: a glowing frame and a bouncing "!" on the corner that faces the middle of the screen (the
    // craft button stands at the left edge, the daily-task button at the right one).
    for (const bool craft : {true, false}) {
        auto& a = s.animation(craft ? "effect_button_craft" : "effect_button_quest");
        showFrame(a, "button", craft ? gold : green, 0.6, 1, 0.8);
        a.attachment("badge", 0, "badge");
        const double bx = craft ? 44 : -44;
        a.translate("badge", 0, bx, 50).translate("badge", 0.4, bx, 58).translate("badge", 0.8, bx, 50);
        a.scale("badge", 0, 1).scale("badge", 0.1, 1.15).scale("badge", 0.25, 1).scale("badge", 0.8, 1);
        a.rotate("badge", 0, -8).rotate("badge", 0.4, 8).rotate("badge", 0.8, -8);
        hideUnused(a);
    }

    std::string report = writeAtlas(spine, atlas, "effect_ui.atlas");
    report += writeSkeleton(spine, "effect_ui.json", s, "effect_ui.atlas",
                            "interface effects centred on what they mark: gun frame 118 x 82, craft row 370 x 130, "
                            "task row 1094 x 134, hub button 116 x 128, level arrow tip 60..70 above the centre (boss 82..88)");
    return report;
}

}  // namespace fig
