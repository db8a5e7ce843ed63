#pragma once
// Effect pieces drawn around (0, 0): smoke, blasts, flashes, splashes, sound rings, healing sparks.

#include <cairo.h>

#include "tools/skeletons/zombies/Look.h"

namespace zsk {

/// A cluster of round puffs of radius about r.
void drawSmoke(cairo_t* cr, double r, const Ramp& ramp, int seed = 0);
/// A ragged fireball of radius r: hot core, outer flame.
void drawFireball(cairo_t* cr, double r, const Rgb& core, const Rgb& outer);
/// A spiky bright flash of radius r.
void drawFlash(cairo_t* cr, double r, const Rgb& c);
/// A splash of goo: a blob with droplets, radius r.
void drawSplash(cairo_t* cr, double r, const Ramp& ramp, int seed = 0);
/// A shock ring of radius r and the given width.
void drawRing(cairo_t* cr, double r, double width, const Rgb& c);
/// A sound arc opening towards -x, radius r.
void drawSoundArc(cairo_t* cr, double r, const Rgb& c);
/// The big blast shared by the bomb carrier and the rider's bomb: fire, flash and smoke, with the
/// region names both figures use for them.
void drawBlastFire(cairo_t* cr);
void drawBlastFlash(cairo_t* cr);
void drawBlastSmoke(cairo_t* cr);
inline constexpr const char* kBlastFire = "zombie_fx/blast_fire";
inline constexpr const char* kBlastFlash = "zombie_fx/blast_flash";
inline constexpr const char* kBlastSmoke = "zombie_fx/blast_smoke";
/// A healing plus sign of size s.
void drawPlus(cairo_t* cr, double s, const Ramp& ramp);

}  // namespace zsk
