// The shield skill: an energy wall that rises from the ground in front of the robot. The figure
// stands at (400, 188) with its origin on the ground; the wall reaches 300 units up, as high as the
// robot. "appear" raises it (0.5 s), "idle" keeps it shimmering, "disappear" drops it and ends with
// nothing shown, which is also how the battle starts.

#include <cmath>
#include <numbers>

#include "tools/skeletons/figures/FigureKit.h"
#include "tools/skeletons/figures/Figures.h"

namespace fig {

namespace {

// Paints the pieces of an energy wall with cairo, packs them into one atlas and builds the
// skeleton that moves them. The draw functions are callbacks: each paints a region of the width
// and height it is given, with y growing downwards, while bones and attachments count y upwards.
// writeShield joins pictures, slots and bones by name, then keys three animations that follow one
// another: the wall ends one in the size and opacity with which the next begins. The reports of
// both write calls are joined and returned.
constexpr double kWallW = 96, kWallH = 310;

// The wall bulges towards +x (the zombies): a crescent of light with a honeycomb on it.
void wallPath(cairo_t* cr, double w, double h, double inset) {
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.2 + inset, h - inset);
    // The outer edge. At half height the curve reaches 0.2 * 0.25 + 0.85 * 0.75 = 0.69 of the
    // width, about x = 66 of 96.
    cairo_curve_to(cr, w * 0.85, h * 0.8, w * 0.85 - inset, h * 0.2, w * 0.2 + inset, inset);
    // The inner edge runs back down with its control points at 0.55, so it reaches just 0.46 of
    // the width. The crescent is therefore about 22 units thick in the middle and runs to a point
    // at both ends.
    cairo_curve_to(cr, w * 0.55, h * 0.25, w * 0.55, h * 0.75, w * 0.2 + inset, h - inset);
    cairo_close_path(cr);
}

void drawWall(cairo_t* cr, double w, double h) {
    wallPath(cr, w, h, 2);
    cairo_pattern_t* p = cairo_pattern_create_linear(w * 0.2, 0, w * 0.85, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.45, 0.9, 1, 0.15);
    cairo_pattern_add_color_stop_rgba(p, 0.7, 0.55, 0.95, 1, 0.5);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.85, 1, 1, 0.85);
    cairo_set_source(cr, p);
    // The path is kept after the fill because the clip below uses it again.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    // Honeycomb clipped to the wall.
    cairo_save(cr);
    cairo_clip(cr);
    const double r = 9;
    paint::set(cr, hex(0xeaffff, 0.45));
    cairo_set_line_width(cr, 1.2);
    // Hexagons of radius 9 stand on a corner: rows are 1.5 * 9 = 13.5 apart and columns sqrt(3) *
    // 9 = 15.6. Both loops run one radius past the region so that the cells at its far edges are
    // not missing.
    for (int row = 0; row * r * 1.5 < h + r; ++row)
        for (int col = 0; col * r * 1.732 < w + r; ++col) {
            // Odd rows shift by half a column, 0.866 * 9 = 7.8 units, which makes the cells
            // interlock.
            const double cx = col * r * 1.732 + (row % 2) * r * 0.866, cy = row * r * 1.5;
            cairo_new_sub_path(cr);
            for (int k = 0; k < 6; ++k) {
                const double a = std::numbers::pi / 3 * k + std::numbers::pi / 6;
                const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
                if (k == 0) cairo_move_to(cr, x, y);
                else cairo_line_to(cr, x, y);
            }
            cairo_close_path(cr);
        }
    // All cells are stroked as one path. Neighbours share edges, and stroking them one by one
    // would lay the half-clear colour twice on each shared edge.
    cairo_stroke(cr);
    cairo_restore(cr);
    // Bright front rim.
    cairo_new_path(cr);
    // Repeats the outer curve of wallPath with an inset of 2, so a change of the wall's shape has
    // to be made in both places.
    cairo_move_to(cr, w * 0.2 + 2, h - 2);
    cairo_curve_to(cr, w * 0.85, h * 0.8, w * 0.85 - 2, h * 0.2, w * 0.2 + 2, 2);
    paint::set(cr, hex(0x33d6f0, 0.7));
    cairo_set_line_width(cr, 6);
    // The wide coloured stroke goes first and keeps its path, so the thin pale one lands exactly
    // on its middle.
    cairo_stroke_preserve(cr);
    paint::set(cr, hex(0xf0ffff));
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
}

void drawEmitter(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    // Squeezes y so that a round glow of diameter w fills the flat region: at 130 x 34 the factor
    // is 0.26. It is undone before the core ellipse, which is measured in region units.
    cairo_scale(cr, 1, h / w);
    paint::glow(cr, w / 2, w / 2, w / 2 - 1, pal::kCyan.light, 0.9);
    cairo_restore(cr);
    paint::ellipse(cr, w / 2, h / 2, w * 0.3, h * 0.16);
    paint::fill(cr, hex(0xeaffff, 0.9));
}

void drawScan(cairo_t* cr, double w, double h) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    // Clear at the top and bottom edges, so the band has no hard border as it travels up the wall.
    cairo_pattern_add_color_stop_rgba(p, 0, 0.8, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 0.9, 1, 1, 0.8);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.8, 1, 1, 0);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

}  // namespace

std::string writeShield(const std::filesystem::path& spine) {
    AtlasBuilder atlas("shield.png", 1.0);
    atlas.add("shield/wall", kWallW, kWallH, drawWall);
    atlas.add("shield/emitter", 130, 34, drawEmitter);
    atlas.add("shield/scan", 40, 18, drawScan);
    atlas.add("shield/flash", 70, 70, [](cairo_t* cr, double w, double) {
        paint::glow(cr, w / 2, w / 2, w / 2 - 1, pal::kCyan.light, 1);
        paint::star(cr, w / 2, w / 2, w * 0.05, w * 0.46, 4, 0);
        paint::fill(cr, pal::kWhite.alpha(0.9));
    });

    SkeletonBuilder s(kWallW + 40, kWallH + 20);
    s.bone("root", "");
    s.bone("wall", "root");
    s.bone("scan", "root");
    s.bone("emitter", "root");
    s.bone("flash", "root", {.x = 10, .y = 150});
    // Slots are drawn in the order they are declared: the emitter at the back, the flash in front.
    s.slot("emitter", "emitter");
    s.slot("wall", "wall");
    s.slot("scan", "scan");
    s.slot("flash", "flash");
    // The wall's foot is the origin, so scaling its bone in y raises it from the ground.
    s.attach("default", "wall", "wall", atlas, "shield/wall", 4, kWallH / 2 + 2);
    s.attach("default", "emitter", "emitter", atlas, "shield/emitter", 6, 2);
    // The scan band is stretched across the wall's width.
    s.attach("default", "scan", "scan", skel::RegionAttachment{"shield/scan", 22, 0, 0, 1, 1, 50, 18});
    s.attach("default", "flash", "flash", atlas, "shield/flash");

    {
        auto& a = s.animation("appear");
        // Each animation sets all four slots at time 0, so nothing left by the one before stays
        // visible. The flash is removed at 0.4, when its alpha reaches 0.
        a.attachment("emitter", 0, "emitter").attachment("wall", 0, "wall").attachment("scan", 0, "scan")
            .attachment("flash", 0, "flash").attachment("flash", 0.4, std::nullopt);
        a.scale("emitter", 0, 0.2, 0.5).scale("emitter", 0.12, 1.15, 1.1).scale("emitter", 0.25, 1, 1);
        a.alpha("emitter", 0, 0).alpha("emitter", 0.1, 1);
        // Grows from 2 % of its height, overshoots to 1.08, dips to 0.97 and settles at 1.
        a.scale("wall", 0, 0.6, 0.02).scale("wall", 0.1, 0.7, 0.05).scale("wall", 0.32, 1.05, 1.08)
            .scale("wall", 0.42, 0.98, 0.97).scale("wall", 0.5, 1, 1);
        a.alpha("wall", 0, 0.3).alpha("wall", 0.3, 1).alpha("wall", 0.5, 0.85);
        a.translate("scan", 0, 0, 0).translate("scan", 0.1, 0, 0).translate("scan", 0.4, 0, 300);
        a.alpha("scan", 0, 0).alpha("scan", 0.12, 1).alpha("scan", 0.4, 0);
        a.scale("flash", 0.2, 0.5).scale("flash", 0.3, 2.2).scale("flash", 0.4, 2.6);
        a.alpha("flash", 0, 0).alpha("flash", 0.25, 1).alpha("flash", 0.4, 0);
    }
    {
        auto& a = s.animation("idle");
        a.attachment("emitter", 0, "emitter").attachment("wall", 0, "wall").attachment("scan", 0, "scan")
            .attachment("flash", 0, std::nullopt);
        // The wall's first and last keys agree, here and in the scale below, so the loop closes
        // without a jump.
        a.alpha("wall", 0, 0.85).alpha("wall", 0.3, 0.7).alpha("wall", 0.6, 0.9).alpha("wall", 0.9, 0.72)
            .alpha("wall", 1.2, 0.85);
        a.scale("wall", 0, 1, 1).scale("wall", 0.6, 1.03, 1).scale("wall", 1.2, 1, 1);
        a.translate("scan", 0, 0, 10).translate("scan", 1.2, 0, 300);
        // The scan band jumps from 300 back to 10 when the loop restarts; its alpha is 0 at both
        // ends to hide that.
        a.alpha("scan", 0, 0).alpha("scan", 0.2, 0.8).alpha("scan", 1.0, 0.6).alpha("scan", 1.2, 0);
        a.alpha("emitter", 0, 0.8).alpha("emitter", 0.6, 1).alpha("emitter", 1.2, 0.8);
    }
    {
        auto& a = s.animation("disappear");
        a.attachment("emitter", 0, "emitter").attachment("wall", 0, "wall").attachment("flash", 0, std::nullopt)
            .attachment("scan", 0, std::nullopt);
        // Stepped keys hold their value until the next key, so the wall flickers 0.85, 0.25, 0.8
        // in steps of 0.05 s. From 0.15 on it fades smoothly.
        a.alpha("wall", 0, 0.85, Curve::Stepped).alpha("wall", 0.05, 0.25, Curve::Stepped)
            .alpha("wall", 0.1, 0.8, Curve::Stepped).alpha("wall", 0.15, 0.3).alpha("wall", 0.4, 0);
        a.scale("wall", 0, 1, 1).scale("wall", 0.15, 1.05, 1).scale("wall", 0.4, 0.5, 0.02);
        a.scale("emitter", 0, 1, 1).scale("emitter", 0.4, 0.3, 0.5);
        a.alpha("emitter", 0, 1).alpha("emitter", 0.4, 0);
        // Empties the two slots still in use once they have faded; the other two were emptied at
        // time 0.
        a.attachment("wall", 0.4, std::nullopt).attachment("emitter", 0.4, std::nullopt);
    }

    std::string report = writeAtlas(spine, atlas, "shield.atlas");
    report += writeSkeleton(spine, "shield.json", s, "shield.atlas",
                            "shield wall, 136 x 330 units, origin on the ground at its foot; bulges towards +x");
    return report;
}

}  // namespace fig
