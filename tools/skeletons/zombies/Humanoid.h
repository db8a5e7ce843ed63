#pragma once
// The two-legged zombie rig shared by most types: bones, slots in draw order, leg poses from the walk
// cycle (feet planted at the walking speed), arm poses by world angle, and the stock animations
// ("move", a two-handed melee "attack", "die", "disappear", "appear") that types may replace.

#include <functional>
#include <memory>
#include <string>

#include "tools/skeletons/zombies/Figure.h"
#include "tools/skeletons/zombies/Gait.h"

namespace zsk {

/// Proportions, gait and art of one two-legged zombie. Lengths in units, angles in degrees.
struct HumanoidShape {
    std::string key;                  ///< region prefix, e.g. "zombie_01"
    double width = 40, height = 120;  ///< bounding size hint
    // Proportions.
    double ankle = 5;                    ///< ankle height over the ground
    double thigh = 27, shin = 27;        ///< leg bones
    double hipH = 52;                    ///< hip height while walking (mean)
    double hipX = -4;                    ///< hip x: the body's centre over the root
    double legGap = 6;                   ///< x distance between the back and front hip joints
    double torso = 40;                   ///< hip to neck
    double lean = 12;                    ///< forward lean of the torso
    double shoulder = 34;                ///< shoulder height along the torso
    double shoulderX = 0;                ///< shoulder offset across the torso (negative is forward)
    double upperArm = 22, foreArm = 24;  ///< arm bones
    double neck = 4;                     ///< head pivot above the neck base
    // Gait.
    double speed = 100;     ///< walking speed
    double cycle = 0.7;     ///< seconds per walk cycle
    double duty = 0.58;     ///< stance share
    double lift = 9;        ///< foot lift
    double bob = 2.5;       ///< hip bob
    double drag = 0;        ///< how much the back leg drags (0..1)
    double footAhead = -2;  ///< x of the stance centre relative to the hip
    // Attack.
    double interval = 0.5;  ///< seconds between attack events
    // Colour of the far limbs (darker, for depth).
    skel::Rgba8 backTint = skel::Rgba8::hex(0xb4bcc6ff);
    // Art: drawn in bone space, y down; limbs hang along +y from their joint.
    PartDraw thighArt, shinArt, footArt, pelvisArt, torsoArt, headArt, upperArmArt, foreArmArt;
    PartDraw backUpperArmArt, backForeArmArt;  ///< optional: different far arm (defaults to the near one)
};

/// Where a type may add its own slots in the draw order.
struct HumanoidHooks {
    std::function<void(Figure&)> addBones;    ///< extra bones, before any slot
    std::function<void(Figure&)> behind;      ///< behind everything
    std::function<void(Figure&)> behindBody;  ///< after the far limbs, before the pelvis
    std::function<void(Figure&)> overTorso;   ///< after the torso, before the head
    std::function<void(Figure&)> overHead;    ///< after the head, before the near arm
    std::function<void(Figure&)> front;       ///< in front of everything
};

/// Near (front) or far (back) limb.
enum class Side { Near, Far };

class Humanoid {
public:
    /// Builds bones and slots (no animations yet).
    Humanoid(RegionBook& book, HumanoidShape shape, const HumanoidHooks& hooks = {});

    /// The figure.
    Figure& fig() { return *fig_; }
    /// Hands the finished figure over.
    std::unique_ptr<Figure> release() { return std::move(fig_); }
    /// The shape.
    const HumanoidShape& shape() const { return shape_; }

    /// Hip translation and leg angles for time t of the walk cycle; returns the largest reach miss.
    double walkLegs(Pose& pose, double t) const;
    /// Both feet planted at (front x, back x) with the hip lowered by `crouch` and moved by `hipDx`.
    double standLegs(Pose& pose, double crouch = 0, double hipDx = 0, double frontX = -10, double backX = 10) const;
    /// Legs reaching ankle targets (figure space) from the hip where the pose puts it.
    double legsTo(Pose& pose, V2 nearAnkle, V2 farAnkle, double nearTilt = 0, double farTilt = 0) const;
    /// World angle of the torso in a pose (lean included).
    double torsoAngle(const Pose& pose) const;
    /// Sets an arm by the world hanging angle of the upper arm (0 down, -90 forward) and the elbow bend
    /// (positive bends the forearm up/forward).
    void arm(Pose& pose, Side side, double upperWorld, double elbow, double hand = 0) const;

    /// Where a shoulder is in the figure's space in a pose.
    V2 shoulderAt(const Pose& pose, Side side) const;
    /// Sets an arm so that its wrist reaches `wrist` (figure space); the elbow bends back (up) unless
    /// `elbowForward`. Answers how far out of reach the wrist was.
    double reachArm(Pose& pose, Side side, V2 wrist, bool elbowForward = false, double handWorld = -90) const;

    /// Seconds per walk cycle.
    double cycle() const { return shape_.cycle; }
    /// Stride of a planted foot.
    double stride() const;

    /// "move": walk cycle with the given upper body (phase 0..1 of the cycle), keyed `samples` times.
    void addMove(const std::function<void(Pose&, double phase)>& upper, int samples = 16);
    /// "attack": two-handed blows landing at one and two intervals (the loop is two intervals long).
    void addMeleeAttack();
    /// "die": knocked back, knees give, falls on its back and fades out by 1.75 s; slots in `ownFade`
    /// are left for the caller to fade.
    void addDie(const std::vector<std::string>& ownFade = {});
    /// "disappear" and "appear": sinks and fades in 0.4 s; rises back in 0.4 s.
    void addVanishPair();
    /// The default upper body for walking: arms reaching forward, swaying.
    void reachingUpper(Pose& pose, double phase) const;

private:
    V2 hipAt(const Pose& pose) const;

    HumanoidShape shape_;
    std::unique_ptr<Figure> fig_;
};

/// Region name "<key>/<part>".
inline std::string region(const HumanoidShape& s, const std::string& part) { return s.key + "/" + part; }

}  // namespace zsk
