#pragma once

#include <cairo.h>

#include <cstdint>

#include "tools/art/lib/Palette.h"
#include "tools/art/lib/Shapes.h"

namespace art::scenery {

// Flat landscape layers for the backgrounds: each fills a band of the canvas with a silhouette and simple shading.
// Seeds make the scatter the same on every run.

/// Fills the whole canvas with a vertical gradient through the colours.
void sky(cairo_t* cr, double w, double h, const Rgb& top, const Rgb& mid, const Rgb& bottom);

/// Scatters small stars over the area.
void stars(cairo_t* cr, const Rect& area, int count, std::uint64_t seed, double alpha);

/// A sun or moon: a disc with a wide soft halo.
void celestial(cairo_t* cr, double x, double y, double r, const Rgb& core, const Rgb& halo);

/// Soft flat clouds along a band.
void clouds(cairo_t* cr, double w, double y, double spread, int count, const Rgb& colour, std::uint64_t seed);

/// A noisy ridge (mountains, dunes, hills) from baseY, peaks up to amp above it, filled down to the bottom.
void ridge(cairo_t* cr, double w, double h, double baseY, double amp, double wavelength, std::uint64_t seed,
           const Rgb& top, const Rgb& bottom, bool snowCaps = false);

/// A row of tower silhouettes standing on baseY, with lit windows.
void skyline(cairo_t* cr, double w, double baseY, double minH, double maxH, std::uint64_t seed, const Rgb& body,
             const Rgb& window, double windowChance);

/// A row of suburban houses with roofs, chimneys and lit windows, standing on baseY.
void houses(cairo_t* cr, double w, double baseY, std::uint64_t seed, const Rgb& wall, const Rgb& roof,
            const Rgb& window);

/// A pine tree standing on (x, baseY).
void pine(cairo_t* cr, double x, double baseY, double height, const Rgb& colour, const Rgb& snow);

/// A leaning palm tree standing on (x, baseY).
void palm(cairo_t* cr, double x, double baseY, double height, const Rgb& colour);

/// A bare dead tree standing on (x, baseY).
void deadTree(cairo_t* cr, double x, double baseY, double height, const Rgb& colour, std::uint64_t seed);

/// The walkable ground from y0 to the bottom: gradient from far (top) to near (bottom) with a lit horizon edge.
void ground(cairo_t* cr, double w, double h, double y0, const Rgb& far, const Rgb& near, const Rgb& edge);

/// Stones, tufts or debris scattered on a band, drawn as flat blobs with a light top.
void pebbles(cairo_t* cr, double w, double y0, double y1, int count, std::uint64_t seed, const Rgb& colour);

/// A translucent fog band.
void fog(cairo_t* cr, double w, double y, double h, const Rgb& colour);

/// Darkens the edges of the canvas.
void vignette(cairo_t* cr, double w, double h, double strength);

/// The top edge of a foreground strip: everything above a wavy line at about y is cleared to transparent.
void cutTopEdge(cairo_t* cr, double w, double y, double amp, std::uint64_t seed);

/// A blueprint display stage: dark blue grid, spotlight from above, glowing pedestal ring.
void blueprintStage(cairo_t* cr, const Rect& r);

}  // namespace art::scenery
