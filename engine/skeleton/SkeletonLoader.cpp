#include "engine/skeleton/SkeletonLoader.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "engine/core/Warning.h"
#include "engine/services/FileUtils.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/TextureAtlas.h"

namespace eng {

namespace {
// Each attachment's region less its transparent margins, as a few convex pieces of a few corners,
// so that drawing fills little more than shows.
void noteShownParts(SkeletonData& data) {
    data.pieceCorners.clear();
    data.shapeCorners.clear();
    data.shapeUvs.clear();
    for (RegionAttachment& att : data.attachments) {
        att.pieces = -1;
        if (att.page < 0 || att.page >= static_cast<int>(data.pageTextures.size())) continue;
        const Texture* page = data.pageTextures[att.page].get();
        if (!page) continue;
        const float tw = static_cast<float>(page->width());
        const float th = static_cast<float>(page->height());
        // uv: bottom-left (u0, v1), bottom-right (u1, v1), top-right (u1, v0), top-left (u0, v0).
        const float u0 = att.uv[0].x;
        const float u1 = att.uv[1].x;
        const float v0 = att.uv[2].y;
        const float v1 = att.uv[0].y;
        const Rect region{u0 * tw, v0 * th, (u1 - u0) * tw, (v1 - v0) * th};
        if (region.size.width <= 0.0f || region.size.height <= 0.0f) continue;
        const std::vector<std::vector<Vec2>> pieces =
            page->visibleShape(region, RegionAttachment::kMaxOutline, RegionAttachment::kMaxPieces);
        const bool fits = pieces.size() <= RegionAttachment::kMaxPieces &&
                          std::all_of(pieces.begin(), pieces.end(), [](const std::vector<Vec2>& piece) {
                              return piece.size() <= RegionAttachment::kMaxOutline;
                          });
        if (!fits) continue;
        att.pieces = static_cast<int>(pieces.size());
        att.firstPiece = static_cast<int>(data.pieceCorners.size());
        att.firstCorner = static_cast<int>(data.shapeCorners.size());
        for (const std::vector<Vec2>& piece : pieces) {
            data.pieceCorners.push_back(static_cast<uint8_t>(piece.size()));
            for (const Vec2 p : piece) {
                data.shapeCorners.push_back(
                    {(p.x - region.minX()) / region.size.width, (region.maxY() - p.y) / region.size.height});
                data.shapeUvs.push_back({p.x / tw, p.y / th});
            }
        }
    }
}
}  // namespace

namespace {

// Whether the figure's parts on a page show, at the figure's own size, at least kHalfDetailAt page
// pixels to a point along a side (over all of them, by area): the page is then worth a copy at
// half size.
bool drawnAtHalfSize(const SkeletonData& data, const TextureAtlas& atlas, int page) {
    const std::vector<AtlasPage>& pages = atlas.pages();
    const std::string& file = data.pageFiles[static_cast<size_t>(page)];
    const auto declared = std::find_if(pages.begin(), pages.end(), [&](const AtlasPage& p) { return p.file == file; });
    if (declared == pages.end()) return false;
    double pixels = 0.0;
    double points = 0.0;
    for (const RegionAttachment& att : data.attachments) {
        if (att.page != page) continue;
        pixels += regionPixels(att, static_cast<float>(declared->width), static_cast<float>(declared->height));
        points += quadArea(att.corners.data());
    }
    return points > 0.0 && pixels >= points * kHalfDetailAt * kHalfDetailAt;
}

// One line per broken file for the life of the process: the shot effect is reloaded every battle.
void warnOnce(const std::string& file, const std::string& why) {
    static std::set<std::string> warned;
    if (!warned.insert(file).second) return;
    warn(file, "skeleton left empty", why);
}

std::shared_ptr<const SkeletonData> emptyFor(const std::string& jsonFile, const std::string& atlasFile) {
    auto d = std::make_shared<SkeletonData>();
    d->jsonFile = jsonFile;
    d->atlasFile = atlasFile;
    d->skins.push_back({"default", {}});
    d->broken = true;
    d->buildIndexes();
    return d;
}

}  // namespace

std::string atlasPagePath(const std::string& atlasFile, const std::string& pageFile) {
    const size_t slash = atlasFile.rfind('/');
    if (slash == std::string::npos) return pageFile;
    return atlasFile.substr(0, slash + 1) + pageFile;
}

std::shared_ptr<const SkeletonData> loadSkeleton(const std::string& jsonFile, const std::string& atlasFile,
                                                 float scale) {
    const std::optional<std::string> atlasText = readContentFile(atlasFile);
    if (!atlasText) {
        warnOnce(atlasFile, "cannot read the atlas");
        return emptyFor(jsonFile, atlasFile);
    }
    TextureAtlas atlas;
    std::string error;
    if (!atlas.parse(*atlasText, error)) {
        warnOnce(atlasFile, "malformed atlas, " + error);
        return emptyFor(jsonFile, atlasFile);
    }
    const std::optional<std::string> jsonText = readContentFile(jsonFile);
    if (!jsonText) {
        warnOnce(jsonFile, "cannot read the description");
        return emptyFor(jsonFile, atlasFile);
    }
    auto data = std::make_shared<SkeletonData>();
    data->jsonFile = jsonFile;
    data->atlasFile = atlasFile;
    if (!parseSkeletonJson(*jsonText, atlas, scale, *data, error)) {
        warnOnce(jsonFile, "malformed description, " + error);
        return emptyFor(jsonFile, atlasFile);
    }
    if (data->missingRegions > 0) {
        warnOnce(jsonFile, std::to_string(data->missingRegions) + " attachment(s) name regions missing from " +
                               atlasFile + ", first '" + data->firstMissingRegion + "'; they draw nothing");
    }
    // The picture cache warns by itself about pages it cannot read; those attachments draw nothing.
    data->pageHalves.assign(data->pageFiles.size(), 0);
    for (size_t i = 0; i < data->pageFiles.size(); ++i) {
        const TextureCache::Detail detail = drawnAtHalfSize(*data, atlas, static_cast<int>(i))
                                                ? TextureCache::Detail::AlsoHalf
                                                : TextureCache::Detail::Whole;
        data->pageTextures[i] = TextureCache::instance().get(atlasPagePath(atlasFile, data->pageFiles[i]), detail);
        data->pageHalves[i] = data->pageTextures[i] && data->pageTextures[i]->half_ ? 1 : 0;
    }
    noteShownParts(*data);
    return data;
}

}  // namespace eng
