#pragma once
// Loading a skeleton and its atlas from content files.

#include <memory>
#include <string>

#include "engine/skeleton/SkeletonData.h"

namespace eng {

/// Reads a skeleton description and its atlas through the content search path, multiplying every
/// length by `scale`, and loads the atlas pages it uses through the picture cache (named relative
/// to the atlas's folder). Never null: a missing or malformed file gives empty data (figures draw
/// nothing) and one warning line on stderr per file.
std::shared_ptr<const SkeletonData> loadSkeleton(const std::string& jsonFile, const std::string& atlasFile,
                                                 float scale);

/// Content path of an atlas page: the page file in the atlas file's folder.
std::string atlasPagePath(const std::string& atlasFile, const std::string& pageFile);

}  // namespace eng
