// Support items in battle: four hovering drones beside the robot (at (80, 300)), one skeleton file
// each, all on one atlas. Each shows its item's emblem, as the item icons do: a target (damage), a
// heart (health), a healing plus (regeneration) and a shield (armour).

#include <array>
#include <string>

#include "tools/art/lib/Icons.h"
#include "tools/skeletons/figures/FigureKit.h"
#include "tools/skeletons/figures/Figures.h"

namespace fig {

namespace {

// Builds four drones from one recipe: the table kDrones holds what differs, and the draw functions
// and the idle animation are common to all. writeSupport first fills and writes one atlas, with
// the pod and jet pictures shared and a shell and halo for each drone. It then goes through the
// drones again, builds a fresh skeleton for each and writes it against that atlas. Both passes
// form the region names from the index in the same way and must stay in step.
constexpr double kLw = 2.4;
const Ramp kDark{hex(0x4a525a), hex(0x2a3036), hex(0x14181c)};

struct Drone {
    Ramp shell;
    int fins;
    // Draws the emblem; takes the centre x, the centre y and the size.
    void (*emblem)(cairo_t*, double, double, double);
};

void regen(cairo_t* cr, double cx, double cy, double s) {
    art::icon::plus(cr, cx, cy, s * 0.8);
    // Without a new path, cairo_arc would draw a line to its start from any point the plus left
    // behind.
    cairo_new_path(cr);
    // Cairo's angles grow from +x towards +y, which is down here: the arc runs from 17 degrees
    // above the right-hand side to just past the bottom.
    cairo_arc(cr, cx, cy, s * 0.42, -0.3, 1.9);
    paint::set(cr, pal::kGreen.light);
    cairo_set_line_width(cr, s * 0.1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// The position fixes the file: entry 0 becomes support_01.json, entry 3 support_04.json.
// Reordering the table changes which drone each file shows.
const std::array<Drone, 4> kDrones = {{
    {pal::kRed, 3, art::icon::crosshair},
    {pal::kBlue, 2, art::icon::heart},
    {pal::kGreen, 1, regen},
    {pal::kPurple, 2, art::icon::shield},
}};

void drawShell(cairo_t* cr, const Drone& d, double w, double h) {
    // The shell's centre lies at y = 110 - 34 = 76, which leaves room for the fins above it. The
    // region's own centre is at 55, hence the offset of 21 when it is attached.
    const double cx = w / 2, cy = h - 34;
    for (int i = 0; i < d.fins; ++i) {
        // Spreads the fins evenly about the centre, 18 apart: one sits at cx, two at cx - 9 and cx
        // + 9, three at cx - 18, cx and cx + 18.
        const double x = cx - 9.0 * (d.fins - 1) + i * 18.0;
        paint::polygon(cr, {{x - 5, cy - 26}, {x + 5, cy - 26}, {x + 2, cy - 42}, {x - 2, cy - 42}});
        paint::shade(cr, d.shell, kLw * 0.8);
    }
    paint::ellipse(cr, cx, cy, 31, 31);
    paint::shade(cr, d.shell, kLw);
    paint::ellipse(cr, cx, cy, 20, 20);
    // The gradient starts 6 units above the centre, so the dark window looks lit from above.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy - 6, 0, cx, cy, 22);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.17, 0.27, 0.34);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.05, 0.09, 0.13);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    paint::set(cr, pal::kInk);
    cairo_set_line_width(cr, kLw * 0.8);
    cairo_stroke(cr);
    d.emblem(cr, cx, cy, 26);
    // Comes last so that the shine lies over the emblem as well.
    paint::gloss(cr, cx - 18, cy - 26, 26, 7, 0.35);
}

void drawPod(cairo_t* cr, double w, double h) {
    // Drawn before the box, which then covers the inner end of the arm: at w = 30 the arm starts
    // at 16.5 and the box reaches to 20.6.
    paint::line(cr, {w - 2, h * 0.35}, {w * 0.55, h * 0.35}, pal::kInk, 6);
    paint::roundRect(cr, 2, 2, w * 0.62, h - 8, 6);
    paint::shade(cr, kDark, kLw);
    paint::ellipse(cr, w * 0.31 + 2, h - 6, w * 0.22, 3.5);
    paint::fill(cr, pal::kCyan.light.alpha(0.9));
}

void drawJet(cairo_t* cr, double w, double h) {
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.15, 0);
    cairo_curve_to(cr, w * 0.1, h * 0.4, w * 0.4, h * 0.8, w / 2, h);
    cairo_curve_to(cr, w * 0.6, h * 0.8, w * 0.9, h * 0.4, w * 0.85, 0);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.9, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.4, 0.3, 0.85, 0.95, 0.8);
    // Fades to nothing at the tip, so the flame has no hard end.
    cairo_pattern_add_color_stop_rgba(p, 1, 0.2, 0.5, 0.9, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void drawHalo(cairo_t* cr, const Drone& d, double w) { paint::glow(cr, w / 2, w / 2, w / 2 - 1, d.shell.light, 0.7); }

}  // namespace

std::string writeSupport(const std::filesystem::path& spine) {
    AtlasBuilder atlas("group_support.png", 2.0);
    atlas.add("support/pod", 30, 34, drawPod);
    atlas.add("support/jet", 16, 26, drawJet);
    for (int i = 0; i < 4; ++i) {
        const std::string id = "support/0" + std::to_string(i + 1);
        const Drone& d = kDrones[i];
        // d refers to an element of kDrones, which lives as long as the program, so the reference
        // holds whenever the callback runs.
        atlas.add(id + "_shell", 70, 110, [&d](cairo_t* cr, double w, double h) { drawShell(cr, d, w, h); });
        atlas.add(id + "_halo", 60, 60, [&d](cairo_t* cr, double w, double) { drawHalo(cr, d, w); });
    }

    std::string report = writeAtlas(spine, atlas, "group_support.atlas");
    for (int i = 0; i < 4; ++i) {
        const std::string id = "support/0" + std::to_string(i + 1);
        SkeletonBuilder s(110, 120);
        s.bone("root", "");
        // The battle places the drone at (80, 300), against the robot's back; it hovers a little behind and
        // above that point, beside the torso rather than in front of the back leg.
        s.bone("body", "root", {.x = -18, .y = 36});
        s.bone("pod_l", "body", {.x = -38, .y = 0});
        s.bone("pod_r", "body", {.x = 38, .y = 0});
        // The jets hang on the pods and the pods on the body, so each part adds its own motion to
        // that of its parent.
        s.bone("jet_l", "pod_l", {.x = 0, .y = -16});
        s.bone("jet_r", "pod_r", {.x = 0, .y = -16});
        s.bone("halo", "body");
        s.slot("jet_l", "jet_l", "jet");
        s.slot("jet_r", "jet_r", "jet");
        s.slot("pod_l", "pod_l", "pod");
        s.slot("pod_r", "pod_r", "pod");
        // The halo lies behind the shell. Its glow has radius 29, so at scale 0.9 it hides behind
        // the shell's 31, and at 1.15 it shows as a rim of about 33.
        s.slot("halo", "halo", "halo", skel::Rgba8::white(0.5));
        s.slot("shell", "body", "shell");
        // Half the picture's height of 26 down, which puts the flame's top on the bone. Scaling
        // the bone in y then shortens the flame from below.
        s.attach("default", "jet_l", "jet", atlas, "support/jet", 0, -13);
        s.attach("default", "jet_r", "jet", atlas, "support/jet", 0, -13);
        // The left pod is the right one mirrored.
        skel::RegionAttachment pl{"support/pod", 3, 0, 0, -1, 1, 30, 34};
        skel::RegionAttachment pr{"support/pod", -3, 0, 0, 1, 1, 30, 34};
        s.attach("default", "pod_l", "pod", pl);
        s.attach("default", "pod_r", "pod", pr);
        s.attach("default", "halo", "halo", atlas, id + "_halo");
        // The drone's centre sits 21 units below the region's centre.
        s.attach("default", "shell", "shell", atlas, id + "_shell", 0, 21);

        auto& a = s.animation("idle");
        const double T = 1.6;
        // Every track of this animation has equal keys at 0 and T, so it loops without a jump.
        a.translate("body", 0, 0, 0).translate("body", T / 2, 0, 7).translate("body", T, 0, 0);
        a.rotate("body", 0, 3).rotate("body", T / 2, -3).rotate("body", T, 3);
        a.rotate("pod_l", 0, -4).rotate("pod_l", T / 2, 6).rotate("pod_l", T, -4);
        a.rotate("pod_r", 0, 4).rotate("pod_r", T / 2, -6).rotate("pod_r", T, 4);
        for (const char* jet : {"jet_l", "jet_r"}) {
            for (int k = 0; k <= 16; ++k) {
                const double t = k * T / 16;
                // The flames flicker with a key every 0.1 s: full length on even keys, shorter on
                // odd ones, with a different depth left and right. The character at index 4 is the
                // side. The count of 16 steps is even, so the first and last key are both full
                // length.
                const double sy = k % 2 == 0 ? 1.0 : (jet[4] == 'l' ? 0.75 : 0.82);
                a.scale(jet, t, 1, sy);
            }
        }
        a.scale("halo", 0, 0.9).scale("halo", T / 2, 1.15).scale("halo", T, 0.9);
        a.alpha("halo", 0, 0.35).alpha("halo", T / 2, 0.7).alpha("halo", T, 0.35);
        const std::string file = "support_0" + std::to_string(i + 1) + ".json";
        report += writeSkeleton(spine, file, s, "group_support.atlas",
                                "support drone, 110 x 120 units, origin at its hover point");
    }
    return report;
}

}  // namespace fig
