// The bullets' shared tables, one entry per bullet type (0 to 15 by gun, 16 the rain drop).

#include "game/battle/ObjectBullet.h"

// clang-format off
const float ObjectBullet::arrSpeedBullet[TableIndex::kBulletTypes] = {
    800.0f,  1200.0f, 500.0f, 1000.0f, 700.0f, 1000.0f, 1200.0f, 500.0f, 500.0f,
    700.0f,  1000.0f, 1200.0f, 500.0f, 500.0f, 700.0f,  1000.0f, 1000.0f,
};

const char* const ObjectBullet::arrSpineAnimation[TableIndex::kBulletTypes] = {
    "gun_00_bullet", "gun_01_bullet", "gun_02_bullet", "gun_03_bullet", "gun_04_bullet", "gun_05_bullet",
    "gun_06_bullet", "gun_07_bullet", "gun_08_bullet", "gun_09_bullet", "gun_10_bullet", "gun_11_bullet",
    "gun_12_bullet", "gun_13_bullet", "gun_14_bullet", "gun_15_bullet", "nuclear",
};

// Bursts are shared by family: assault and gun 0, rifle, thunder, missile, laser; then the rain drop.
const char* const ObjectBullet::arrNameExplisionAnimation[TableIndex::kBulletTypes] = {
    "gun_01_explosion", "gun_01_explosion", "gun_02_explosion", "gun_03_explosion", "gun_04_explosion",
    "gun_05_explosion", "gun_01_explosion", "gun_02_explosion", "gun_03_explosion", "gun_04_explosion",
    "gun_05_explosion", "gun_01_explosion", "gun_02_explosion", "gun_03_explosion", "gun_04_explosion",
    "gun_05_explosion", "nuclear_explosion",
};
// clang-format on
