#pragma once
// A figure under construction on top of the shared writer: bones remembered for posing in the
// generator, parts drawn in their bone's space (see RegionBook), whole-body poses keyed at once, fades
// that keep each slot's tint, and the bounds of a pose for fit checks.

#include <cairo.h>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tools/skeletons/common/SkeletonBuilder.h"
#include "tools/skeletons/zombies/Geometry.h"
#include "tools/skeletons/zombies/RegionBook.h"

namespace zsk {

/// One bone's offsets from its setup in a pose: added rotation and translation, multiplied scale.
struct BonePose {
    double rot = 0;         ///< degrees added to the setup rotation
    double tx = 0, ty = 0;  ///< added to the setup position
    double sx = 1, sy = 1;  ///< multiply the setup scale
};

/// A whole-body pose: bones not named keep their setup.
using Pose = std::map<std::string, BonePose>;

/// One key of a pose track.
struct PoseKey {
    double t = 0;  ///< seconds
    Pose pose;     ///< the pose at that time
};

class Figure {
public:
    /// A figure whose bounding size hint is w x h, drawing its regions into `book`.
    Figure(RegionBook& book, double w, double h);

    /// Adds a bone (empty parent for a root).
    Figure& bone(const std::string& name, const std::string& parent, skel::BoneSetup setup = {});
    /// Adds a slot on `bone` showing region `region` (drawn by `fn` unless already declared) as the
    /// attachment of the same name; `visible` false leaves the slot empty in the setup pose.
    Figure& part(const std::string& slot, const std::string& bone, const std::string& region, const PartDraw& fn,
                 skel::Rgba8 tint = {}, bool visible = true);
    /// Adds an empty slot (attachments come through alt()).
    Figure& emptySlot(const std::string& slot, const std::string& bone, skel::Rgba8 tint = {});
    /// Gives a slot another attachment: region `region` (drawn by `fn` unless declared), named as the region.
    Figure& alt(const std::string& slot, const std::string& region, const PartDraw& fn);

    /// The animation `name`.
    skel::AnimationBuilder& anim(const std::string& name) { return sk_.animation(name); }
    /// Keys every bone that any of the poses moves at every pose time; loops close when the last
    /// pose equals the first.
    void keyPoses(const std::string& animation, const std::vector<PoseKey>& keys);
    /// Alpha keys (0..1) on `slots` (all slots when empty) at t, keeping each slot's tint. A slot's first
    /// key after time 0 is preceded by its setup colour at 0; the same holds for show().
    void alpha(const std::string& animation, double t, double a, const std::vector<std::string>& slots = {});
    /// Shows (attachment = its own name or `name`) or hides a slot at t.
    void show(const std::string& animation, const std::string& slot, double t, bool on, const std::string& name = "");

    /// Names of the slots, in draw order.
    std::vector<std::string> slotNames() const;
    /// Names of the slots except `skip`.
    std::vector<std::string> slotsExcept(const std::vector<std::string>& skip) const;
    /// The setup tint of a slot.
    skel::Rgba8 tint(const std::string& slot) const;
    /// True when the bone exists.
    bool hasBone(const std::string& name) const;
    /// The setup transform of a bone.
    const skel::BoneSetup& setup(const std::string& name) const;

    /// Bone transforms into the figure's space for `animation` at time t ("" for the setup pose),
    /// sampled as the runtime samples (linear, short-way angles, stepped segments).
    std::map<std::string, Xf> worldAt(const std::string& animation, double t) const;
    /// Bounding box (x0, y0, x1, y1) of the shown attachments of `slots` (all when empty) at t.
    std::optional<std::array<double, 4>> boundsAt(const std::string& animation, double t,
                                                  const std::vector<std::string>& slots = {}) const;

    /// One shown attachment at a time of an animation: its region, its bone's transform and its alpha.
    struct Quad {
        std::string region;  ///< atlas region
        Xf bone;             ///< bone to figure space
        double alpha = 1;    ///< slot alpha 0..1
    };
    /// The attachments of `slots` (all when empty) shown at t, in draw order.
    std::vector<Quad> quadsAt(const std::string& animation, double t, const std::vector<std::string>& slots = {}) const;
    /// The regions' book.
    const RegionBook& book() const { return book_; }

    /// The underlying builder.
    skel::SkeletonBuilder& builder() { return sk_; }
    const skel::SkeletonBuilder& builder() const { return sk_; }
    /// Writes the description.
    bool write(const std::string& file) const { return sk_.write(file); }

private:
    struct BoneRec {
        std::string name, parent;
        skel::BoneSetup setup;
    };
    struct SlotRec {
        std::string name, bone;
        std::optional<std::string> attachment;
        skel::Rgba8 tint;
        std::map<std::string, std::string> regions;  // attachment name -> region
    };
    const SlotRec& slotRec(const std::string& name) const;

    // A slot timeline's first key at t > 0 would hold from time 0, so one with the setup value goes first.
    void openSlotTimeline(const std::string& animation, const std::string& slot, const char* kind, double t);

    RegionBook& book_;
    skel::SkeletonBuilder sk_;
    std::set<std::string> opened_;
    std::vector<BoneRec> bones_;
    std::vector<SlotRec> slots_;
};

}  // namespace zsk
