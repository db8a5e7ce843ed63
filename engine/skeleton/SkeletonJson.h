#pragma once
// Reading a skeleton description (JSON) against its atlas. See docs/skeleton-format.md.

#include <string>
#include <string_view>

#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/TextureAtlas.h"

namespace eng {

/// Limits on what one description may hold; anything larger is refused as malformed.
namespace skeleton_limits {
inline constexpr size_t kMaxJsonBytes = 16u << 20;
inline constexpr int kMaxDepth = 64;
inline constexpr size_t kMaxBones = 1024;
inline constexpr size_t kMaxSlots = 1024;
inline constexpr size_t kMaxSkins = 1024;
inline constexpr size_t kMaxAttachments = 65536;
inline constexpr size_t kMaxAttachmentNames = 65536;
inline constexpr size_t kMaxSkinTable = 1u << 22;
inline constexpr size_t kMaxAnimations = 1024;
inline constexpr size_t kMaxTimelines = 1u << 16;
inline constexpr size_t kMaxKeys = 1u << 20;
/// Largest magnitude of any number (lengths after scaling, angles, times).
inline constexpr float kMaxNumber = 1.0e6f;
/// Largest magnitude of a scale factor.
inline constexpr float kMaxScaleFactor = 1000.0f;
}  // namespace skeleton_limits

/// Builds `out` from description text, resolving regions in `atlas` and multiplying every length
/// by `scale`. On malformed input answers false, leaves `out` empty (with a "default" skin) and
/// says why in `error`. Regions the atlas lacks are not an error: those attachments draw nothing
/// and are counted in out.missingRegions. Page pictures are not loaded here.
bool parseSkeletonJson(std::string_view json, const TextureAtlas& atlas, float scale, SkeletonData& out,
                       std::string& error);

}  // namespace eng
