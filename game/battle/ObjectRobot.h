#pragma once
// The player's robot: base, body and gun figures and a health bar. It turns touches into aim and
// shots, keeps each gun's fire interval, switches guns, takes hits and regains blood. It never
// calls the battle; it raises flags that the battle reads and clears after each robot step.

#include "engine/core/Types.h"
#include "engine/nodes/Sprite.h"
#include "game/data/TableIndex.h"

namespace eng {
class ProgressBar;
class SkeletonNode;
}  // namespace eng

/// The player's robot at the left of the battlefield.
class ObjectRobot : public eng::Sprite {
public:
    /// Multiplies every bullet type's damage; set when a battle starts.
    static float ratioDamage;
    /// Multiplies the robot's maximum blood; set when a battle starts.
    static float ratioBlood;
    /// Multiplies the damage of every hit the robot takes; set when a battle starts.
    static float ratioZombieDamage;
    /// When true the robot regains 20 blood every 20 s.
    static bool isBootBlood;
    /// The gun's pivot and the origin of aiming.
    static eng::Vec2 varCenter;

    /// Distance from the pivot to the muzzle along the aim, per gun.
    static const float arrDistanceBullet[TableIndex::kGuns];
    /// Skin of the gun skeleton, per gun.
    static const char* const arrFileGunSkin[TableIndex::kGuns];
    /// Firing animation of the gun skeleton, per gun.
    static const char* const arrFileGunAnimation[TableIndex::kGuns];
    /// Muzzle flash animation of the shot effect, per gun (never played for the lasers).
    static const char* const arrSpineEffectAnimation[TableIndex::kGuns];

    /// Puts the multipliers and the pivot back to their neutral starting values.
    static void resetStatics();

    /// Guns 4, 9 and 14: they fire again on their own at the last aim point.
    static constexpr bool isMissileGun(int gun) { return gun == 4 || gun == 9 || gun == 14; }
    /// Guns 5, 10 and 15: they fire a beam.
    static constexpr bool isLaserGun(int gun) { return gun == 5 || gun == 10 || gun == 15; }
    /// Guns 2, 7 and 12: the battle fires three bullets for them.
    static constexpr bool isRifleGun(int gun) { return gun == 2 || gun == 7 || gun == 12; }

    /// Gun states.
    enum GunState : int {
        kGunReady = 0,   ///< the next touch fires
        kGunFiring = 2,  ///< within the fire interval of the last shot
    };

    /// A robot not yet tied to a layer; use create().
    ObjectRobot();
    /// The figures belong to the layer and go with it.
    ~ObjectRobot() override;

    /// Makes the robot from the saved body and gun, adds it and its figures to the battle layer
    /// (which owns them) and answers it. The first gun is in hand.
    static ObjectRobot* create(eng::Node* layer);

    /// Advances the robot by dt seconds: fire interval, missile repeat fire, pending gun change,
    /// health bar, regain.
    void updateSchedule(float dt);
    /// Aims at a touch point and fires when the gun is ready; always answers true. isEnd tells the
    /// touch's end from its beginning and moves; the robot treats them alike.
    bool updateTouch(bool isEnd, eng::Vec2 point);
    /// Puts a gun in hand; answers true when the change happened now.
    bool changeGun(int gun);
    /// Takes a zombie's hit of `amount` (times the hit multiplier).
    void subZombieDamage(int amount);
    /// Makes the gun figure for the gun in hand; part of create().
    void loadAniGun();
    /// Takes the robot and its figures off the layer (destroyed at the end of the frame).
    void removeFromLayer();

    // ---- State the battle reads (and clears where said) ------------------------------------

    /// The gun in hand, 0 to 15.
    int varGun = 0;
    /// A shot has just been fired; the battle clears it and makes the bullets.
    bool isFire = false;
    /// Blood has reached 0; stays set.
    bool isDead = false;
    /// Where the last shot leaves the gun.
    eng::Vec2 posMuzzle;
    /// The last touch point minus the gun's pivot.
    eng::Vec2 vecAim;
    /// The last touch point.
    eng::Vec2 posTarget;
    /// Set by every accepted touch; the battle's bullet pass clears it.
    bool isAimUpdated = false;

    // ---- Read-only views -------------------------------------------------------------------

    /// Current blood.
    int getBlood() const { return blood_; }
    /// Blood at the start of the battle.
    int getBloodMax() const { return bloodMax_; }
    /// kGunReady or kGunFiring.
    int getGunState() const { return gunState_; }
    /// The fire interval of the gun in hand at its level.
    float getFireInterval() const { return fireInterval_; }
    /// A gun change waits for the laser's shot to end.
    bool isGunChangePending() const { return isChangePending_; }
    /// The gun that the pending change will put in hand.
    int getPendingGun() const { return pendingGun_; }
    /// The last accepted touch point, kept for the missile guns' repeat fire.
    eng::Vec2 getLastAimPoint() const { return lastAim_; }
    /// The health bar (child of the robot).
    eng::ProgressBar* getHealthBar() const { return healthBar_; }
    /// The gun figure (owned by the layer).
    eng::SkeletonNode* getGunSkeleton() const { return gunSkeleton_; }
    /// The body figure (owned by the layer).
    eng::SkeletonNode* getBodySkeleton() const { return bodySkeleton_; }
    /// The base figure (owned by the layer).
    eng::SkeletonNode* getBaseSkeleton() const { return baseSkeleton_; }
    /// The muzzle flash (owned by the layer); hidden until the first shot.
    eng::SkeletonNode* getShotEffect() const { return shotEffect_; }

private:
    void setGunInHand(int gun);
    void showBlood();

    int blood_ = 0;
    int bloodMax_ = 0;
    bool isChangePending_ = false;
    int pendingGun_ = 0;
    eng::SkeletonNode* shotEffect_ = nullptr;
    eng::Vec2 lastAim_;
    int gunState_ = kGunReady;
    float fireTimer_ = 0.0f;
    float fireInterval_ = 0.0f;
    float idleTimer_ = 0.0f;
    float regainTimer_ = 0.0f;
    eng::SkeletonNode* bodySkeleton_ = nullptr;
    eng::SkeletonNode* gunSkeleton_ = nullptr;
    eng::SkeletonNode* baseSkeleton_ = nullptr;
    eng::Sprite* healthFrame_ = nullptr;
    eng::ProgressBar* healthBar_ = nullptr;
    eng::Node* layer_ = nullptr;
    int body_ = 0;
};
