#pragma once
// A skeleton description under construction: bones, slots, skins and animations, written as the
// JSON of docs/skeleton-format.md.

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/skeletons/common/AnimationBuilder.h"
#include "tools/skeletons/common/Json.h"

namespace skel {

class AtlasBuilder;

/// Setup transform of a bone; defaults are the format's.
struct BoneSetup {
    double x = 0, y = 0;            ///< position in the parent's space (y up)
    double rotation = 0;            ///< degrees, counter-clockwise
    double scaleX = 1, scaleY = 1;  ///< scale
};

/// A region attachment: a width x height rectangle centred on (x, y) in its bone's space.
struct RegionAttachment {
    std::string region;             ///< atlas region ("" writes none: the attachment name is used)
    double x = 0, y = 0;            ///< centre offset
    double rotation = 0;            ///< degrees, counter-clockwise
    double scaleX = 1, scaleY = 1;  ///< scale
    double width = 0, height = 0;   ///< size in units
};

/// Builds one skeleton file. Names are checked when the file is made: bones exist before their
/// children, slots name real bones, attachments real slots, timelines real bones and slots.
class SkeletonBuilder {
public:
    /// A skeleton whose bounding size (a hint for tools) is width x height.
    SkeletonBuilder(double width, double height);

    /// Adds a bone; an empty parent makes it a root. The first bone is usually "root".
    SkeletonBuilder& bone(const std::string& name, const std::string& parent, BoneSetup setup = {});
    /// Adds a slot at the end of the draw order, showing `attachment` in the setup pose.
    SkeletonBuilder& slot(const std::string& name, const std::string& bone,
                          std::optional<std::string> attachment = std::nullopt, Rgba8 color = {});
    /// Puts a region attachment called `attachment` for `slot` into `skin`.
    SkeletonBuilder& attach(const std::string& skin, const std::string& slot, const std::string& attachment,
                            RegionAttachment region);
    /// The same, sized from the atlas's region `region` (its declared size in units).
    SkeletonBuilder& attach(const std::string& skin, const std::string& slot, const std::string& attachment,
                            const AtlasBuilder& atlas, const std::string& region, double x = 0, double y = 0,
                            double rotation = 0, double scale = 1);
    /// Starts (or continues) the animation `name`.
    AnimationBuilder& animation(const std::string& name);

    /// True when the skin or animation has been declared.
    bool hasSkin(const std::string& name) const;
    bool hasAnimation(const std::string& name) const;
    /// Skin and animation names in declaration order.
    std::vector<std::string> skinNames() const;
    std::vector<std::string> animationNames() const;
    /// An animation by name (throws when unknown).
    const AnimationBuilder& findAnimation(const std::string& name) const;

    /// Checks every reference; throws std::invalid_argument naming the first bad one.
    void validate() const;
    /// The whole description (validated).
    Json toJson() const;
    /// The JSON text, one space of indent per level, ending with a newline.
    std::string text() const;
    /// Writes text() to the file; answers false on an I/O error.
    bool write(const std::filesystem::path& file) const;

private:
    struct Bone {
        std::string name, parent;
        BoneSetup setup;
    };
    struct Slot {
        std::string name, bone;
        std::optional<std::string> attachment;
        Rgba8 color;
    };
    struct Entry {
        std::string slot, attachment;
        RegionAttachment region;
    };
    struct Skin {
        std::string name;
        std::vector<Entry> entries;
    };

    bool hasBone(const std::string& name) const;
    bool hasSlot(const std::string& name) const;

    double width_, height_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::vector<Skin> skins_;
    std::deque<AnimationBuilder> animations_;  // stable references for animation()
};

}  // namespace skel
