#pragma once
// A shot of the player's gun, or a drop of the bullet-rain skill. The node itself is an invisible
// anchor; the bullet shows through two figures in the battle layer: the flying bullet (or the
// beam) and the burst where it ends. Bullets deal no damage themselves: each frame a bullet that is
// ready to strike raises its collision flag, and the battle turns it into damage circles.

#include "engine/core/Types.h"
#include "engine/nodes/Sprite.h"
#include "game/data/TableIndex.h"

namespace eng {
class SkeletonNode;
}  // namespace eng

/// A bullet in the battle's bullet pool.
class ObjectBullet : public eng::Sprite {
public:
    /// Speed in points per second along the bullet's direction, per bullet type.
    static const float arrSpeedBullet[TableIndex::kBulletTypes];
    /// Flight animation of the bullet skeleton, per bullet type.
    static const char* const arrSpineAnimation[TableIndex::kBulletTypes];
    /// Burst animation of the explosion skeleton, per bullet type.
    static const char* const arrNameExplisionAnimation[TableIndex::kBulletTypes];

    /// How a bullet type behaves.
    enum class Kind {
        Plain,    ///< flies straight and hits one zombie
        Thunder,  ///< bursts where the player touched
        Missile,  ///< turns towards the locked target and bursts on contact
        Laser,    ///< a beam at the muzzle that strikes three times along its length
        Rain,     ///< falls and bursts on the ground
    };
    /// The kind of a bullet type (0 to 16).
    static constexpr Kind kindOf(int type) {
        if (type == 3 || type == 8 || type == 13) return Kind::Thunder;
        if (type == 4 || type == 9 || type == 14) return Kind::Missile;
        if (type == 5 || type == 10 || type == 15) return Kind::Laser;
        if (type == 16) return Kind::Rain;
        return Kind::Plain;
    }

    /// Ground line: a bullet whose next position is below it has reached the ground.
    static constexpr float kGroundY = 192.0f;
    /// A rain drop lands once it would go below this line.
    static constexpr float kRainLandY = 176.0f;
    /// A bullet above this line has left the field.
    static constexpr float kTopY = 1100.0f;
    /// A bullet right of this line has left the field.
    static constexpr float kRightX = 1280.0f;

    /// A free bullet not yet tied to a layer; use create(). Its figures live and die with the layer.
    ObjectBullet() = default;

    /// Makes a free bullet with both its figures, adds it to the layer (which owns it all) and answers it.
    static ObjectBullet* create(eng::Node* layer);

    /// Fires the bullet as `type` from `start` along `direction`; `target` is the touched point. A
    /// direction of length 0 (or not finite) has no heading: the bullet stays free.
    void initBullet(int type, eng::Vec2 start, eng::Vec2 direction, eng::Vec2 target);
    /// One frame: the flag steers a missile towards `homing` or re-aims a beam from `muzzle` along `aim`.
    void updateSchedule(float dt, bool flag, eng::Vec2 homing, eng::Vec2 muzzle, eng::Vec2 aim);
    /// Places the figure at the position and heads it along the direction.
    void loadBulletDir();
    /// Ends the bullet; with `burst` its burst plays where it is (never for a beam).
    void runActionDead(bool burst);
    /// Where the bullet figure is.
    eng::Vec2 getPosBullet() const;

    /// This bullet's kind.
    Kind kind() const { return kindOf(type); }
    /// The flying bullet or the beam (owned by the layer).
    eng::SkeletonNode* getBulletFigure() const { return skeleBullet_; }
    /// The burst at the end of the flight (owned by the layer).
    eng::SkeletonNode* getBurstFigure() const { return skeleBurst_; }

    // ---- State the battle reads ------------------------------------------------------------

    /// Points per second, x and y.
    eng::Vec2 velocity;
    /// x of the point that the player touched for this shot.
    float targetX = 0.0f;
    /// Bullet type 0 to 16.
    int type = 0;
    /// Flying, or the beam is up.
    bool isActive = false;
    /// Wants a damage circle this frame.
    bool isCollision = false;
    /// The aim vector the bullet was fired or re-aimed with.
    eng::Vec2 direction;
    /// The start point; for a beam, the muzzle point of its last aim.
    eng::Vec2 position;
    /// Seconds since a missile was fired.
    float timeFly = 0.0f;
    /// Seconds within the beam's current phase.
    float timeLaser = 0.0f;
    /// Beam phase 0 (warming up), 1 to 3 (strikes), 4 (fading).
    int varLaserPhase = 0;
    /// Heading in degrees from straight up, clockwise.
    float angle = 0.0f;

private:
    void endFlight(bool collision, bool burst);
    void playBurst();

    eng::Node* layer_ = nullptr;
    eng::SkeletonNode* skeleBullet_ = nullptr;
    eng::SkeletonNode* skeleBurst_ = nullptr;
};
