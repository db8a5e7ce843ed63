#pragma once
// One figure's pose over shared skeleton data: bone transforms, slot attachments and colours, the
// skin. Everything is sized when the pose is made, so posing and drawing never allocate.

#include <cmath>
#include <memory>
#include <vector>

#include "engine/skeleton/SkeletonData.h"

namespace eng {

class SkeletonPose {
public:
    /// A pose in the setup pose with the "default" skin; null data counts as empty.
    explicit SkeletonPose(std::shared_ptr<const SkeletonData> data);

    /// The shared data.
    const SkeletonData& data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& dataPtr() const { return data_; }

    /// Bones and slots back to their setup values (world transforms follow at once).
    void setToSetupPose();
    /// Bones back to their setup transforms (world transforms follow at once).
    void setBonesToSetupPose();
    /// Slots back to their setup attachments and colours.
    void setSlotsToSetupPose();
    /// Chooses the skin by index (ignored when out of range).
    void setSkin(int skin);
    /// The skin in use.
    int skin() const { return skin_; }

    /// Poses the figure as the animation shows it at `time` (seconds, clamped into the keys):
    /// setup values, changed by every timeline. World transforms follow at once.
    void apply(const AnimationData& animation, float time);
    /// Recomputes the bones' transforms into the figure's space from their local transforms.
    void updateWorldTransforms();

    /// A bone's local transform (after a change, call updateWorldTransforms()).
    const BoneTransform& bone(int i) const { return local_[i]; }
    BoneTransform& bone(int i) { return local_[i]; }
    /// A bone's transform into the figure's space.
    const Affine& boneWorld(int i) const { return world_[i]; }
    /// The attachment key a slot shows (-1 none).
    int slotAttachmentKey(int slot) const { return attachment_[slot]; }
    /// A slot's colour.
    const Rgba& slotColor(int slot) const { return color_[slot]; }
    /// The attachment a slot shows: its key in the current skin, then in "default"; null when none.
    const RegionAttachment* slotAttachment(int slot) const;

    /// Calls fn(attachment, slot, corners) for every slot that shows an attachment with a region, in
    /// draw order; corners (bottom-left, bottom-right, top-right, top-left) are mapped by `toWorld`
    /// from the figure's space. Quads that came out non-finite are skipped.
    template <class Fn>
    void forEachQuad(const Affine& toWorld, Fn&& fn) const {
        const SkeletonData& d = *data_;
        for (int s = 0; s < static_cast<int>(d.slots.size()); ++s) {
            const RegionAttachment* att = slotAttachment(s);
            if (!att || att->page < 0) continue;
            const Affine m = toWorld * world_[d.slots[s].bone];
            const Vec2 corners[4] = {m.apply(att->corners[0]), m.apply(att->corners[1]), m.apply(att->corners[2]),
                                     m.apply(att->corners[3])};
            bool finite = true;
            for (const Vec2& c : corners) finite = finite && std::isfinite(c.x) && std::isfinite(c.y);
            if (finite) fn(*att, s, corners);
        }
    }

    /// Union of the shown quads mapped by `toWorld`; false (and an empty rectangle) when none shows.
    bool bounds(const Affine& toWorld, Rect& out) const;

private:
    std::shared_ptr<const SkeletonData> data_;
    std::vector<BoneTransform> local_;
    std::vector<Affine> world_;
    std::vector<int> attachment_;
    std::vector<Rgba> color_;
    int skin_ = 0;
};

}  // namespace eng
