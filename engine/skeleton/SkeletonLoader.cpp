#include "engine/skeleton/SkeletonLoader.h"

#include <cstdio>
#include <set>

#include "engine/core/Warning.h"
#include "engine/services/FileUtils.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/TextureAtlas.h"

namespace eng {

namespace {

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
    for (size_t i = 0; i < data->pageFiles.size(); ++i) {
        data->pageTextures[i] = TextureCache::instance().get(atlasPagePath(atlasFile, data->pageFiles[i]));
    }
    return data;
}

}  // namespace eng
