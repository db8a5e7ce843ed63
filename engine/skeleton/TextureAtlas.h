#pragma once
// The text atlas: pages (pictures) and named rectangles on them. See docs/skeleton-format.md.

#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// One picture of an atlas.
struct AtlasPage {
    std::string file;  ///< picture name relative to the atlas file's folder
    int width = 0;     ///< declared size in pixels
    int height = 0;
};

/// One rectangle of a page, in pixels from the page's top-left corner.
struct AtlasRegion {
    std::string name;
    int page = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

/// A parsed atlas. Regions are kept sorted by name for lookups without allocation.
class TextureAtlas {
public:
    /// Parses atlas text; on failure answers false, leaves the atlas empty and says why in error.
    bool parse(std::string_view text, std::string& error);
    /// Index of a region by name, or -1.
    int findRegion(std::string_view name) const;
    /// The pages in file order.
    const std::vector<AtlasPage>& pages() const { return pages_; }
    /// The regions, sorted by name.
    const std::vector<AtlasRegion>& regions() const { return regions_; }
    /// Drops everything.
    void clear();

private:
    std::vector<AtlasPage> pages_;
    std::vector<AtlasRegion> regions_;
};

/// Largest atlas text accepted (bytes).
inline constexpr size_t kMaxAtlasBytes = 4u << 20;
/// Most pages and regions one atlas may hold.
inline constexpr size_t kMaxAtlasPages = 256;
inline constexpr size_t kMaxAtlasRegions = 65536;
/// Largest page side in pixels.
inline constexpr int kMaxPageSide = 16384;

}  // namespace eng
