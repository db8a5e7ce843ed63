#pragma once
// One named animation under construction: bone and slot timelines, keys in seconds.

#include <optional>
#include <string>
#include <vector>

#include "tools/skeletons/common/Json.h"

namespace skel {

/// How a key moves on to the next one.
enum class Curve { Linear, Stepped };

/// Collects the keys of one animation; keys may be added in any order and are written sorted by time
/// (keys with equal times keep the order in which they were added).
class AnimationBuilder {
public:
    /// An empty animation called `name`.
    explicit AnimationBuilder(std::string name);

    /// Adds `angle` degrees (counter-clockwise) to the bone's setup rotation at time t.
    AnimationBuilder& rotate(const std::string& bone, double t, double angle, Curve curve = Curve::Linear);
    /// Adds (x, y) to the bone's setup position at time t.
    AnimationBuilder& translate(const std::string& bone, double t, double x, double y, Curve curve = Curve::Linear);
    /// Multiplies the bone's setup scale by (x, y) at time t.
    AnimationBuilder& scale(const std::string& bone, double t, double x, double y, Curve curve = Curve::Linear);
    /// Uniform scale key.
    AnimationBuilder& scale(const std::string& bone, double t, double s, Curve curve = Curve::Linear) {
        return scale(bone, t, s, s, curve);
    }
    /// Switches the slot's attachment at time t; nullopt hides the slot.
    AnimationBuilder& attachment(const std::string& slot, double t, std::optional<std::string> name);
    /// Sets the slot's colour at time t.
    AnimationBuilder& color(const std::string& slot, double t, Rgba8 c, Curve curve = Curve::Linear);
    /// White with alpha a (0..1) at time t: the usual fade key.
    AnimationBuilder& alpha(const std::string& slot, double t, double a, Curve curve = Curve::Linear) {
        return color(slot, t, Rgba8::white(a), curve);
    }

    /// The animation's name.
    const std::string& name() const { return name_; }
    /// Time of the latest key: how long the animation lasts.
    double duration() const;
    /// Bones and slots that have timelines, for checks against the skeleton.
    std::vector<std::string> boneNames() const;
    std::vector<std::string> slotNames() const;
    /// The "bones"/"slots" object of the skeleton format.
    Json toJson() const;

    /// One key of any timeline.
    struct Key {
        double time = 0;                    ///< seconds
        double x = 0, y = 0;                ///< angle in x for rotate keys
        Curve curve = Curve::Linear;        ///< segment to the next key
        std::optional<std::string> name;    ///< attachment keys
        Rgba8 color;                        ///< colour keys
    };
    /// One timeline: its owner (bone or slot), kind and keys.
    struct Timeline {
        std::string owner;         ///< bone or slot name
        std::string kind;          ///< "rotate", "translate", "scale", "attachment", "color"
        bool slot = false;         ///< owner is a slot
        std::vector<Key> keys;     ///< in insertion order
    };
    /// All timelines in the order they were first touched.
    const std::vector<Timeline>& timelines() const { return timelines_; }

private:
    Timeline& timeline(const std::string& owner, const char* kind, bool slot);

    std::string name_;
    std::vector<Timeline> timelines_;
};

}  // namespace skel
