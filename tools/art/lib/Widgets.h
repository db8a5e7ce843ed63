#pragma once

#include <cairo.h>

#include <string_view>

#include "tools/art/lib/Palette.h"
#include "tools/art/lib/Shapes.h"

namespace art {

/// An icon drawer: draws a symbol that fits an s x s box centred on (cx, cy).
using IconFn = void (*)(cairo_t* cr, double cx, double cy, double s);

/// A dark steel panel: drop shadow, 3 px ink outline, vertical gradient, bevel and a subtle top highlight.
void panel(cairo_t* cr, const Rect& r, double radius, const Ramp& ramp = pal::kSteel);

/// A light card (where the game writes dark teal text) with a thin darker outline and inner top highlight.
void card(cairo_t* cr, const Rect& r, double radius, const Ramp& ramp = pal::kCard);

/// A recessed well: darker inside, inner shadow at the top, light lip at the bottom.
void well(cairo_t* cr, const Rect& r, double radius, const Rgb& fill = pal::kSteelDeep.base);

/// A pressable button body with its darker bottom lip. Returns the face (the area above the lip).
Rect buttonBody(cairo_t* cr, const Rect& r, const Ramp& ramp, double radius);

/// A button carrying a word and optionally an icon on its left.
void wordButton(cairo_t* cr, const Rect& r, const Ramp& ramp, std::string_view word, IconFn icon = nullptr,
                double radius = -1);

/// A round button with its lip; returns the face centre y.
double roundButton(cairo_t* cr, double cx, double cy, double r, const Ramp& ramp);

/// The red round close button with a white X, size x size.
void closeButton(cairo_t* cr, double size);

/// A progress trough: dark recessed capsule.
void groove(cairo_t* cr, const Rect& r);

/// An on/off switch's track, 124 x 46 centred on (cx, cy): a trough with a green ON at its left and a
/// grey OFF at its right; the knob drawn over it covers the word that does not hold.
void switchTrack(cairo_t* cr, double cx, double cy);

/// A progress fill: glossy capsule with faint diagonal stripes.
void barFill(cairo_t* cr, const Rect& r, const Ramp& ramp);

/// A glowing outline frame (selection marker), transparent inside.
void glowFrame(cairo_t* cr, const Rect& r, double radius, const Ramp& ramp);

/// A ribbon banner with folded tails, for titles.
void ribbon(cairo_t* cr, const Rect& r, const Ramp& ramp);

/// Yellow-black hazard stripes across the rectangle (clipped to it).
void hazardStripes(cairo_t* cr, const Rect& r, double stripe);

/// Small screws in the four corners of a panel.
void cornerBolts(cairo_t* cr, const Rect& r, double inset, double radius);

}  // namespace art
