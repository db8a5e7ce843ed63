#pragma once
// Loaded skeleton: bones, slots, skins, region attachments and animations. Read-only once built and
// shared by every figure made from it. See docs/skeleton-format.md.

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Types.h"
#include "engine/render/Texture.h"

namespace eng {

/// A colour with float channels 0..1.
struct Rgba {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    constexpr bool operator==(const Rgba&) const = default;
};

/// A bone's local transform: translate(x, y) * rotate(rotation, degrees ccw) * scale(scaleX, scaleY).
struct BoneTransform {
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    constexpr bool operator==(const BoneTransform&) const = default;
};

/// A bone and its setup transform. Parents come before their children.
struct BoneData {
    std::string name;
    int parent = -1;  ///< index of the parent bone, -1 for a root (whose parent is the figure)
    BoneTransform setup;
};

/// A slot: one drawn attachment place, in draw order.
struct SlotData {
    std::string name;
    int bone = 0;              ///< index of the bone that carries it
    int setupAttachment = -1;  ///< attachment key (see SkeletonData::attachmentNames) shown at setup, -1 none
    Rgba setupColor;
    int firstKey = 0;  ///< this slot's attachment keys are firstKey .. firstKey + keyCount - 1
    int keyCount = 0;
};

/// Page pixels to a drawn pixel (along a side) from which a part is drawn from its page's copy at
/// half size: at 2 the copy is read one to one, and a little below it is enlarged by less than
/// the eye can tell.
inline constexpr float kHalfDetailAt = 1.75f;

/// A rectangle showing an atlas region, placed in its bone's space.
struct RegionAttachment {
    std::string name;
    std::string region;           ///< atlas region name
    int page = -1;                ///< atlas page of the region, -1 when the atlas lacks it
    std::array<Vec2, 4> corners;  ///< bottom-left, bottom-right, top-right, top-left in bone space
    std::array<Vec2, 4> uv;       ///< texture coordinates of the same corners (0..1, v down)
    /// Most pieces of the shown shape, and corners of a piece.
    static constexpr int kMaxPieces = 9;
    static constexpr int kMaxOutline = 8;
    /// The part of the quad that can show (the region less its transparent margins) as convex
    /// pieces that do not overlap, kept in the skeleton's shape lists from `firstPiece` and
    /// `firstCorner` on. -1: the whole quad; 0: nothing shows.
    int pieces = -1;
    int firstPiece = 0;
    int firstCorner = 0;
};

/// Pixels of a `pageWidth` x `pageHeight` page that an attachment's region covers.
inline float regionPixels(const RegionAttachment& att, float pageWidth, float pageHeight) {
    const float w = (att.uv[1].x - att.uv[0].x) * pageWidth;
    const float h = (att.uv[0].y - att.uv[2].y) * pageHeight;
    return w * h < 0.0f ? -w * h : w * h;
}

/// Area of the parallelogram with corners `c` (bottom-left, bottom-right, top-right, top-left).
inline float quadArea(const Vec2* c) {
    const float a = (c[1].x - c[0].x) * (c[3].y - c[0].y) - (c[1].y - c[0].y) * (c[3].x - c[0].x);
    return a < 0.0f ? -a : a;
}

/// A skin: for every attachment key, the attachment it shows (index into attachments) or -1.
struct SkinData {
    std::string name;
    std::vector<int> byKey;
};

/// Interpolation of the segment from a key to the next.
enum class Curve : uint8_t { Linear, Stepped };

/// A key of a bone timeline: rotate uses a (angle), translate and scale use a and b (x, y).
struct BoneKey {
    float time = 0.0f;
    float a = 0.0f;
    float b = 0.0f;
    Curve curve = Curve::Linear;
};

/// What a bone timeline changes.
enum class BoneProperty : uint8_t { Rotate, Translate, Scale };

/// The keys of one property of one bone, sorted by time (never empty).
struct BoneTimeline {
    int bone = 0;
    BoneProperty property = BoneProperty::Rotate;
    std::vector<BoneKey> keys;
};

/// A key that switches a slot's attachment (attachment key, -1 hides it).
struct AttachmentKey {
    float time = 0.0f;
    int key = -1;
};

/// Attachment switches of one slot, sorted by time (never empty).
struct AttachmentTimeline {
    int slot = 0;
    std::vector<AttachmentKey> keys;
};

/// A key of a slot's colour.
struct ColorKey {
    float time = 0.0f;
    Rgba color;
    Curve curve = Curve::Linear;
};

/// Colour keys of one slot, sorted by time (never empty).
struct ColorTimeline {
    int slot = 0;
    std::vector<ColorKey> keys;
};

/// A named animation; it lasts until its latest key.
struct AnimationData {
    std::string name;
    float duration = 0.0f;
    std::vector<BoneTimeline> bones;
    std::vector<AttachmentTimeline> attachments;
    std::vector<ColorTimeline> colors;
};

/// Everything one skeleton file and its atlas describe, at the load scale. An empty value (no
/// bones, no slots) is valid and draws nothing.
struct SkeletonData {
    std::string jsonFile;   ///< description file it came from ("" when built from text)
    std::string atlasFile;  ///< atlas file it came from
    Size size;              ///< the "skeleton" width and height, scaled
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    /// Attachment names per slot, flattened: a slot's names are its keys firstKey.. (see SlotData).
    std::vector<std::string> attachmentNames;
    std::vector<RegionAttachment> attachments;
    /// The attachments' shapes: corners of each piece, and the pieces' corners one after the other
    /// as fractions of their quads from the bottom-left corner, with their texture coordinates.
    std::vector<uint8_t> pieceCorners;
    std::vector<Vec2> shapeCorners;
    std::vector<Vec2> shapeUvs;
    /// Skins; index 0 is always "default" (empty when the file has none).
    std::vector<SkinData> skins;
    std::vector<AnimationData> animations;
    /// Atlas page files (relative to the atlas folder) and their pictures (null until loaded, or unreadable).
    std::vector<std::string> pageFiles;
    std::vector<TexturePtr> pageTextures;
    /// 1 where a page's half-size copy may be drawn in its place: its parts' shapes were made
    /// knowing it. Parts are drawn from it where they show at about half size or less.
    std::vector<uint8_t> pageHalves;
    /// Attachments whose region the atlas lacks; they draw nothing.
    int missingRegions = 0;
    std::string firstMissingRegion;
    /// Left empty because its files could not be read (already warned about at load).
    bool broken = false;

    /// Index of a bone, slot, skin or animation by name, or -1. No allocation.
    int findBone(std::string_view name) const;
    int findSlot(std::string_view name) const;
    int findSkin(std::string_view name) const;
    int findAnimation(std::string_view name) const;
    /// Attachment key of a slot's attachment name, or -1.
    int findAttachmentKey(int slot, std::string_view name) const;
    /// True when there is nothing to show.
    bool empty() const { return slots.empty(); }
    /// Builds the name indexes; called once after the vectors are filled.
    void buildIndexes();
    /// Remembers a name that was asked for and missing; true the first time (to warn once).
    bool noteMissingName(std::string_view name) const;

private:
    std::vector<int> boneOrder_;
    std::vector<int> slotOrder_;
    std::vector<int> skinOrder_;
    std::vector<int> animationOrder_;
    // Diagnostics only: names already warned about.
    mutable std::set<std::string, std::less<>> warned_;
};

/// An always-empty skeleton, shared.
const std::shared_ptr<const SkeletonData>& emptySkeletonData();

}  // namespace eng
