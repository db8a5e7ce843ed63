#include "tools/skeletons/common/AtlasBuilder.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace skel {

namespace {

int pixels(double units, double ppu) { return std::max(1, static_cast<int>(std::ceil(units * ppu - 1e-6))); }

int nextPow2(int v) {
    int p = 1;
    while (p < v) p *= 2;
    return p;
}

struct Cell {
    size_t index;
    int w, h;
};

// Rows left to right, a new row when the next region does not fit; regions come tallest first.
// Answers the used height, or -1 when a region is wider than the page.
int shelfPack(const std::vector<Cell>& cells, int pageW, std::vector<std::pair<int, int>>& at) {
    constexpr int pad = AtlasBuilder::kPadding;
    at.assign(cells.size(), {0, 0});
    int x = pad, y = pad, rowH = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
        const Cell& c = cells[i];
        if (c.w + 2 * pad > pageW) return -1;
        if (x + c.w + pad > pageW) {
            x = pad;
            y += rowH + pad;
            rowH = 0;
        }
        at[i] = {x, y};
        x += c.w + pad;
        rowH = std::max(rowH, c.h);
    }
    return y + rowH + pad;
}

}  // namespace

AtlasBuilder::AtlasBuilder(std::string pageFile, double pixelsPerUnit)
    : pageFile_(std::move(pageFile)), ppu_(pixelsPerUnit) {
    if (!(ppu_ > 0)) throw std::invalid_argument("atlas " + pageFile_ + ": pixels per unit must be positive");
}

AtlasBuilder::~AtlasBuilder() {
    if (page_) cairo_surface_destroy(page_);
}

void AtlasBuilder::add(const std::string& name, double w, double h, DrawFn fn) {
    if (has(name)) throw std::invalid_argument("atlas " + pageFile_ + ": region declared twice: " + name);
    if (!(w > 0 && h > 0)) throw std::invalid_argument("atlas " + pageFile_ + ": empty region " + name);
    if (name.empty() || name.find_first_of(" \t\r\n#") != std::string::npos)
        throw std::invalid_argument("atlas " + pageFile_ + ": region names take no blanks: '" + name + "'");
    pending_.push_back(Pending{name, w, h, std::move(fn)});
}

bool AtlasBuilder::has(const std::string& name) const {
    return std::any_of(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.name == name; });
}

std::pair<double, double> AtlasBuilder::size(const std::string& name) const {
    for (const Pending& p : pending_)
        if (p.name == name) return {p.w, p.h};
    throw std::invalid_argument("atlas " + pageFile_ + ": no region " + name);
}

void AtlasBuilder::build() {
    std::vector<Cell> cells;
    for (size_t i = 0; i < pending_.size(); ++i)
        cells.push_back(Cell{i, pixels(pending_[i].w, ppu_), pixels(pending_[i].h, ppu_)});
    std::stable_sort(cells.begin(), cells.end(), [&](const Cell& a, const Cell& b) {
        if (a.h != b.h) return a.h > b.h;
        if (a.w != b.w) return a.w > b.w;
        return pending_[a.index].name < pending_[b.index].name;
    });

    // The smallest page that holds everything; among equal areas the squarer one.
    int bestW = 0, bestH = 0;
    std::vector<std::pair<int, int>> bestAt, at;
    for (int w = 64; w <= kMaxSide; w *= 2) {
        const int used = shelfPack(cells, w, at);
        if (used < 0) continue;
        const int h = nextPow2(used);
        if (h > kMaxSide) continue;
        const long area = static_cast<long>(w) * h, bestArea = static_cast<long>(bestW) * bestH;
        if (bestW == 0 || area < bestArea || (area == bestArea && std::abs(w - h) < std::abs(bestW - bestH))) {
            bestW = w;
            bestH = h;
            bestAt = at;
        }
    }
    if (bestW == 0) throw std::runtime_error("atlas " + pageFile_ + ": regions do not fit on one page");

    if (page_) cairo_surface_destroy(page_);
    page_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, bestW, bestH);
    pageW_ = bestW;
    pageH_ = bestH;
    packed_.clear();
    cairo_t* pcr = cairo_create(page_);
    for (size_t i = 0; i < cells.size(); ++i) {
        const Pending& p = pending_[cells[i].index];
        // Each region gets a surface of its own, so a drawing cannot spill into its neighbours.
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cells[i].w, cells[i].h);
        cairo_t* cr = cairo_create(s);
        cairo_scale(cr, ppu_, ppu_);
        if (p.fn) p.fn(cr, p.w, p.h);
        const cairo_status_t st = cairo_status(cr);
        cairo_destroy(cr);
        cairo_surface_flush(s);
        if (st != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(s);
            cairo_destroy(pcr);
            throw std::runtime_error("atlas " + pageFile_ + ": drawing " + p.name +
                                     " failed: " + cairo_status_to_string(st));
        }
        cairo_set_source_surface(pcr, s, bestAt[i].first, bestAt[i].second);
        cairo_paint(pcr);
        cairo_surface_destroy(s);
        packed_.push_back(
            PackedRegion{p.name, p.w, p.h, bestAt[i].first, bestAt[i].second, cells[i].w, cells[i].h});
    }
    cairo_destroy(pcr);
    cairo_surface_flush(page_);
    std::sort(packed_.begin(), packed_.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
}

std::string AtlasBuilder::atlasText() const {
    std::ostringstream out;
    out << "# Generated by tools/skeletons; do not edit.\n";
    out << "page " << pageFile_ << ' ' << pageW_ << ' ' << pageH_ << '\n';
    for (const PackedRegion& r : packed_)
        out << "region " << r.name << ' ' << r.x << ' ' << r.y << ' ' << r.pw << ' ' << r.ph << '\n';
    return out.str();
}

bool AtlasBuilder::write(const std::filesystem::path& dir, const std::string& atlasFile) const {
    if (!page_) return false;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (cairo_surface_write_to_png(page_, (dir / pageFile_).string().c_str()) != CAIRO_STATUS_SUCCESS) return false;
    std::ofstream f(dir / atlasFile, std::ios::binary | std::ios::trunc);
    f << atlasText();
    return static_cast<bool>(f);
}

}  // namespace skel
