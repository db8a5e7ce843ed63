#pragma once
// The player's robot. For now: its battle multipliers, its gun pivot and its gun tables.

#include "engine/core/Types.h"
#include "game/data/TableIndex.h"

/// The player's robot at the left of the battlefield.
class ObjectRobot {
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
};
