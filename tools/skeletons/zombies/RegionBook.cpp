/*
 * Measures each part by drawing it once onto an unbounded recording surface, then gives the atlas
 * a closure that draws it again, shifted so the padded ink box starts at the region's corner. A
 * name has to go through define before at finds it, and both return references into one std::map,
 * which stay valid as more names are added.
 */
#include "tools/skeletons/zombies/RegionBook.h"

#include <cmath>
#include <stdexcept>

namespace zsk {

namespace {

// Room for antialiasing around what was drawn, in units.
constexpr double kMargin = 1.5;

// Sizes that are a whole number of pixels, so the page is never stretched.
double wholePixels(double units, double ppu) { return std::ceil(units * ppu - 1e-6) / ppu; }

}  // namespace

const Placement& RegionBook::define(const std::string& name, const PartDraw& fn) {
    auto it = placed_.find(name);
    if (it != placed_.end()) return it->second;

    cairo_surface_t* rec = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* cr = cairo_create(rec);
    fn(cr);
    cairo_destroy(cr);
    double x0 = 0, y0 = 0, w = 0, h = 0;
    cairo_recording_surface_ink_extents(rec, &x0, &y0, &w, &h);
    cairo_surface_destroy(rec);
    // Thrown before the atlas or the map is touched, so a failed name stays undeclared.
    if (!(w > 0 && h > 0)) throw std::runtime_error("region " + name + " draws nothing");

    const double ppu = atlas_.pixelsPerUnit();
    const double ox = x0 - kMargin, oy = y0 - kMargin;
    Placement p;
    // Rounding up puts the surplus on the right and bottom: at ppu 2, 23.3 units become 47 pixels,
    // or 23.5 units. The centre is therefore taken from the rounded size.
    p.w = wholePixels(w + 2 * kMargin, ppu);
    p.h = wholePixels(h + 2 * kMargin, ppu);
    p.cx = ox + p.w / 2;
    p.cy = -(oy + p.h / 2);
    atlas_.add(name, p.w, p.h, [fn, ox, oy](cairo_t* c, double, double) {
        cairo_translate(c, -ox, -oy);
        fn(c);
    });
    return placed_.emplace(name, p).first->second;
}

const Placement& RegionBook::at(const std::string& name) const {
    auto it = placed_.find(name);
    if (it == placed_.end()) throw std::invalid_argument("no region " + name);
    return it->second;
}

}  // namespace zsk
