/*
 * Paints interface pieces by stacking layers on a cairo context: a dark underside or shadow, a
 * gradient face with an outline, then highlights clipped inside it. Larger widgets build on
 * smaller ones, and the button bodies return where their raised face lies so that words and icons
 * are centred on that and not on the full rectangle. The layers share the context's current path,
 * so each one has to clear it before the next starts. Widgets with words need applyFont called on
 * the context beforehand.
 */
#include "tools/art/lib/Widgets.h"

#include <cmath>

#include "tools/art/lib/Icons.h"
#include "tools/art/lib/Text.h"

namespace art {

void panel(cairo_t* cr, const Rect& r, double radius, const Ramp& ramp) {
    const Rect body = r.inset(2, 2);
    // Soft shadow under the panel.
    roundRectPath(cr, Rect{body.x + 1, body.y + 4, body.w - 2, body.h - 3}, radius);
    setColor(cr, Rgb{0, 0, 0, 0.35});
    cairo_fill(cr);
    // The face stops short of the shadow: for a panel 100 px high the face ends at 95 and the
    // shadow at 99, which leaves a dark rim below.
    const Rect face{body.x, body.y, body.w, body.h - 3};
    roundRectPath(cr, face, radius);
    setVGradient(cr, face.y, face.bottom(), {ramp.light, ramp.base, mix(ramp.base, ramp.dark, 0.6)});
    cairo_fill_preserve(cr);
    inkStroke(cr, 3);
    cairo_new_path(cr);
    // Bevel: a light line just inside the top edge, a dark one inside the bottom.
    cairo_save(cr);
    // Half of the 3 px outline lies inside the face, so clipping 1.5 px in keeps the bevel off the
    // ink.
    roundRectPath(cr, face.inset(1.5), radius - 1.5);
    cairo_clip(cr);
    roundRectPath(cr, face.inset(3.5), radius - 3.5);
    // Four even stops put the two transparent ones at one third and two thirds of the height, so
    // the bevel shows near the top and bottom and vanishes between them.
    setVGradient(
        cr, face.y, face.bottom(),
        {lighten(ramp.light, 0.45).alpha(0.7), ramp.light.alpha(0.0), ramp.dark.alpha(0.0), ramp.dark.alpha(0.8)});
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_restore(cr);
    // A gentle sheen along the top only: on big panels a half-height gloss would read as a second box.
    const Rect sheen = face.inset(3);
    // glossRect covers 48% of the height it is given, so the cap of 60 limits the sheen to about
    // 29 px.
    glossRect(cr, Rect{sheen.x, sheen.y, sheen.w, std::fmin(sheen.h, 60.0)}, radius - 3, 0.10);
}

void card(cairo_t* cr, const Rect& r, double radius, const Ramp& ramp) {
    const Rect face = r.inset(1.5);
    roundRectPath(cr, face, radius);
    setVGradient(cr, face.y, face.bottom(), {ramp.light, ramp.base});
    cairo_fill_preserve(cr);
    setColor(cr, ramp.dark);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_save(cr);
    roundRectPath(cr, face, radius);
    cairo_clip(cr);
    // This line covers 1.75 to 3.25 px inside the edge, clear of the outline, which reaches 1.25
    // px in. Its white fades to nothing at the bottom, so it reads as light from above.
    roundRectPath(cr, face.inset(2.5), radius - 2);
    setVGradient(cr, face.y, face.bottom(), {pal::kWhite.alpha(0.9), pal::kWhite.alpha(0.0)});
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void well(cairo_t* cr, const Rect& r, double radius, const Rgb& fill) {
    const Rect face = r.inset(1.5);
    roundRectPath(cr, face, radius);
    setVGradient(cr, face.y, face.bottom(), {darken(fill, 0.35), fill});
    cairo_fill_preserve(cr);
    setColor(cr, pal::kInk.alpha(0.85));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // Inner shadow along the top, light catch along the bottom rim.
    cairo_save(cr);
    roundRectPath(cr, face, radius);
    cairo_clip(cr);
    // Shifting the outline down 3 px puts its top stroke 1 to 5 px inside the face and pushes its
    // bottom stroke outside the clip, so the shadow falls from the top edge, with only a thin
    // trace at the sides.
    roundRectPath(cr, Rect{face.x, face.y + 3, face.w, face.h}, radius);
    setColor(cr, Rgb{0, 0, 0, 0.35});
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_save(cr);
    roundRectPath(cr, r, radius + 1);
    roundRectPath(cr, face, radius);
    // Under the even-odd rule the two nested shapes leave just the 1.5 px ring between them. The
    // rule must be set before the clip, which reads it; with the default rule the light would wash
    // over the whole well.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    roundRectPath(cr, Rect{r.x, r.y + 2, r.w, r.h - 1}, radius + 1);
    setVGradient(cr, r.y, r.bottom(), {pal::kWhite.alpha(0.0), pal::kWhite.alpha(0.25)});
    cairo_fill(cr);
    cairo_restore(cr);
}

// Draws the underside first and the face over it, both the same height, with the underside shifted
// down by the lip. Callers should place their content by the returned face.
Rect buttonBody(cairo_t* cr, const Rect& r, const Ramp& ramp, double radius) {
    const Rect outer = r.inset(2);
    // A tenth of the height, but at least 4 px: a 64 px button has 60 px inside the margin, a lip
    // of 6 and a face of 54. A 30 px button would round to 3 and gets 4.
    const double lip = std::fmax(4.0, std::round(outer.h * 0.1));
    const Rect face{outer.x, outer.y, outer.w, outer.h - lip};
    // Lip: the darker underside seen below the face.
    roundRectPath(cr, Rect{outer.x, outer.y + lip, outer.w, outer.h - lip}, radius);
    setColor(cr, ramp.dark);
    cairo_fill_preserve(cr);
    inkStroke(cr, 2.5);
    cairo_new_path(cr);
    roundRectPath(cr, face, radius);
    setVGradient(cr, face.y, face.bottom(), {ramp.light, ramp.base, mix(ramp.base, ramp.dark, 0.35)});
    cairo_fill_preserve(cr);
    inkStroke(cr, 2.5);
    cairo_new_path(cr);
    // Rim light inside the top edge.
    cairo_save(cr);
    roundRectPath(cr, face.inset(1.25), radius - 1.25);
    cairo_clip(cr);
    roundRectPath(cr, face.inset(3), radius - 3);
    setVGradient(cr, face.y, face.bottom(), {lighten(ramp.light, 0.6).alpha(0.9), ramp.light.alpha(0.0)});
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_restore(cr);
    glossRect(cr, face.inset(3), radius - 3, 0.28);
    return face;
}

void wordButton(cairo_t* cr, const Rect& r, const Ramp& ramp, std::string_view word, IconFn icon, double radius) {
    // A negative radius asks for the automatic one, 0.32 of the height up to 18 px.
    const double rad = radius < 0 ? std::fmin(r.h * 0.32, 18.0) : radius;
    const Rect face = buttonBody(cr, r, ramp, rad);
    double size = std::fmin(face.h * 0.5, 34.0);
    TextStyle st = captionStyle(size);
    st.outline = darken(ramp.dark, 0.45);
    const double iconSize = face.h * 0.72;
    const double gap = icon != nullptr ? iconSize * 0.18 : 0;
    // Keeps 10 px free at either side of the face and takes off the icon and its gap. A 200 x 64
    // button has a 196 x 54 face, an icon of 38.9 and a gap of 7, which leaves about 130 px for
    // the word.
    const double maxText = face.w - 20 - (icon != nullptr ? iconSize + gap : 0);
    double tw = textWidth(cr, word, st);
    // Shrinks here instead of through drawText's maxWidth, because the final width is needed to
    // centre icon and word as one group.
    if (tw > maxText) {
        st.size *= maxText / tw;
        tw = maxText;
    }
    const double total = tw + (icon != nullptr ? iconSize + gap : 0);
    const double left = face.cx() - total / 2;
    if (icon != nullptr) icon(cr, left + iconSize / 2, face.cy(), iconSize);
    // The word fills the right end of the group, so its centre is half its width back from there.
    // Without an icon this is the centre of the face.
    drawText(cr, word, left + total - tw / 2, face.cy(), st, Align::kCentre);
}

double roundButton(cairo_t* cr, double cx, double cy, double r, const Ramp& ramp) {
    const double lip = std::fmax(3.0, r * 0.12);
    // Face and underside are the same size, half a lip above and below cy, and together span
    // exactly 2r. For r = 50 the lip is 6 and both radii are 47: the face runs from cy - 50 to cy
    // + 44, the underside from cy - 44 to cy + 50.
    const double fy = cy - lip / 2;
    circlePath(cr, cx, fy + lip, r - lip / 2);
    setColor(cr, ramp.dark);
    cairo_fill_preserve(cr);
    inkStroke(cr, 2.5);
    cairo_new_path(cr);
    circlePath(cr, cx, fy, r - lip / 2);
    setVGradient(cr, fy - r, fy + r, {ramp.light, ramp.base, mix(ramp.base, ramp.dark, 0.4)});
    cairo_fill_preserve(cr);
    inkStroke(cr, 2.5);
    cairo_new_path(cr);
    glossCircle(cr, cx, fy, r - lip / 2 - 2, 0.35);
    return fy;
}

void closeButton(cairo_t* cr, double size) {
    // Assumes the button's top-left corner is at the origin. The 2 px margin leaves room for the
    // outer half of the outline, and the cross goes on the raised face's centre, not the middle of
    // the square.
    const double fy = roundButton(cr, size / 2, size / 2, size / 2 - 2, pal::kRed);
    icon::cross(cr, size / 2, fy, size * 0.5);
}

// A radius of half the height makes the ends round.
void groove(cairo_t* cr, const Rect& r) { well(cr, r, r.h / 2, hex(0x15222d)); }

void switchTrack(cairo_t* cr, double cx, double cy) {
    groove(cr, centred(cx, cy, 124, 46));
    TextStyle on = captionStyle(17);
    on.top = pal::kGreen.light;
    on.bottom = pal::kGreen.base;
    drawText(cr, "ON", cx - 30, cy, on);
    TextStyle off = captionStyle(17);
    off.top = pal::kGrey.light;
    off.bottom = pal::kGrey.base;
    drawText(cr, "OFF", cx + 30, cy, off);
}

void barFill(cairo_t* cr, const Rect& r, const Ramp& ramp) {
    const double rad = r.h / 2;
    cairo_save(cr);
    roundRectPath(cr, r, rad);
    // Keeps the path so the next fill can reuse it, while the clip holds the stripes and gloss
    // inside the capsule.
    cairo_clip_preserve(cr);
    setVGradient(cr, r.y, r.bottom(), {ramp.light, ramp.base, ramp.dark});
    cairo_fill(cr);
    // Faint diagonal stripes give the fill motion without noise.
    setColor(cr, pal::kWhite.alpha(0.12));
    const double step = r.h * 1.2;
    // Each stripe leans right by the bar's height, so the loop starts that far to the left and the
    // first stripe's top begins at the bar's left end. At a height of 20 the stripes are 24 px
    // wide with gaps of 24.
    for (double x = r.x - r.h; x < r.right() + r.h; x += step * 2) {
        polyPath(cr, {{x, r.bottom()}, {x + step, r.bottom()}, {x + step + r.h, r.y}, {x + r.h, r.y}});
        cairo_fill(cr);
    }
    // Gloss on the upper half.
    roundRectPath(cr, Rect{r.x + 2, r.y + 1.5, r.w - 4, r.h * 0.42}, rad * 0.6);
    setColor(cr, pal::kWhite.alpha(0.38));
    cairo_fill(cr);
    cairo_restore(cr);
    // Insetting by half the line width puts the rim's outer edge exactly on r.
    roundRectPath(cr, r.inset(0.75), rad);
    setColor(cr, darken(ramp.dark, 0.3).alpha(0.8));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void glowFrame(cairo_t* cr, const Rect& r, double radius, const Ramp& ramp) {
    // Several widening translucent strokes make the glow; the crisp core line goes on top.
    for (int i = 4; i >= 1; --i) {
        roundRectPath(cr, r.inset(6), radius);
        setColor(cr, ramp.light.alpha(0.10 + 0.04 * (4 - i)));
        cairo_set_line_width(cr, 3.0 * i);
        cairo_stroke(cr);
    }
    roundRectPath(cr, r.inset(6), radius);
    setColor(cr, pal::kInk);
    cairo_set_line_width(cr, 6);
    cairo_stroke_preserve(cr);
    setVGradient(cr, r.y, r.bottom(), {ramp.light, ramp.base});
    // Narrower than the ink stroke below it, so 1.25 px of ink shows on either side.
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    // Corner brackets to read as a target frame.
    const Rect in = r.inset(6);
    const double arm = std::fmin(in.w, in.h) * 0.22;
    setColor(cr, lighten(ramp.light, 0.5));
    cairo_set_line_width(cr, 2);
    for (int corner = 0; corner < 4; ++corner) {
        // Bit 0 of the corner picks right over left and bit 1 bottom over top; sx and sy then
        // point the arms inwards. Each arm stops 0.3 of the radius short of the corner, which
        // leaves the rounded part open.
        const double x = (corner & 1) ? in.right() - 3 : in.x + 3;
        const double y = (corner & 2) ? in.bottom() - 3 : in.y + 3;
        const double sx = (corner & 1) ? -1 : 1;
        const double sy = (corner & 2) ? -1 : 1;
        cairo_move_to(cr, x + sx * arm, y);
        cairo_line_to(cr, x + sx * radius * 0.3, y);
        cairo_move_to(cr, x, y + sy * arm);
        cairo_line_to(cr, x, y + sy * radius * 0.3);
        cairo_stroke(cr);
    }
}

void ribbon(cairo_t* cr, const Rect& r, const Ramp& ramp) {
    const double tail = r.h * 0.55;
    const double drop = r.h * 0.22;
    // Tails behind the main band.
    for (int side = 0; side < 2; ++side) {
        const double x0 = side == 0 ? r.x : r.right();
        const double dir = side == 0 ? 1 : -1;
        // Each tail runs 6 px under the band, which hides its inner end behind the band's rounded
        // corners. The last point cuts the notch: for a height of 40 the tail is 22 px long, sits
        // 8.8 px lower than the band and is notched 9.9 px deep.
        polyPath(cr, {{x0, r.y + drop},
                      {x0 + dir * (tail + 6), r.y + drop},
                      {x0 + dir * (tail + 6), r.bottom()},
                      {x0, r.bottom()},
                      {x0 + dir * tail * 0.45, r.y + drop + (r.h - drop) / 2}});
        setColor(cr, ramp.dark);
        cairo_fill_preserve(cr);
        inkStroke(cr, 2.5);
        cairo_new_path(cr);
    }
    const Rect band{r.x + tail, r.y, r.w - 2 * tail, r.h - drop};
    roundRectPath(cr, band, 6);
    setVGradient(cr, band.y, band.bottom(), {ramp.light, ramp.base});
    cairo_fill_preserve(cr);
    inkStroke(cr, 2.5);
    cairo_new_path(cr);
    glossRect(cr, band.inset(2), 4, 0.3);
}

void hazardStripes(cairo_t* cr, const Rect& r, double stripe) {
    cairo_save(cr);
    cairo_rectangle(cr, r.x, r.y, r.w, r.h);
    cairo_clip(cr);
    setColor(cr, hex(0xf2b51d));
    // Paint fills the whole clip, so the yellow needs no path; the dark stripes then go over it
    // with equal gaps.
    cairo_paint(cr);
    setColor(cr, hex(0x1b1f24));
    // The stripe width must be above zero, since it drives the step of this loop. Starting one
    // height to the left covers the slant, as in barFill.
    for (double x = r.x - r.h; x < r.right() + r.h; x += stripe * 2) {
        polyPath(cr, {{x, r.bottom()}, {x + stripe, r.bottom()}, {x + stripe + r.h, r.y}, {x + r.h, r.y}});
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void cornerBolts(cairo_t* cr, const Rect& r, double inset, double radius) {
    for (int corner = 0; corner < 4; ++corner) {
        // The corner bits work as in glowFrame, and inset is measured to the bolt's centre: with a
        // right edge at 200 and an inset of 12, x is 188.
        const double x = (corner & 1) ? r.right() - inset : r.x + inset;
        const double y = (corner & 2) ? r.bottom() - inset : r.y + inset;
        circlePath(cr, x, y, radius);
        setVGradient(cr, y - radius, y + radius, {hex(0xc6d3dc), hex(0x5d7282)});
        cairo_fill_preserve(cr);
        setColor(cr, pal::kInk.alpha(0.8));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        // The slot reuses the rim's colour and line width, and its ends at 0.55 of the radius on
        // both axes stay about 0.78 of the radius from the centre, inside the head.
        cairo_move_to(cr, x - radius * 0.55, y - radius * 0.55);
        cairo_line_to(cr, x + radius * 0.55, y + radius * 0.55);
        cairo_stroke(cr);
    }
}

}  // namespace art
