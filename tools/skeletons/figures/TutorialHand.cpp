// The tutorial hand: a white robot glove whose fingertip is the origin, so placing the figure on a
// button makes it point there. It comes in, taps (a ripple spreads from the fingertip) and pulls
// back, once a second.

#include "tools/skeletons/figures/FigureKit.h"
#include "tools/skeletons/figures/Figures.h"

namespace fig {

namespace {

constexpr double kLw = 3;

// The hand points straight up; the fingertip is at the top centre of the region's finger.
void drawHand(cairo_t* cr, double w, double h) {
    const Ramp glove{hex(0xffffff), hex(0xe6eef3), hex(0x9db4c3)};
    // Cuff.
    paint::roundRect(cr, w * 0.2, h - 24, w * 0.62, 21, 6);
    paint::shade(cr, pal::kOrange, kLw);
    // Curled fingers and the palm.
    paint::roundRect(cr, w * 0.16, h * 0.42, w * 0.7, h * 0.42, 16);
    paint::shade(cr, glove, kLw);
    for (int i = 0; i < 3; ++i) {
        const double x = w * 0.44 + i * w * 0.14;
        paint::roundRect(cr, x, h * 0.42, w * 0.15, h * 0.2, 7);
        paint::shade(cr, glove, kLw * 0.8);
    }
    // Thumb.
    paint::roundRect(cr, w * 0.06, h * 0.5, w * 0.26, h * 0.16, 8);
    paint::shade(cr, glove, kLw * 0.8);
    // The pointing finger, fingertip at (w * 0.36, 3).
    paint::roundRect(cr, w * 0.25, 3, w * 0.22, h * 0.56, w * 0.11);
    paint::shade(cr, glove, kLw);
    paint::line(cr, {w * 0.29, h * 0.3}, {w * 0.43, h * 0.3}, pal::kInk.alpha(0.35), 1.6);
    paint::gloss(cr, w * 0.28, 8, w * 0.06, h * 0.3, 0.55);
}

void drawRipple(cairo_t* cr, double w, double) {
    paint::ring(cr, w / 2, w / 2, w / 2 - 4, pal::kWhite.alpha(0.9), 4);
    paint::ring(cr, w / 2, w / 2, w / 2 - 4, pal::kOrange.light.alpha(0.5), 8);
}

}  // namespace

std::string writeTutorialHand(const std::filesystem::path& spine) {
    AtlasBuilder atlas("tutorial_hand.png", 2.0);
    const double hw = 66, hh = 96;
    atlas.add("hand/hand", hw, hh, drawHand);
    atlas.add("hand/ripple", 60, 60, drawRipple);

    SkeletonBuilder s(110, 120);
    s.bone("root", "");
    // Tilted so the hand sits below and to the right of what it points at.
    s.bone("hand", "root", {.rotation = 18});
    s.bone("ripple", "root");
    s.slot("ripple", "ripple", "ripple");
    s.slot("hand", "hand", "hand");
    // Fingertip (region x 0.36 w, y 3) on the hand bone's origin.
    s.attach("default", "hand", "hand", atlas, "hand/hand", hw / 2 - hw * 0.36, -(hh / 2 - 3));
    s.attach("default", "ripple", "ripple", atlas, "hand/ripple");

    auto& a = s.animation("tutorial");
    a.translate("hand", 0, 12, -16).translate("hand", 0.3, 0, 0).translate("hand", 0.42, 0, 0)
        .translate("hand", 0.75, 12, -16).translate("hand", 1.0, 12, -16);
    a.scale("hand", 0, 1).scale("hand", 0.3, 1).scale("hand", 0.35, 0.9).scale("hand", 0.45, 1).scale("hand", 1.0, 1);
    a.scale("ripple", 0, 0.2).scale("ripple", 0.32, 0.2).scale("ripple", 0.8, 1.5).scale("ripple", 1.0, 1.5);
    a.alpha("ripple", 0, 0).alpha("ripple", 0.32, 0).alpha("ripple", 0.36, 1).alpha("ripple", 0.8, 0)
        .alpha("ripple", 1.0, 0);

    std::string report = writeAtlas(spine, atlas, "tutorial_hand.atlas");
    report += writeSkeleton(spine, "tutorial_hand.json", s, "tutorial_hand.atlas",
                            "tapping hand, 110 x 120 units, fingertip at the origin, hand below and to the right");
    return report;
}

}  // namespace fig
