#pragma once
// The regions of one atlas, each drawn in the space of the bone that carries it and sized from what was
// drawn, so that parts are placed where they were drawn.

#include <cairo.h>

#include <functional>
#include <map>
#include <string>

#include "tools/skeletons/common/AtlasBuilder.h"

namespace zsk {

/// Draws a part in its bone's space with y pointing down (cairo's sense): the bone's origin is (0, 0)
/// and a limb bone that hangs down runs along +y.
using PartDraw = std::function<void(cairo_t* cr)>;

/// Where a region drawn in bone space sits: its centre in bone space (y up) and its size in units.
struct Placement {
    double cx = 0, cy = 0;  ///< centre offset for the attachment
    double w = 0, h = 0;    ///< size in units
};

/// The regions of one atlas, each drawn in bone space and placed where it was drawn. Regions are
/// shared by name between the figures that use the atlas.
class RegionBook {
public:
    /// Regions go onto `atlas`.
    explicit RegionBook(skel::AtlasBuilder& atlas) : atlas_(atlas) {}

    /// Declares a region drawn by `fn` (once; a second call with the same name keeps the first).
    const Placement& define(const std::string& name, const PartDraw& fn);
    /// A declared region's placement (throws for an unknown name).
    const Placement& at(const std::string& name) const;
    /// True when declared.
    bool has(const std::string& name) const { return placed_.count(name) != 0; }
    /// The atlas.
    skel::AtlasBuilder& atlas() { return atlas_; }

private:
    skel::AtlasBuilder& atlas_;
    std::map<std::string, Placement> placed_;
};

}  // namespace zsk
