#pragma once
// Regions shared by the burst and flash effects: drawn light, so a slot colour can tint them.

#include <cairo.h>

#include "tools/skeletons/figures/FigureKit.h"

namespace fig::fx {

/// A four-point star burst with a white core (w x w).
void flash(cairo_t* cr, double w, double h);
/// A soft ring, as a shock wave (w x w).
void ring(cairo_t* cr, double w, double h);
/// A fireball: yellow heart, orange body, ragged red rim (w x w).
void fire(cairo_t* cr, double w, double h);
/// A grey smoke puff made of three blobs (w x w).
void smoke(cairo_t* cr, double w, double h);
/// A spark streak pointing to +x (w x h).
void spark(cairo_t* cr, double w, double h);
/// A cluster of lightning from the centre outwards, in the given colours (w x w); seeds give frames.
void bolts(cairo_t* cr, double w, const Rgb& core, const Rgb& halo, unsigned seed);
/// A cone of fire opening to +x from the left edge (w x h).
void cone(cairo_t* cr, double w, double h);
/// A dark chunk of debris (w x w).
void debris(cairo_t* cr, double w, double h);

}  // namespace fig::fx
