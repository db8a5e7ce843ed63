// Battle banners on one atlas: "spine/ui_start_game.json" with the boss warning "danger" (played
// once at the screen's centre, gone after 3 s), and "spine/ui_end_game.json" with "defeated" (the
// lost battle, played once at the centre; it holds its last frame until the hub comes) and
// "victory", a winning banner in the same style.

#include <cmath>
#include <numbers>
#include <string>

#include "tools/art/lib/Icons.h"
#include "tools/skeletons/figures/FigureKit.h"
#include "tools/skeletons/figures/Figures.h"

namespace fig {

namespace {

using skel::Rgba8;

// Paints the parts of the battle banners into one atlas and builds two skeletons on it, one for
// the boss warning and one for the two battle results. In both, all bones sit on the origin and
// the animations move the parts to their places, so a part without a translate key stays in the
// centre. Most slots share their bone's name, and one name then serves both kinds of key. The
// warning empties its slots at the end; the two results have no such keys and keep their last
// pose.
constexpr double kScreenW = 1280, kScreenH = 768;
// Used for the picture, its spare width and the distance the stripes crawl, which must agree for
// the crawl to look endless.
constexpr double kStripe = 24;  // hazard stripe period

void drawBand(cairo_t* cr, double w, double h) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.35, 0.03, 0.03, 0.92);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 0.62, 0.07, 0.06, 0.92);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.3, 0.02, 0.02, 0.92);
    // The colour changes with y alone, so this narrow picture can be stretched to any width
    // without showing it.
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void drawHazard(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    paint::fill(cr, hex(0x1b1b1b));
    // Each stripe leans to the right by the full height, so the first one starts h before the left
    // edge to cover the top corner. A stripe is 12 wide and so is the gap after it.
    for (double x = -h; x < w + h; x += kStripe)
        paint::polygon(cr, {{x, h}, {x + kStripe / 2, h}, {x + kStripe / 2 + h, 0}, {x + h, 0}});
    paint::fill(cr, hex(0xffc421));
    cairo_rectangle(cr, 0, 0, w, 2);
    cairo_rectangle(cr, 0, h - 2, w, 2);
    paint::fill(cr, pal::kInk);
}

void drawGlow(cairo_t* cr, double w, double) { paint::glow(cr, w / 2, w / 2, w / 2 - 1, hex(0xff3a2a), 0.9); }

// Painted opaque; how dark the screen gets is set by the slot's alpha in the animations.
void drawDim(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    paint::fill(cr, hex(0x05080c));
}

void drawPlate(cairo_t* cr, double w, double h, const Ramp& trim, bool cracked) {
    paint::roundRect(cr, 4, 4, w - 8, h - 8, 18);
    paint::shade(cr, pal::kSteelDeep, 4);
    paint::roundRect(cr, 14, 14, w - 28, h - 28, 12);
    // The fill is fully clear, so just the coloured trim is added to the steel.
    paint::flat(cr, Rgb{0, 0, 0, 0}, trim.base, 4);
    paint::roundRect(cr, 4, 4, w - 8, 14, 7);
    paint::fill(cr, trim.light.alpha(0.35));
    // One rivet at each end, 26 units in, at half height.
    for (double x : {26.0, w - 26}) {
        paint::ellipse(cr, x, h / 2, 5, 5);
        paint::shade(cr, pal::kSilver, 2);
    }
    if (cracked) {
        // Strokes the same line twice, dark and 3 wide, then pale and 1 wide, which gives the
        // crack a lit core.
        auto crack = [&](std::initializer_list<paint::Pt> pts) {
            cairo_new_path(cr);
            bool first = true;
            for (const auto& p : pts) {
                if (first) cairo_move_to(cr, p.first, p.second);
                else cairo_line_to(cr, p.first, p.second);
                first = false;
            }
            paint::set(cr, pal::kInk);
            cairo_set_line_width(cr, 3);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke_preserve(cr);
            paint::set(cr, hex(0x8d9aa3, 0.6));
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        };
        crack({{w * 0.72, 4}, {w * 0.7, h * 0.3}, {w * 0.76, h * 0.45}, {w * 0.73, h * 0.7}});
        // A side branch; it starts at the second point of the crack above, so the two join.
        crack({{w * 0.7, h * 0.3}, {w * 0.64, h * 0.38}});
        crack({{w * 0.18, h - 4}, {w * 0.21, h * 0.7}, {w * 0.17, h * 0.55}});
    }
}

void drawRobotDown(cairo_t* cr, double w, double) {
    art::icon::robotHead(cr, w / 2, w / 2, w * 0.9);
    // A crack across the visor and a wisp of smoke.
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.3, w * 0.3);
    cairo_line_to(cr, w * 0.45, w * 0.5);
    cairo_line_to(cr, w * 0.4, w * 0.62);
    cairo_line_to(cr, w * 0.55, w * 0.78);
    paint::set(cr, pal::kInk);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

void text(AtlasBuilder& atlas, const std::string& name, const std::string& words, double w, double h, double size,
          Rgb top, Rgb bottom) {
    // Captures by copy, so the callback owns its words and colours and does not depend on the
    // caller's temporary strings.
    atlas.add(name, w, h, [=](cairo_t* cr, double rw, double rh) {
        caption(cr, words, rw / 2, rh / 2, size, top, bottom, rw - 16);
    });
}

}  // namespace

std::string writeUiStartEnd(const std::filesystem::path& spine) {
    AtlasBuilder atlas("group_ui_start_end.png", 1.0);
    atlas.add("ban/band", 16, 140, drawBand);
    // One stripe period wider than the screen on each side. The picture then spans -664 to 664 and
    // still covers the screen's -640 to 640 when it has crawled 24 units.
    atlas.add("ban/hazard", kScreenW + 2 * kStripe, 18, drawHazard);
    atlas.add("ban/glow", 64, 64, drawGlow);
    atlas.add("ban/skull", 100, 100, [](cairo_t* cr, double w, double) { art::icon::skull(cr, w / 2, w / 2, w - 6); });
    text(atlas, "ban/warning", "WARNING!", 560, 100, 84, hex(0xfff2a0), hex(0xff8c1a));
    text(atlas, "ban/boss", "A BOSS IS COMING", 520, 44, 32, pal::kWhite, hex(0xffd0c8));
    atlas.add("end/dim", 16, 16, drawDim);
    atlas.add("end/plate", 660, 170, [](cairo_t* cr, double w, double h) { drawPlate(cr, w, h, pal::kRed, false); });
    // The same size as the plain plate, so swapping one for the other in mid-animation does not
    // shift it.
    atlas.add("end/plate_cracked", 660, 170,
              [](cairo_t* cr, double w, double h) { drawPlate(cr, w, h, pal::kRed, true); });
    atlas.add("end/plate_gold", 660, 170, [](cairo_t* cr, double w, double h) { drawPlate(cr, w, h, pal::kGold, false); });
    text(atlas, "end/defeated", "DEFEATED", 440, 104, 80, hex(0xffb0a0), hex(0xe23b34));
    text(atlas, "end/victory", "VICTORY!", 560, 104, 86, hex(0xfff6c0), hex(0xffc421));
    text(atlas, "end/returning", "RETURNING TO BASE...", 500, 44, 30, hex(0xdfe6ea), hex(0x9db4c3));
    atlas.add("end/robot", 110, 110, drawRobotDown);
    atlas.add("end/star", 84, 84, [](cairo_t* cr, double w, double) { art::icon::star(cr, w / 2, w / 2, w - 6); });
    atlas.add("end/rays", 256, 256, [](cairo_t* cr, double w, double) {
        const double c = w / 2;
        // Twelve wedges, 30 degrees apart and 0.24 radians or about 14 degrees wide. They gather
        // in one path and are filled together.
        for (int i = 0; i < 12; ++i) {
            const double a = i * std::numbers::pi / 6;
            cairo_move_to(cr, c, c);
            cairo_arc(cr, c, c, c, a - 0.12, a + 0.12);
            cairo_close_path(cr);
        }
        cairo_pattern_t* p = cairo_pattern_create_radial(c, c, 0, c, c, c);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.95, 0.6, 0.8);
        // Clear at the rim, so the rays fade out before the edge of the region.
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.8, 0.3, 0);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    });

    std::string report = writeAtlas(spine, atlas, "group_ui_start_end.atlas");

    // --- the boss warning --------------------------------------------------------------------
    {
        SkeletonBuilder s(kScreenW, 220);
        s.bone("root", "");
        for (const char* b : {"glow", "band", "hazard_t", "hazard_b", "skull_l", "skull_r", "warning", "boss"})
            s.bone(b, "root");
        // The same names as the bones, in drawing order: the glow at the back, the texts in front.
        for (const char* b : {"glow", "band", "hazard_t", "hazard_b", "skull_l", "skull_r", "warning", "boss"})
            s.slot(b, b);
        s.attach("default", "glow", "glow", skel::RegionAttachment{"ban/glow", 0, 0, 0, 1, 1, 1500, 360});
        // 60 units wider than the screen on each side, so the band's ends stay out of sight.
        s.attach("default", "band", "band", skel::RegionAttachment{"ban/band", 0, 0, 0, 1, 1, kScreenW + 120, 140});
        s.attach("default", "hazard_t", "hazard", atlas, "ban/hazard", 0, 0);
        s.attach("default", "hazard_b", "hazard", atlas, "ban/hazard", 0, 0);
        s.attach("default", "skull_l", "skull", atlas, "ban/skull");
        s.attach("default", "skull_r", "skull", atlas, "ban/skull");
        s.attach("default", "warning", "warning", atlas, "ban/warning");
        s.attach("default", "boss", "boss", atlas, "ban/boss");

        auto& a = s.animation("danger");
        // From close to end, the last 0.4 s, the banner folds away; every closing key below uses
        // these two times.
        const double end = 3.0, close = 2.6;
        // The first letter picks the attachment: h for the shared hazard picture, s for the shared
        // skull, otherwise the slot's own name. A new slot that begins with h or s would get one
        // of those two.
        for (const char* slot : {"glow", "band", "hazard_t", "hazard_b", "skull_l", "skull_r", "warning", "boss"})
            a.attachment(slot, 0, slot[0] == 'h' ? "hazard" : (slot[0] == 's' ? "skull" : std::string(slot)))
                .attachment(slot, end, std::nullopt);
        a.scale("band", 0, 1, 0).scale("band", 0.15, 1, 1.12).scale("band", 0.25, 1, 1).scale("band", close, 1, 1)
            .scale("band", end, 1, 0);
        a.color("glow", 0, Rgba8::white(0));
        // Six pulses 0.4 s apart, the first at 0.25. The last one dims at 2.45, before the closing
        // keys begin at 2.6.
        for (int i = 0; i < 6; ++i) {
            const double t = 0.25 + i * 0.4;
            a.color("glow", t, Rgba8::white(0.55)).color("glow", t + 0.2, Rgba8::white(0.2));
        }
        a.color("glow", close, Rgba8::white(0.3)).color("glow", end, Rgba8::white(0));
        // The stripes slide in from the sides, then crawl (one stripe period per 0.4 s).
        a.translate("hazard_t", 0, -kScreenW, 72).translate("hazard_t", 0.25, 0, 72);
        // The lower strip mirrors the upper one. Their height of 72 puts them over the edges of
        // the band, which is 140 tall and so ends at 70. A translate key sets both axes, so each
        // one has to repeat it.
        a.translate("hazard_b", 0, kScreenW, -72).translate("hazard_b", 0.25, 0, -72);
        for (int i = 0; i < 6; ++i) {
            const double t = 0.25 + i * 0.4;
            // Moves one period, then jumps back to 0, which cannot be seen because the stripes
            // repeat every 24 units. The stepped key holds the shift for the last 0.001 s, so the
            // return is a jump and not a slide. In the first round the keys are at 0.649 and 0.65.
            a.translate("hazard_t", t + 0.399, kStripe, 72, Curve::Stepped).translate("hazard_t", t + 0.4, 0, 72);
            a.translate("hazard_b", t + 0.399, -kStripe, -72, Curve::Stepped).translate("hazard_b", t + 0.4, 0, -72);
        }
        a.scale("hazard_t", 0, 1).scale("hazard_t", close, 1).scale("hazard_t", end, 1, 0);
        a.scale("hazard_b", 0, 1).scale("hazard_b", close, 1).scale("hazard_b", end, 1, 0);
        a.translate("warning", 0, 0, 18);
        // Stays at 2.4 while it is still invisible, then slams down to 0.95 and settles at 1.
        a.scale("warning", 0, 2.4).scale("warning", 0.15, 2.4).scale("warning", 0.35, 0.95).scale("warning", 0.42, 1);
        a.alpha("warning", 0, 0).alpha("warning", 0.15, 0).alpha("warning", 0.35, 1);
        for (int i = 0; i < 5; ++i) {  // blink
            const double t = 0.6 + i * 0.4;
            // Each round ends where the next begins, and the fifth ends at 0.6 + 5 * 0.4 = 2.6,
            // the closing time. Keys that meet there all have the value 1, so they do not
            // conflict.
            a.alpha("warning", t, 1).alpha("warning", t + 0.2, 0.45).alpha("warning", t + 0.4, 1);
        }
        a.scale("warning", close, 1).scale("warning", end, 1.4);
        a.alpha("warning", close, 1).alpha("warning", end, 0);
        a.translate("boss", 0, 0, -44);
        a.alpha("boss", 0, 0).alpha("boss", 0.35, 0).alpha("boss", 0.55, 1).alpha("boss", close, 1).alpha("boss", end, 0);
        for (const char* sk : {"skull_l", "skull_r"}) {
            // The character at index 6 is the side, l or r; it also mirrors the rotation below.
            const double x = sk[6] == 'l' ? -360 : 360;
            a.translate(sk, 0, x, 0);
            a.scale(sk, 0, 0).scale(sk, 0.3, 0).scale(sk, 0.45, 1.25).scale(sk, 0.55, 1);
            for (int i = 0; i < 5; ++i) {
                const double t = 0.6 + i * 0.4;
                // Runs on the same beat as the blinking text: the skulls are largest when the
                // warning is dimmest.
                a.scale(sk, t, 1).scale(sk, t + 0.2, 1.12).scale(sk, t + 0.4, 1);
            }
            a.scale(sk, close, 1).scale(sk, end, 0);
            a.rotate(sk, 0, 0).rotate(sk, 0.6, sk[6] == 'l' ? 8 : -8).rotate(sk, 1.0, sk[6] == 'l' ? -8 : 8)
                .rotate(sk, 1.4, 0);
        }
        report += writeSkeleton(spine, "ui_start_game.json", s, "group_ui_start_end.atlas",
                                "boss warning banner across the screen, centred on the origin; ends hidden");
    }

    // --- the end of a battle -----------------------------------------------------------------
    {
        SkeletonBuilder s(kScreenW, kScreenH);
        s.bone("root", "");
        for (const char* b : {"dim", "rays", "plate", "title", "sub", "robot", "star_0", "star_1", "star_2"})
            s.bone(b, "root");
        // Drawing order again, with the dimmed screen at the back and the stars in front. It
        // differs from the bone list, where the order does not affect drawing.
        s.slot("dim", "dim");
        s.slot("rays", "rays");
        s.slot("plate", "plate");
        s.slot("robot", "robot");
        s.slot("title", "title");
        s.slot("sub", "sub");
        for (int i = 0; i < 3; ++i) s.slot("star_" + std::to_string(i), "star_" + std::to_string(i));
        // Reaches 40 units past the screen on every side.
        s.attach("default", "dim", "dim", skel::RegionAttachment{"end/dim", 0, 0, 0, 1, 1, kScreenW + 80, kScreenH + 80});
        s.attach("default", "rays", "rays", atlas, "end/rays");
        s.attach("default", "plate", "plate", atlas, "end/plate");
        // The plate and title slots hold several attachments each; an animation chooses one by
        // name.
        s.attach("default", "plate", "plate_cracked", atlas, "end/plate_cracked");
        s.attach("default", "plate", "plate_gold", atlas, "end/plate_gold");
        s.attach("default", "title", "defeated", atlas, "end/defeated");
        s.attach("default", "title", "victory", atlas, "end/victory");
        s.attach("default", "sub", "returning", atlas, "end/returning");
        s.attach("default", "robot", "robot", atlas, "end/robot");
        for (int i = 0; i < 3; ++i) s.attach("default", "star_" + std::to_string(i), "star", atlas, "end/star");

        {
            auto& a = s.animation("defeated");
            a.attachment("dim", 0, "dim").attachment("plate", 0, "plate").attachment("plate", 0.62, "plate_cracked")
                .attachment("title", 0, "defeated").attachment("sub", 0, "returning").attachment("robot", 0, "robot")
                .attachment("rays", 0, std::nullopt);
            // Slots this animation does not use are emptied at once, so nothing from "victory"
            // stays on the screen.
            for (int i = 0; i < 3; ++i) a.attachment("star_" + std::to_string(i), 0, std::nullopt);
            a.color("dim", 0, Rgba8::white(0)).color("dim", 0.5, Rgba8::white(0.55));
            // The plate drops in and lands hard enough to crack.
            a.translate("plate", 0, 0, 560).translate("plate", 0.2, 0, 560).translate("plate", 0.55, 0, -16)
                .translate("plate", 0.65, 0, 8).translate("plate", 0.75, 0, -3).translate("plate", 0.85, 0, 0);
            // The plate comes to rest at -1.5 degrees, and the title below ends at the same angle
            // so that it stays parallel.
            a.rotate("plate", 0.55, 0).rotate("plate", 0.62, -2).rotate("plate", 0.75, 1).rotate("plate", 0.85, -1.5);
            // Shifted right to make room for the robot head. The title, 440 wide, begins at 50 -
            // 220 = -170, and the head, 110 wide at -228, ends at -173.
            a.translate("title", 0, 50, 6);
            a.scale("title", 0, 2.2).scale("title", 0.6, 2.2).scale("title", 0.78, 0.94).scale("title", 0.86, 1);
            a.alpha("title", 0, 0).alpha("title", 0.6, 0).alpha("title", 0.75, 1);
            a.rotate("title", 0.6, 0).rotate("title", 0.86, -1.5);
            a.translate("robot", 0, -228, 8);
            a.scale("robot", 0, 0).scale("robot", 0.8, 0).scale("robot", 0.92, 1.2).scale("robot", 1.0, 1);
            a.rotate("robot", 0.8, 0).rotate("robot", 1.0, 14).rotate("robot", 1.8, 10);
            a.translate("sub", 0, 0, -150);
            // The last key at 1.8 leaves the line at 0.8, still visible; no key removes it.
            a.alpha("sub", 0, 0).alpha("sub", 1.0, 0).alpha("sub", 1.4, 1).alpha("sub", 1.8, 0.8);
        }
        {
            auto& a = s.animation("victory");
            a.attachment("dim", 0, "dim").attachment("plate", 0, "plate_gold").attachment("title", 0, "victory")
                .attachment("rays", 0, "rays").attachment("robot", 0, std::nullopt).attachment("sub", 0, std::nullopt);
            a.color("dim", 0, Rgba8::white(0)).color("dim", 0.4, Rgba8::white(0.4));
            // The picture is 256 wide, so at scale 3 the rays span 768 units, the full height of
            // the screen.
            a.scale("rays", 0, 0).scale("rays", 0.3, 0).scale("rays", 0.6, 3.0).scale("rays", 1.8, 3.2);
            a.rotate("rays", 0, 0).rotate("rays", 0.6, -10).rotate("rays", 1.2, -20).rotate("rays", 1.8, -30);
            a.alpha("rays", 0, 0).alpha("rays", 0.3, 0).alpha("rays", 0.6, 0.9);
            // Pops up in place, unlike the falling plate of "defeated", with one overshoot to
            // 1.08.
            a.scale("plate", 0, 0.2).scale("plate", 0.25, 1.08).scale("plate", 0.35, 0.97).scale("plate", 0.45, 1);
            a.alpha("plate", 0, 0).alpha("plate", 0.15, 1);
            // Centred here, since the robot head is hidden and needs no room.
            a.translate("title", 0, 0, 6);
            a.scale("title", 0, 0).scale("title", 0.3, 0).scale("title", 0.5, 1.15).scale("title", 0.6, 1);
            for (int i = 0; i < 3; ++i) {
                const std::string st = "star_" + std::to_string(i);
                // The stars pop in one after another, at 0.6, 0.75 and 0.9, and each needs 0.22 s
                // to settle.
                const double t = 0.6 + 0.15 * i;
                a.attachment(st, 0, "star");
                // Placed at x = -100, 0 and 100, with the middle star 16 units higher. The outer
                // two end tilted by 12 degrees in opposite directions, which forms an arch.
                a.translate(st, 0, (i - 1) * 100.0, i == 1 ? 138 : 122);
                a.scale(st, 0, 0).scale(st, t, 0).scale(st, t + 0.12, 1.35).scale(st, t + 0.22, 1);
                a.rotate(st, t, -30).rotate(st, t + 0.22, i == 1 ? 0 : (i == 0 ? 12 : -12));
            }
        }
        report += writeSkeleton(spine, "ui_end_game.json", s, "group_ui_start_end.atlas",
                                "end-of-battle banners centred on the origin over a dimmed screen; they hold their "
                                "last frame");
    }
    // Holds the reports of the atlas and both skeletons, in the order they were written.
    return report;
}

}  // namespace fig
