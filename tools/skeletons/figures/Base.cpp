// The robot's base: a steel deck whose top face is the line the feet stand on (y = 0), so the
// figure at (180, 192) meets the body's feet. Its lower part reaches under the foreground strip.

#include "tools/skeletons/figures/FigureKit.h"
#include "tools/skeletons/figures/Figures.h"

namespace fig {

namespace {

constexpr double kLw = 2.5;
const Ramp kDark{hex(0x4a525a), hex(0x2a3036), hex(0x14181c)};

void drawDeck(cairo_t* cr, double w, double h) {
    // y down; the deck's top face at region y 6 (the feet line), the front face below it.
    const double top = 6;
    paint::roundRect(cr, 3, top + 2, w - 6, h - top - 5, 6);  // front face
    paint::shade(cr, pal::kSteel, kLw);
    // Hazard band along the front.
    cairo_save(cr);
    paint::roundRect(cr, 10, h - 12, w - 20, 6, 2);
    cairo_clip_preserve(cr);
    paint::set(cr, hex(0x1b1b1b));
    cairo_fill(cr);
    paint::set(cr, hex(0xffc421));
    for (double x = 0; x < w + 10; x += 12) paint::polygon(cr, {{x, h - 6}, {x + 6, h - 6}, {x + 12, h - 12}, {x + 6, h - 12}});
    cairo_fill(cr);
    cairo_restore(cr);
    // Top face: a thin bright lip seen from just above.
    paint::roundRect(cr, 1.5, top - 4.5, w - 3, 9, 4.5);
    paint::shade(cr, Ramp{hex(0xa9c4d8), hex(0x6f8fa8), hex(0x4a7190)}, kLw);
    // Rivets and panel seams.
    for (double x : {14.0, w - 14}) {
        paint::ellipse(cr, x, top + 10, 2, 2);
        paint::fill(cr, pal::kInk.alpha(0.7));
    }
    for (double x : {w * 0.3, w * 0.7}) paint::line(cr, {x, top + 6}, {x, h - 14}, pal::kInk.alpha(0.35), 1.4);
}

void drawPedestal(cairo_t* cr, double w, double h) {
    paint::polygon(cr, {{10, 2}, {w - 10, 2}, {w - 3, h - 12}, {3, h - 12}});
    paint::shade(cr, pal::kSteelDeep, kLw);
    paint::roundRect(cr, 2, h - 14, w - 4, 12, 4);  // anchor plate
    paint::shade(cr, kDark, kLw);
    for (int i = 0; i < 5; ++i) {
        paint::roundRect(cr, w / 2 - 40 + i * 17.0, 12, 8, h - 32, 2);
    }
    paint::fill(cr, Rgb{0, 0, 0, 0.4});
    // Orange warning bars on the sides.
    paint::roundRect(cr, 14, 8, 10, 6, 2);
    paint::roundRect(cr, w - 24, 8, 10, 6, 2);
    paint::fill(cr, pal::kOrange.base);
}

void drawStrut(cairo_t* cr, double w, double h) {
    paint::roundRect(cr, w / 2 - 5, 2, 10, h - 4, 4);
    paint::shade(cr, kDark, kLw * 0.8);
    paint::roundRect(cr, w / 2 - 3, 4, 6, h * 0.55, 3);
    paint::shade(cr, Ramp{hex(0xe6eef3), hex(0xb9c2c8), hex(0x7d878e)}, kLw * 0.6);
}

void drawLamp(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    cairo_scale(cr, 1, h / w);
    paint::glow(cr, w / 2, w / 2, w / 2 - 1, pal::kCyan.light, 0.9);
    cairo_restore(cr);
    paint::roundRect(cr, w / 2 - 5, h / 2 - 2.5, 10, 5, 2.5);
    paint::fill(cr, hex(0xeaffff));
}

void drawSpark(cairo_t* cr, double w) {
    paint::glow(cr, w / 2, w / 2, w / 2 - 1, pal::kOrange.light, 0.9);
    paint::star(cr, w / 2, w / 2, w * 0.08, w * 0.42, 4, 0.4);
    paint::fill(cr, hex(0xfff6c0));
}

}  // namespace

std::string writeBase(const std::filesystem::path& spine) {
    AtlasBuilder atlas("base.png", 2.0);
    atlas.add("base/deck", 180, 34, drawDeck);
    atlas.add("base/pedestal", 132, 56, drawPedestal);
    atlas.add("base/strut", 16, 44, drawStrut);
    atlas.add("base/lamp", 22, 14, drawLamp);
    atlas.add("base/spark", 30, 30, [](cairo_t* cr, double w, double) { drawSpark(cr, w); });

    SkeletonBuilder s(180, 90);
    s.bone("root", "");
    s.bone("deck", "root");
    s.bone("spark", "deck", {.x = 30, .y = -12});
    s.slot("strut_b", "root", "strut");
    s.slot("strut_f", "root", "strut");
    s.slot("pedestal", "root", "pedestal");
    s.slot("deck", "deck", "deck");
    for (int i = 0; i < 3; ++i) s.slot("lamp_" + std::to_string(i), "deck", "lamp_" + std::to_string(i));
    s.slot("spark", "spark");
    s.attach("default", "strut_b", "strut", atlas, "base/strut", -56, -36, -14);
    s.attach("default", "strut_f", "strut", atlas, "base/strut", 56, -36, 14);
    s.attach("default", "pedestal", "pedestal", atlas, "base/pedestal", 0, -44);
    // The deck's top face (region row 6) lies on y = 0.
    s.attach("default", "deck", "deck", atlas, "base/deck", 0, 6 - 34.0 / 2);
    for (int i = 0; i < 3; ++i)
        s.attach("default", "lamp_" + std::to_string(i), "lamp_" + std::to_string(i), atlas, "base/lamp",
                 -44 + 44.0 * i, -15);
    s.attach("default", "spark", "spark", atlas, "base/spark");

    // idle: the three deck lamps chase left to right.
    {
        auto& a = s.animation("idle");
        for (int i = 0; i < 3; ++i) {
            const std::string slot = "lamp_" + std::to_string(i);
            const double t0 = 0.3 * i;
            a.alpha(slot, 0, i == 0 ? 1 : 0.35).alpha(slot, t0 + 0.001, 0.35).alpha(slot, t0 + 0.15, 1)
                .alpha(slot, t0 + 0.45, 0.35).alpha(slot, 1.2, 0.35);
        }
        a.attachment("spark", 0, std::nullopt);
    }
    // die: the lamps flash red and fail, the deck jolts, sparks fly, the steel goes dull.
    {
        auto& a = s.animation("die");
        const auto red = skel::Rgba8::hex(0xff4a3aff), off = skel::Rgba8::hex(0xff4a3a00);
        for (int i = 0; i < 3; ++i) {
            const std::string slot = "lamp_" + std::to_string(i);
            a.color(slot, 0, red, Curve::Stepped).color(slot, 0.1, off, Curve::Stepped)
                .color(slot, 0.2, red, Curve::Stepped).color(slot, 0.3, off, Curve::Stepped)
                .color(slot, 0.4, red).color(slot, 0.8, off);
        }
        a.translate("deck", 0, 0, 0).translate("deck", 0.05, 0, -3).translate("deck", 0.15, 0, 1)
            .translate("deck", 0.3, 0, -1.5);
        a.rotate("deck", 0, 0).rotate("deck", 0.05, -1.5).rotate("deck", 0.3, -1);
        a.attachment("spark", 0, "spark").attachment("spark", 0.4, std::nullopt);
        a.scale("spark", 0, 0.5).scale("spark", 0.1, 1.3).scale("spark", 0.2, 0.6).scale("spark", 0.4, 1.2);
        a.alpha("spark", 0, 1).alpha("spark", 0.4, 0);
        for (const char* slot : {"deck", "pedestal", "strut_b", "strut_f"})
            a.color(slot, 0, skel::Rgba8{}).color(slot, 1.0, skel::Rgba8::hex(0x8a9099ff));
    }

    std::string report = writeAtlas(spine, atlas, "base.atlas");
    report += writeSkeleton(spine, "base.json", s, "base.atlas",
                            "robot base, 180 x 90 units, origin on the deck's top face where the feet stand");
    return report;
}

}  // namespace fig
