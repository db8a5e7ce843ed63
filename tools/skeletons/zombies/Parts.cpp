/*
 * Draws the parts of a zombie with cairo, one function per part, each in the local coordinates of
 * its own bone with y pointing down. Each part builds its outline as a callback, hands it to the
 * shared helpers to be painted, and adds optional details chosen by the fields of its option
 * struct. Nothing is kept between calls. Paint order is the layering: later shapes cover earlier
 * ones, so moving a block changes what is hidden. The callbacks capture locals by reference, so
 * they are valid only while the drawing function that made them is running.
 */
#include "tools/skeletons/zombies/Parts.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/skeletons/zombies/Geometry.h"

namespace zsk {

namespace {

constexpr double kPi = std::numbers::pi;

// A limb outline from (0, 0) down to (0, len): round caps, sides following r(t).
void limbPath(cairo_t* cr, double len, double r0, double r1, double bulge) {
    // The sine term is zero at both ends and full at the middle, so a bulge never disturbs the
    // joints with the round caps. With r0 5.5, r1 4.5 and bulge 2, the radius at t = 0.5 is 5 + 2
    // = 7.
    auto r = [&](double t) { return lerp(r0, r1, t) + bulge * std::sin(kPi * t); };
    // Without a new sub-path, the arc would be joined by a line to whatever point the path last
    // reached.
    cairo_new_sub_path(cr);
    // With y down, pi to 2 pi runs over the top from (-r0, 0) to (r0, 0). The outline then goes
    // down the right side, round the lower cap and back up the left, so it never crosses itself.
    cairo_arc(cr, 0, 0, r0, kPi, 2 * kPi);
    const int n = 10;
    for (int i = 0; i <= n; ++i) {
        const double t = static_cast<double>(i) / n;
        cairo_line_to(cr, r(t), len * t);
    }
    cairo_arc(cr, 0, len, r1, 0, kPi);
    for (int i = n; i >= 0; --i) {
        const double t = static_cast<double>(i) / n;
        cairo_line_to(cr, -r(t), len * t);
    }
    cairo_close_path(cr);
}

// A torn hem: a band from y = top down to a zigzag edge around y = edge.
std::vector<P> raggedBand(double x0, double x1, double top, double edge, bool ragged, double tooth = 2.6) {
    std::vector<P> pts = {{x0, top}, {x1, top}};
    // Teeth are about 4 units wide. The floor of 2 keeps narrow bands from dividing by zero below.
    // A band 17 wide gets n = 4, so its points are 4.25 apart.
    const int n = std::max(2, static_cast<int>((x1 - x0) / 4.0));
    // Runs right to left because the top edge was laid left to right; the other direction would
    // twist the polygon. Even points hang below the edge by the full tooth and odd ones rise above
    // it by 0.4 of it: +2.6 and -1.04 by default. Without ragged, all points lie on the edge.
    for (int i = n; i >= 0; --i) {
        const double x = x0 + (x1 - x0) * i / n;
        const double y = edge + (ragged ? ((i % 2 == 0) ? tooth : -tooth * 0.4) : 0.0);
        pts.push_back({x, y});
    }
    return pts;
}

// The wrist is at (0, y) and s scales the geometry, but not the line widths. Fingers come first so
// that the palm covers their roots, and the thumb goes over the palm.
void hand(cairo_t* cr, double y, double s, const Ramp& skin) {
    // Three hooked fingers and a thumb, curling forward (-x).
    const Rgb line = lineOf(skin);
    for (int i = 0; i < 3; ++i) {
        const double x = (-2.6 + 2.6 * i) * s;
        // The middle finger is longest: 6, 7.5 and 6 units for i = 0, 1 and 2 at scale 1.
        const double len = (7.5 - std::abs(i - 1) * 1.5) * s;
        PathFn finger = [&](cairo_t* c) { capsule(c, {x, y}, {x - 2.2 * s, y + len}, 1.9 * s, 1.2 * s); };
        body(cr, finger, skin, 1.6);
        cairo_save(cr);
        // cairo_save does not cover the current path, so it must be cleared here or leftovers
        // would be filled along with the nail. The nail's base is 2.4 * s wide, matching the
        // fingertip's radius of 1.2 * s.
        cairo_new_path(cr);
        poly(cr,
             {{x - 2.2 * s - 1.2 * s, y + len}, {x - 2.2 * s + 1.2 * s, y + len}, {x - 3.6 * s, y + len + 3.2 * s}});
        ink(cr, zc::kBone.light);
        // Preserving the path lets the stroke below outline the same triangle.
        cairo_fill_preserve(cr);
        ink(cr, line);
        cairo_set_line_width(cr, 0.9);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    PathFn palm = [&](cairo_t* c) { oval(c, 0, y, 4.4 * s, 3.6 * s); };
    body(cr, palm, skin, 1.8);
    PathFn thumb = [&](cairo_t* c) { capsule(c, {-2.5 * s, y - 1 * s}, {-5.8 * s, y + 3 * s}, 1.8 * s, 1.2 * s); };
    body(cr, thumb, skin, 1.5);
}

}  // namespace

// Details are painted from the skin outwards: shading, gash, bone, then cloth, so a sleeve hides
// whatever part of a wound lies under it. The hand is drawn after the limb is finished, since it
// reaches beyond the limb's outline.
void drawLimb(cairo_t* cr, const LimbArt& a) {
    PathFn path = [&](cairo_t* c) { limbPath(c, a.len, a.r0, a.r1, a.bulge); };
    body(cr, path, a.skin, 2.4, [&](cairo_t* c) {
        shadeBand(c, path, a.skin.dark.alpha(0.45), 2.2, 0);
        if (a.wound) {
            // A slanted gash, not a round spot (which reads as an eye).
            const double y = a.len * 0.5, r = a.r0;
            stroke(c, {{-r * 0.8, y - r * 0.5}, {0, y}, {r * 0.8, y + r * 0.4}}, zc::kGore, 3.0);
            stroke(c, {{-r * 0.6, y - r * 0.35}, {0, y}, {r * 0.6, y + r * 0.3}}, zc::kMuscle.light, 1.0);
        }
        if (a.bone) {
            PathFn b = [&](cairo_t* cc) { capsule(cc, {0.5, a.len * 0.45}, {0.5, a.len * 0.9}, 1.8, 1.6); };
            spot(c, 0.5, a.len * 0.67, a.r1 * 0.9, a.len * 0.3, zc::kMouth);
            body(c, b, zc::kBone, 1.2);
        }
        if (a.cloth) {
            const double edge = a.len * a.cloth->cover;
            // Half-width of the cloth: the larger end radius plus the whole bulge and a margin of
            // 3, so it spans the limb at its thickest. Default sizes give 8.5, and a cover of 0.5
            // puts the hem at y = 12.
            const double r = std::max(a.r0, a.r1) + a.bulge + 3;
            PathFn band = [&](cairo_t* cc) { poly(cc, raggedBand(-r, r, -a.r0 - 2, edge, a.cloth->ragged)); };
            body(c, band, a.cloth->ramp, 1.8,
                 [&](cairo_t* cc) { shadeBand(cc, band, a.cloth->ramp.dark.alpha(0.5), 2.4, 0); });
        }
    });
    if (a.claw) hand(cr, a.len + a.r1 * 0.4, a.clawSize, a.skin);
}

// The heel points are fixed near the ankle and only the toe points depend on the length, so a
// longer foot grows towards -x. A bare foot returns early and ignores both height and boot.
void drawFoot(cairo_t* cr, const FootArt& a) {
    const double L = a.length, g = a.ankle;
    if (a.bare) {
        PathFn path = [&](cairo_t* c) {
            blob(c,
                 {{3.2, -3.5}, {5.5, 0}, {4.5, g}, {-L + 6, g + 0.3}, {-L + 3.2, g - 1.8}, {-L + 6, g - 4}, {-4, -2.5}},
                 0.9);
        };
        body(cr, path, a.ramp, 2.2, [&](cairo_t* c) {
            shadeBand(c, path, a.ramp.dark.alpha(0.5), 0, -1.6);
            for (int i = 0; i < 3; ++i) spot(c, -L + 4.5 + i * 2.8, g - 1.2, 1.1, 0.8, zc::kBone.light);
        });
        return;
    }
    // Both upper points of the outline use this value, so a boot differs from a shoe by a taller
    // cuff and the strap drawn below, while the rest of the outline is the same.
    const double top = a.boot ? -10 : -3.5;
    PathFn path = [&](cairo_t* c) {
        blob(c,
             {{3.8, top},
              {6.2, 1},
              {5.2, g + 0.5},
              {-L + 5, g + 0.5},
              {-L + 2.5, g - 2.3},
              {-L + 5.5, g - a.height + 1.5},
              {-4.5, top + 1}},
             0.85);
    };
    body(cr, path, a.ramp, 2.4, [&](cairo_t* c) {
        // Sole and a worn toe cap.
        cairo_new_path(c);
        // Spans x from -L - 2 to 8, past the outline's points at both ends, and starts 1.6 above
        // the ankle depth so that a strip of sole shows along the bottom.
        cairo_rectangle(c, -L - 2, g - 1.6, L + 10, 4);
        ink(c, a.ramp.dark);
        cairo_fill(c);
        spot(c, -L + 5.5, g - 4, 2.4, 1.6, a.ramp.light.alpha(0.6));
        if (a.boot) {
            cairo_new_path(c);
            cairo_rectangle(c, -6, top + 2.5, 14, 2);
            ink(c, a.ramp.dark.alpha(0.8));
            cairo_fill(c);
        }
    });
}

void drawTorso(cairo_t* cr, const TorsoArt& a) {
    // Waist and chest are halved into offsets from the spine. The torso rises from the hip, so
    // heights are negative shares of L. Belly pushes the front points towards -x and hunch pushes
    // the back points towards +x: a chest of 28 with hunch 3 puts the widest back point at x = 17.
    const double L = a.len, w = a.waist / 2, c = a.chest / 2, b = a.belly, h = a.hunch;
    PathFn path = [&](cairo_t* cc) {
        blob(cc,
             {{0, 7},
              {-w - b * 0.3, 3},
              {-w - b, -L * 0.32},
              {-c - b * 0.25, -L * 0.68},
              {-c + 2, -L - 1},
              {0, -L - 4},
              {c * 0.7 + h * 0.5, -L - 1},
              {c + h, -L * 0.66},
              {w + h * 0.35, -L * 0.25},
              {w, 4}},
             0.95);
    };
    body(cr, path, a.skin, 2.6, [&](cairo_t* cc) {
        if (a.spots) {
            spot(cc, -w * 0.3, -L * 0.25, 4, 3, a.skin.dark.alpha(0.35));
            spot(cc, c * 0.4, -L * 0.7, 3, 2.2, a.skin.dark.alpha(0.3));
        }
        if (a.stitches) stitches(cc, {-c * 0.6, -L * 0.55}, {c * 0.2, -L * 0.2}, 5, lineOf(a.skin));
        if (a.ribs) {
            // A dark hole with the ribs across it.
            spot(cc, -w * 0.35, -L * 0.45, w * 0.55 + 1.5, L * 0.16 + 1.5, zc::kGore);
            spot(cc, -w * 0.35, -L * 0.45, w * 0.55, L * 0.16, zc::kMouth);
            for (int i = 0; i < 3; ++i) {
                const double y = -L * 0.55 + i * L * 0.09;
                stroke(cc, {{-w * 0.85, y + 1}, {-w * 0.4, y - 1.2}, {w * 0.1, y + 0.5}}, zc::kBone.base, 2.0);
            }
        }
        if (a.shirt) {
            // The extra 6 lets full cover reach just below the hip: cover 1 ends at y = 6, and
            // cover 0.5 with L = 40 ends at y = -17. The shirt follows the scar and ribs, so it
            // hides those above its hem.
            const double edge = -L + a.shirt->cover * (L + 6);
            PathFn cloth = [&](cairo_t* c2) {
                poly(c2, raggedBand(-c - b - 6, c + h + 6, -L - 8, edge, a.shirt->ragged, 3.0));
            };
            body(cc, cloth, a.shirt->ramp, 2.0, [&](cairo_t* c2) {
                shadeBand(c2, cloth, a.shirt->ramp.dark.alpha(0.5), -3.0, 0);
                // A tear showing skin and a collar line.
                spot(c2, c * 0.1, -L * 0.55, 3.2, 2.2, a.skin.base);
                stroke(c2, {{-c + 3, -L + 1}, {0, -L + 4}, {c * 0.6, -L + 1}}, a.shirt->ramp.dark, 1.6);
            });
        }
        if (a.vest > 0) {
            // A slanted strap, higher at the back, with vest as its vertical thickness. For L = 40
            // and vest 6 it covers y from -20 to -14 in front and from -36 to -30 behind.
            PathFn strap = [&](cairo_t* c2) {
                poly(c2, {{-c - b, -L * 0.35},
                          {-c - b, -L * 0.35 - a.vest},
                          {c + h + 2, -L * 0.75 - a.vest},
                          {c + h + 2, -L * 0.75}});
            };
            body(cc, strap, a.vestRamp, 1.8);
        }
        // Comes last so that the shade also falls across the shirt and strap.
        shadeBand(cc, path, a.skin.dark.alpha(0.28), -3.5, 0);
    });
    if (a.armour > 0) {
        // Measured down from the neck: a share of 0.6 with L = 40 ends at y = -16. The side points
        // stay near -0.7 L, so the share has to be well above 0.3 for the bottom edge to lie below
        // them.
        const double bottom = -L + a.armour * L;
        PathFn plate = [&](cairo_t* cc) {
            blob(cc,
                 {{-c - b * 0.4 - 2, bottom},
                  {-c - b * 0.35 - 3, -L * 0.7},
                  {-c + 3, -L - 2},
                  {c * 0.6, -L - 2},
                  {c + h + 2, -L * 0.68},
                  {w + h * 0.4 + 2, bottom}},
                 0.7);
        };
        body(cr, plate, a.armourRamp, 2.6, [&](cairo_t* cc) {
            shadeBand(cc, plate, a.armourRamp.dark.alpha(0.6), -3.5, 0);
            stroke(cc, {{-c * 0.2, -L + 3}, {-c * 0.3, bottom}}, a.armourRamp.dark, 1.6);
            for (double y : {-L * 0.75, -L * 0.45}) spot(cc, c * 0.5, y, 1.5, 1.5, a.armourRamp.light);
            stroke(cc, {{-c, -L * 0.55}, {-c * 0.5, -L * 0.62}}, hex(0xffffff, 0.35), 2.0);
        });
    }
    if (a.robe > 0) {
        const double hem = a.robe;
        // Painted after the armour, so it covers a plate where they overlap. The points go down
        // the back, along the hem towards the front, then up the front, and that order keeps the
        // polygon simple.
        PathFn robe = [&](cairo_t* cc) {
            std::vector<P> pts = {{-c + 1, -L - 1},  {0, -L - 3},          {c * 0.8 + h * 0.5, -L},
                                  {c + h, -L * 0.6}, {w + h * 0.6 + 2, 0}, {w + 6, hem - 3}};
            const int n = 7;
            // Eight hem points alternate between the full hem depth and 5 units above it.
            for (int i = 0; i <= n; ++i) {
                const double x = lerp(w + 6, -w - b - 8, static_cast<double>(i) / n);
                pts.push_back({x, hem + ((i % 2 == 0) ? 0.0 : -5.0)});
            }
            pts.push_back({-w - b - 5, 0});
            pts.push_back({-c - b * 0.4 - 1, -L * 0.6});
            poly(cc, pts);
        };
        body(cr, robe, a.robeRamp, 2.6, [&](cairo_t* cc) {
            shadeBand(cc, robe, a.robeRamp.dark.alpha(0.55), -4, 0);
            for (double x : {-w * 0.5, w * 0.3})
                stroke(cc, {{x, -L * 0.2}, {x - 1, hem * 0.4}, {x - 3, hem - 5}}, a.robeRamp.dark, 1.6);
            cairo_new_path(cc);
            cairo_rectangle(cc, -c - b - 10, -L * 0.42, 2 * c + b + h + 20, 4);
            ink(cc, zc::kLeather.base);
            cairo_fill(cc);
        });
    }
}

void drawPelvis(cairo_t* cr, const PelvisArt& a) {
    PathFn path = [&](cairo_t* c) {
        blob(c,
             {{-a.width / 2, -a.height * 0.35},
              {a.width / 2, -a.height * 0.4},
              {a.width / 2 + 1, a.height * 0.35},
              {0, a.height * 0.6},
              {-a.width / 2 - 1, a.height * 0.35}},
             0.9);
    };
    body(cr, path, a.ramp, 2.4, [&](cairo_t* c) {
        if (a.belt) {
            cairo_new_path(c);
            cairo_rectangle(c, -a.width, -a.height * 0.45, a.width * 2, 3.2);
            ink(c, zc::kLeather.dark);
            cairo_fill(c);
        }
        // Shading follows the belt so that both are darkened together.
        shadeBand(c, path, a.ramp.dark.alpha(0.45), -3, 0);
    });
}

void drawHead(cairo_t* cr, const HeadArt& a) {
    const double r = a.r, s = a.squash;
    // Converts head units to bone space: x in radii, y in radii times squash, with the neck at 0
    // and the crown near -2. With r = 12 and squash 1.1, at(-0.62, -1.02) is about (-7.4, -13.5).
    auto at = [&](double x, double y) { return P{x * r, y * r * s}; };
    if (a.hood) {
        // The hood is split around the head: its back and dark lining are painted now, and its
        // front rim after the face, so the head appears to sit inside it.
        PathFn hood = [&](cairo_t* c) {
            blob(c,
                 {at(0.9, 0.25), at(1.25, -0.9), at(1.05, -1.85), at(1.55, -2.75), at(0.2, -2.35), at(-0.8, -2.05),
                  at(-1.35, -1.2), at(-1.2, -0.2), at(-0.4, 0.35)},
                 0.9);
        };
        body(cr, hood, *a.hood, 2.6, [&](cairo_t* c) { shadeBand(c, hood, a.hood->dark.alpha(0.6), -3, 0); });
        PathFn inner = [&](cairo_t* c) {
            blob(c, {at(-1.15, -0.25), at(-1.15, -1.5), at(-0.3, -1.95), at(0.4, -1.1), at(0.1, 0.0)}, 0.9);
        };
        flatBody(cr, inner, art::darken(a.hood->dark, 0.45), 0);
    }
    PathFn path = [&](cairo_t* c) {
        blob(c,
             {at(0.55, -0.2), at(0.95, -0.85), at(0.75, -1.65), at(0, -2.0), at(-0.75, -1.72), at(-1.02, -1.2),
              at(-1.16, -0.86), at(-1.0, -0.62), at(-1.08, -0.38), at(-0.78, 0.02), at(-0.1, 0.08)},
             0.95);
    };
    body(cr, path, a.skin, 2.5, [&](cairo_t* c) {
        shadeBand(c, path, a.skin.dark.alpha(0.35), -2.6, 0);
        spot(c, 0.35 * r, -1.3 * r * s, 2.6, 2.0, a.skin.dark.alpha(0.3));
        if (a.brain) {
            PathFn br = [&](cairo_t* cc) { oval(cc, 0.1 * r, -1.75 * r * s, 0.6 * r, 0.38 * r); };
            body(c, br, Ramp{hex(0xf7b6c8), hex(0xdc7f9a), hex(0x9c4764)}, 1.6, [&](cairo_t* cc) {
                stroke(cc,
                       {{-0.3 * r, -1.8 * r * s},
                        {-0.05 * r, -1.65 * r * s},
                        {0.2 * r, -1.85 * r * s},
                        {0.45 * r, -1.7 * r * s}},
                       hex(0x9c4764), 1.1);
            });
        }
        if (a.stitches) stitches(c, {0.1 * r, -1.95 * r * s}, {0.7 * r, -1.0 * r * s}, 4, lineOf(a.skin));
        if (a.brow > 0) {
            PathFn bw = [&](cairo_t* cc) {
                blob(cc,
                     {{-1.2 * r, -1.2 * r * s},
                      {-0.2 * r, -1.45 * r * s},
                      {-0.1 * r, -1.2 * r * s},
                      {-1.1 * r, -1.0 * r * s}},
                     0.8);
            };
            body(c, bw, Ramp{a.skin.base, a.skin.dark, art::darken(a.skin.dark, 0.2)}, 1.4);
        }
    });
    // Hair before the face so the face details stay on top.
    if (a.hair > 0) {
        const Ramp& hr = a.hairRamp;
        cairo_save(cr);
        if (a.hair == 3) {
            PathFn mo = [&](cairo_t* c) {
                poly(c, {at(-0.5, -1.8), at(-0.7, -2.45), at(-0.2, -2.15), at(0, -2.6), at(0.25, -2.1), at(0.6, -2.4),
                         at(0.7, -1.7)});
            };
            body(cr, mo, hr, 1.8);
        } else {
            // Style 1 gives three strands and any other positive value except 3 gives six. Both
            // counts exceed 1, which keeps the division by n - 1 valid.
            const int n = a.hair == 1 ? 3 : 6;
            for (int i = 0; i < n; ++i) {
                const double t = static_cast<double>(i) / (n - 1);
                // Negative angles point up because y is down, so the strands fan from the front
                // (-2.3) over the crown to the back (-0.2).
                const double ang = lerp(-2.3, -0.2, t);
                const P base = at(0.95 * std::cos(ang) * 0.9, -1.0 + 0.95 * std::sin(ang));
                const P tip = {base.x + std::cos(ang) * r * 0.45 + 1.5, base.y + std::sin(ang) * r * 0.42};
                // Each strand is stroked wide in the line colour, then narrower in the base
                // colour, leaving an outline of 0.8 on each side. Finishing one strand before the
                // next keeps overlapping strands distinct.
                stroke(cr, {base, {(base.x + tip.x) / 2 + 1.2, (base.y + tip.y) / 2}, tip}, lineOf(hr), 3.4);
                stroke(cr, {base, {(base.x + tip.x) / 2 + 1.2, (base.y + tip.y) / 2}, tip}, hr.base, 1.8);
            }
        }
        cairo_restore(cr);
    }
    if (a.ear && !a.hood && !a.helmet) {
        // A torn ear: a crescent with a notch, not a ring (which would read as an eye).
        PathFn ear = [&](cairo_t* c) {
            blob(c, {at(0.2, -0.72), at(0.42, -0.98), at(0.5, -0.78), at(0.44, -0.6)}, 0.9);
        };
        body(cr, ear, a.skin, 1.6);
    }
    if (a.helmet) {
        // Drawn after the hair, so the shell covers the hair beneath it; the ear is skipped
        // altogether.
        PathFn shell = [&](cairo_t* c) {
            blob(c,
                 {at(1.05, -0.7), at(0.95, -1.75), at(0, -2.2), at(-0.9, -1.95), at(-1.25, -1.35), at(-0.2, -1.3),
                  at(0.5, -0.55)},
                 0.85);
        };
        body(cr, shell, *a.helmet, 2.6, [&](cairo_t* c) {
            shadeBand(c, shell, a.helmet->dark.alpha(0.6), -3, 0);
            stroke(c, {at(-0.6, -1.95), at(0.1, -2.1), at(0.7, -1.85)}, hex(0xffffff, 0.35), 2.2);
        });
        // The raised visor.
        PathFn visor = [&](cairo_t* c) {
            blob(c, {at(-1.35, -1.35), at(-0.9, -2.05), at(-0.1, -2.25), at(-0.5, -1.75)}, 0.8);
        };
        flatBody(cr, visor, hex(0x9fd3e6, 0.85), 2.0);
    }
    if (a.skull) {
        PathFn mask = [&](cairo_t* c) {
            blob(c,
                 {at(-0.05, -1.9), at(-0.85, -1.75), at(-1.25, -1.1), at(-1.15, -0.5), at(-0.8, -0.05), at(-0.2, -0.2),
                  at(0.15, -1.0)},
                 0.9);
        };
        body(cr, mask, zc::kBone, 2.2, [&](cairo_t* c) {
            spot(c, -0.95 * r, -0.62 * r * s, 0.12 * r, 0.1 * r, zc::kMouth);
            for (int i = 0; i < 4; ++i)
                stroke(c, {at(-1.0 + 0.17 * i, -0.36), at(-0.98 + 0.17 * i, -0.15)}, lineOf(zc::kBone), 1.2);
        });
        // The socket is wider than the eye, 4.5 by 3.9 for an eyeR of 3, and must come first to
        // frame it.
        spot(cr, -0.62 * r, -1.08 * r * s, a.eyeR * 1.5, a.eyeR * 1.3, hex(0x1c1020));
        eye(cr, -0.62 * r, -1.08 * r * s, a.eyeR, a.eyes);
        // The mask replaces the face, so the second eye, shut eye, nose, mouth and hood rim below
        // are not drawn with it.
        return;
    }
    // Independent of the shut eye: with both options set, this smaller eye stays open while the
    // front one becomes the slit.
    if (a.twoEyes) eye(cr, -0.22 * r, -1.12 * r * s, a.eyeR * 0.8, a.eyes);
    if (a.oneEyeShut) {
        stroke(cr, {{-0.85 * r, -1.0 * r * s}, {-0.45 * r, -1.05 * r * s}}, lineOf(a.skin), 1.8);
        stitches(cr, {-0.85 * r, -1.02 * r * s}, {-0.45 * r, -1.04 * r * s}, 2, lineOf(a.skin));
    } else {
        eye(cr, -0.62 * r, -1.02 * r * s, a.eyeR, a.eyes);
    }
    // Rotten nose hole and the mouth.
    spot(cr, -1.02 * r, -0.74 * r * s, 1.3, 0.9, zc::kMouth);
    mouth(cr, -0.66 * r, -0.36 * r * s, a.jawW, a.jaw, 8);
    if (a.hood) {
        PathFn rim = [&](cairo_t* c) {
            blob(c,
                 {at(-1.35, -1.25), at(-0.85, -2.1), at(0.25, -2.4), at(0.15, -2.05), at(-0.7, -1.85), at(-1.15, -1.1)},
                 0.9);
        };
        // Has to stay last so that the rim overlaps the face and closes the hood around it.
        body(cr, rim, *a.hood, 2.2);
    }
}

}  // namespace zsk
