#pragma once
// A projectile thrown by a zombie (types 5, 12 and 13) at the robot. The node itself is the flying
// picture; the burst where it ends is a figure in the battle layer. It never calls the battle: when
// it reaches its target it raises its hit flag, and the battle deals the damage and clears the flag.

#include "engine/core/Types.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture.h"

namespace eng {
class SkeletonNode;
}  // namespace eng

/// A projectile in the battle's projectile pool; free while hidden, in flight while shown.
class ObjectZBullet : public eng::Sprite {
public:
    /// Projectile speed in points per second.
    static constexpr float kSpeed = 1000.0f;
    /// While the shield is up a projectile bursts harmlessly once its x is below this line.
    static constexpr float kShieldX = 400.0f;

    /// A free projectile not yet tied to a layer; use create().
    ObjectZBullet() = default;

    /// Makes a free projectile with its burst figure, adds both to the layer (which owns them) and
    /// answers the projectile.
    static ObjectZBullet* create(eng::Node* layer);

    /// Launches the projectile as `kind` (0 glob, 1 and 2 boulders) from `start` towards `target`.
    void initBullet(int kind, eng::Vec2 start, eng::Vec2 target, int damage);
    /// One frame of flight; with `shield` up it ends harmlessly at the shield line.
    void updateSchedule(float dt, bool shield);
    /// True while in flight.
    bool isFlying() const { return isVisible(); }
    /// The burst where the projectile ended (owned by the layer).
    eng::SkeletonNode* getBurstFigure() const { return skeleBurst_; }
    /// The burst animation of a kind.
    static const char* burstAnimation(int kind);

    // ---- State the battle reads and clears -------------------------------------------------

    /// The projectile has reached its target; the battle clears it.
    bool isHit = false;
    /// Damage dealt to the robot on a hit.
    int varDamage = 0;

    /// Points per second, x and y.
    eng::Vec2 velocity;
    /// x of the aim point; passing it is a hit.
    float targetX = 0.0f;
    /// 0, 1 or 2.
    int kind = 0;

private:
    void burst();

    eng::SkeletonNode* skeleBurst_ = nullptr;
    // Both pictures are looked up once, so that a launch allocates nothing.
    eng::TexturePtr texGlob_;
    eng::TexturePtr texBoulder_;
};
