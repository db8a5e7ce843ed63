#pragma once
// The zombies' look: their colours and the shapes their parts are drawn from, in the game's flat
// style (ramp fill, simple shade, bold outline a few shades darker than the fill).

#include <cairo.h>

#include <functional>
#include <vector>

#include "tools/art/lib/Palette.h"

namespace zsk {

using art::hex;
using art::Ramp;
using art::Rgb;

/// A point in drawing units.
struct P {
    double x = 0, y = 0;  ///< coordinates (y down while drawing)
};

/// The zombies' colours.
namespace zc {
// Skins.
inline constexpr Ramp kGreyBlue{hex(0xa9bcc6), hex(0x7e97a5), hex(0x506877)};
inline constexpr Ramp kToxicSkin{hex(0xcdf07a), hex(0x93c640), hex(0x557f20)};
inline constexpr Ramp kPaleRot{hex(0xbfd6a4), hex(0x8fac74), hex(0x5a7450)};
inline constexpr Ramp kRotPurple{hex(0xbca2d6), hex(0x8d6bae), hex(0x573f74)};
inline constexpr Ramp kDeepPurple{hex(0x9e86cc), hex(0x6c55a3), hex(0x3d2d68)};
inline constexpr Ramp kAsh{hex(0xc9c6bd), hex(0x9d9a90), hex(0x66645c)};
inline constexpr Ramp kMuscle{hex(0xea8577), hex(0xbf4b44), hex(0x7d2428)};
inline constexpr Ramp kBone{hex(0xf6f0dc), hex(0xdad0b2), hex(0x9c9072)};
// Cloth and gear.
inline constexpr Ramp kShirtBlue{hex(0x86a8c6), hex(0x55789a), hex(0x324c66)};
inline constexpr Ramp kShirtRed{hex(0xd57f6c), hex(0xa24a3c), hex(0x652822)};
inline constexpr Ramp kPants{hex(0x8f7355), hex(0x694f35), hex(0x41301f)};
inline constexpr Ramp kJeans{hex(0x6b7890), hex(0x48536b), hex(0x2b3244)};
inline constexpr Ramp kHazmat{hex(0xffcf5e), hex(0xe89a22), hex(0x9c5a0c)};
inline constexpr Ramp kApron{hex(0xeee8d6), hex(0xcbc3aa), hex(0x8d856e)};
inline constexpr Ramp kRobe{hex(0x6f8f5a), hex(0x47653a), hex(0x283c20)};
inline constexpr Ramp kLeather{hex(0x9a6a48), hex(0x6e462c), hex(0x43291a)};
inline constexpr Ramp kSteel{hex(0xa7b8c6), hex(0x6f8494), hex(0x43535f)};
inline constexpr Ramp kDarkSteel{hex(0x6f7f8c), hex(0x4a5864), hex(0x2c353e)};
inline constexpr Ramp kRust{hex(0xd08a4c), hex(0x9c5a2a), hex(0x5c3216)};
inline constexpr Ramp kBomb{hex(0x5b6470), hex(0x353c46), hex(0x1c2128)};
inline constexpr Ramp kShell{hex(0x8a74c4), hex(0x5a4494), hex(0x33245c)};
inline constexpr Ramp kWing{hex(0x8e7d9c), hex(0x62546e), hex(0x3b3145)};
inline constexpr Ramp kSlime{hex(0xe4ff8a), hex(0xa6e03a), hex(0x5e8f14)};
inline constexpr Ramp kHair{hex(0x5e5246), hex(0x3d342c), hex(0x221c17)};
// Glows.
inline constexpr Rgb kEyeYellow = hex(0xfff36a);
inline constexpr Rgb kEyeRed = hex(0xff5a3c);
inline constexpr Rgb kEyeGreen = hex(0xc8ff4a);
inline constexpr Rgb kEyeViolet = hex(0xe59bff);
inline constexpr Rgb kGlowGreen = hex(0x9cff3a);
inline constexpr Rgb kFire = hex(0xffb23a);
inline constexpr Rgb kMouth = hex(0x3a1420);
inline constexpr Rgb kTooth = hex(0xf3ecd0);
inline constexpr Rgb kGore = hex(0x8e1a22);
}  // namespace zc

/// Builds a path (the shapes below add to the current path).
using PathFn = std::function<void(cairo_t*)>;

/// A smooth closed outline through the points (Catmull-Rom, as cubic curves).
void blob(cairo_t* cr, const std::vector<P>& pts, double tension = 1.0);
/// An open smooth curve through the points.
void curve(cairo_t* cr, const std::vector<P>& pts, double tension = 1.0);
/// A limb: a capsule from a (radius ra) to b (radius rb).
void capsule(cairo_t* cr, P a, P b, double ra, double rb);
/// A closed polygon.
void poly(cairo_t* cr, const std::vector<P>& pts);
/// An ellipse.
void oval(cairo_t* cr, double cx, double cy, double rx, double ry);

/// Fills the path with the ramp (light on top), draws `inside` clipped to it, then strokes the outline
/// `outline` units wide in the ramp's outline colour.
void body(cairo_t* cr, const PathFn& path, const Ramp& ramp, double outline = 2.5,
          const std::function<void(cairo_t*)>& inside = {});
/// The same with a flat colour.
void flatBody(cairo_t* cr, const PathFn& path, const Rgb& fill, double outline = 2.5,
              const std::function<void(cairo_t*)>& inside = {});
/// Shadow band along the lower right of the current clip: the path shifted by (dx, dy) subtracted.
void shadeBand(cairo_t* cr, const PathFn& path, const Rgb& c, double dx, double dy);
/// Sets a solid colour.
void ink(cairo_t* cr, const Rgb& c);
/// A stroked open curve.
void stroke(cairo_t* cr, const std::vector<P>& pts, const Rgb& c, double width);
/// A glowing eye: dark socket, bright iris, small glow.
void eye(cairo_t* cr, double x, double y, double r, const Rgb& glow);
/// A mouth with jagged teeth, opened `open` (0 shut line .. 1 wide).
void mouth(cairo_t* cr, double x, double y, double w, double open, double tilt = 0);
/// Cross stitches along a line.
void stitches(cairo_t* cr, P a, P b, int n, const Rgb& c);
/// A round blotch (rot patch, bruise) of colour c.
void spot(cairo_t* cr, double x, double y, double rx, double ry, const Rgb& c);
/// A soft glow disc.
void glow(cairo_t* cr, double x, double y, double r, const Rgb& c, double a = 1.0);
/// The outline colour of a ramp.
Rgb lineOf(const Ramp& r);

}  // namespace zsk
