#pragma once
// A shot of the player's gun, or a drop of the bullet-rain skill. For now: its shared tables.

#include "game/data/TableIndex.h"

/// A bullet in the battle's bullet pool.
class ObjectBullet {
public:
    /// Speed in points per second along the bullet's direction, per bullet type.
    static const float arrSpeedBullet[TableIndex::kBulletTypes];
    /// Flight animation of the bullet skeleton, per bullet type.
    static const char* const arrSpineAnimation[TableIndex::kBulletTypes];
    /// Burst animation of the explosion skeleton, per bullet type.
    static const char* const arrNameExplisionAnimation[TableIndex::kBulletTypes];
};
