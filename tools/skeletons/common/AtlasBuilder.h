#pragma once
// Regions drawn with cairo, each into its own surface, then shelf-packed onto one atlas page.

#include <cairo.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace skel {

/// Draws one region. The context is scaled so that one unit is one skeleton unit, origin at the
/// region's top-left corner, y down (cairo's own sense); w and h are the region's size in units.
using DrawFn = std::function<void(cairo_t* cr, double w, double h)>;

/// Where a region landed on the page, in pixels from the top-left corner.
struct PackedRegion {
    std::string name;          ///< region name, e.g. "character/torso_01"
    double width = 0;          ///< size in skeleton units (what attachments use)
    double height = 0;
    int x = 0, y = 0;          ///< pixel rectangle on the page
    int pw = 0, ph = 0;
};

/// One atlas with one page. Add regions, call build(), then write().
class AtlasBuilder {
public:
    /// An atlas whose page file is `pageFile` (e.g. "character.png"); regions are drawn at
    /// `pixelsPerUnit` pixels per skeleton unit (2 keeps figures sharp when shown at scale 2).
    explicit AtlasBuilder(std::string pageFile, double pixelsPerUnit = 1.0);
    ~AtlasBuilder();
    AtlasBuilder(const AtlasBuilder&) = delete;
    AtlasBuilder& operator=(const AtlasBuilder&) = delete;

    /// Declares a region of w x h units drawn by fn. Names must be unique.
    void add(const std::string& name, double w, double h, DrawFn fn);
    /// True when a region of that name was declared.
    bool has(const std::string& name) const;
    /// The declared size in units of a region (throws for an unknown name).
    std::pair<double, double> size(const std::string& name) const;

    /// Draws every region and packs them (deterministic shelf packing, 2 px apart, page sides powers
    /// of two up to 4096). Throws when the regions do not fit.
    void build();
    /// Writes the page picture and the atlas text into `dir` (the atlas is `atlasFile`, e.g.
    /// "character.atlas"). Several atlases may not share a page file. Answers false on an I/O error.
    bool write(const std::filesystem::path& dir, const std::string& atlasFile) const;
    /// The atlas text (after build()).
    std::string atlasText() const;

    /// Page size in pixels (after build()).
    int pageWidth() const { return pageW_; }
    int pageHeight() const { return pageH_; }
    /// The page picture (after build()); owned by the builder.
    cairo_surface_t* page() const { return page_; }
    /// The packed regions in name order (after build()).
    const std::vector<PackedRegion>& regions() const { return packed_; }
    /// The page file name.
    const std::string& pageFile() const { return pageFile_; }
    /// Pixels per unit.
    double pixelsPerUnit() const { return ppu_; }

    /// Gap between regions and around the page edge, in pixels.
    static constexpr int kPadding = 2;
    /// Largest page side.
    static constexpr int kMaxSide = 4096;

private:
    struct Pending {
        std::string name;
        double w = 0, h = 0;
        DrawFn fn;
    };

    std::string pageFile_;
    double ppu_;
    std::vector<Pending> pending_;
    std::vector<PackedRegion> packed_;
    cairo_surface_t* page_ = nullptr;
    int pageW_ = 0, pageH_ = 0;
};

}  // namespace skel
