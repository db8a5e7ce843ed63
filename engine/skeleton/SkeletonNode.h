#pragma once
// An animated figure: a node that poses and draws shared skeleton data.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Node.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonPose.h"

namespace eng {

/// A figure made from shared skeleton data. It owns its pose, skin, track-0 animation and time;
/// position, scale, rotation, colour, opacity, z-order and visibility are the node's. The skeleton's
/// origin sits at the node's position. Changing skin or animation by an existing name, update()
/// and draw() never allocate.
class SkeletonNode : public Node {
public:
    /// A figure in the setup pose with the "default" skin and no animation; null data draws nothing.
    explicit SkeletonNode(std::shared_ptr<const SkeletonData> data);
    /// Convenience factory.
    static std::unique_ptr<SkeletonNode> create(std::shared_ptr<const SkeletonData> data);

    /// Chooses the skin; an unknown name changes nothing, warns once and answers false.
    bool setSkin(std::string_view name);
    /// The skin in use.
    const std::string& currentSkin() const;
    /// Bones and slots back to the setup pose; a playing animation poses them again on the next update.
    void setToSetupPose();
    /// Bones back to their setup transforms.
    void setBonesToSetupPose();
    /// Slots back to their setup attachments and colours.
    void setSlotsToSetupPose();

    /// Plays an animation on track 0 from time 0, once (then it holds its last frame) or looping.
    /// The pose shows time 0 at once. An unknown name or another track changes nothing, warns once
    /// and answers false.
    bool setAnimation(int track, std::string_view name, bool loop);
    /// Stops the animation; the pose stays as it is.
    void clearAnimation();
    /// Advances the animation by dt times the time scale. Scheduled every frame while the figure
    /// runs. The bones follow when the pose is next needed: drawing, a bounding box or pose().
    void update(float dt) override;
    /// The animation on track 0 ("" when none).
    const std::string& currentAnimation() const;
    /// True once a played-once animation has reached its end, or a looping one has gone round at
    /// least once; also true when no animation is set.
    bool isAnimationComplete() const;
    /// True when the animation on track 0 loops.
    bool isLooping() const { return loop_; }
    /// Seconds into the animation on track 0 (within one round for a looping one).
    float animationTime() const { return time_; }
    /// Duration of an animation in seconds; 0 (and one warning) when unknown.
    float animationDuration(std::string_view name) const;
    /// Speed factor of update(); negative or non-finite values are ignored.
    void setTimeScale(float scale);
    float getTimeScale() const { return timeScale_; }
    /// True when the data has that animation or skin.
    bool hasAnimation(std::string_view name) const;
    bool hasSkin(std::string_view name) const;

    /// The shared data and this figure's pose.
    const SkeletonData& data() const { return pose_.data(); }
    const SkeletonPose& pose() const {
        settlePose();
        return pose_;
    }

    /// Union of the shown attachment quads in the parent's space (a zero rectangle at the position
    /// when nothing shows).
    Rect getBoundingBox() const override;
    /// One quad per shown region attachment, coloured slot colour x node colour x opacity.
    void draw(Renderer& renderer, const Affine& world, float opacity) override;
    const char* kindName() const override { return "SkeletonNode"; }
    /// file = the description file, extra = the animation on track 0.
    void describe(NodeDump& out) const override;

private:
    void warnMissing(std::string_view what, std::string_view name) const;
    /// Poses the bones for the animation's current time when the clock has moved since.
    void settlePose() const;

    // Posed lazily from const readers, hence mutable; the figure's observable pose never differs
    // from an eagerly posed one.
    mutable SkeletonPose pose_;
    mutable bool isPoseStale_ = false;
    int animation_ = -1;
    float time_ = 0.0f;
    float timeScale_ = 1.0f;
    bool loop_ = false;
    bool wrapped_ = false;
};

}  // namespace eng
