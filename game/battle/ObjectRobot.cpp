// The robot's shared values. The multipliers are neutral until a battle applies its support item.

#include "game/battle/ObjectRobot.h"

#include <memory>

namespace {
constexpr eng::Vec2 kPivot{180.0f, 448.0f};
}  // namespace

float ObjectRobot::ratioDamage = 1.0f;
float ObjectRobot::ratioBlood = 1.0f;
float ObjectRobot::ratioZombieDamage = 1.0f;
bool ObjectRobot::isBootBlood = false;
eng::Vec2 ObjectRobot::varCenter = kPivot;

// clang-format off
const float ObjectRobot::arrDistanceBullet[TableIndex::kGuns] = {
    80.0f, 80.0f, 80.0f, 80.0f, 80.0f, 80.0f, 80.0f, 80.0f, 80.0f, 80.0f, 80.0f, 80.0f, 80.0f, 80.0f, 80.0f, 80.0f,
};

const char* const ObjectRobot::arrFileGunSkin[TableIndex::kGuns] = {
    "gun_00", "gun_01", "gun_02", "gun_03", "gun_04", "gun_05", "gun_06", "gun_07",
    "gun_08", "gun_09", "gun_10", "gun_11", "gun_12", "gun_13", "gun_14", "gun_15",
};

const char* const ObjectRobot::arrFileGunAnimation[TableIndex::kGuns] = {
    "shoot", "shoot", "shoot", "shoot", "shoot", "shoot_laser", "shoot", "shoot",
    "shoot", "shoot", "shoot_laser", "shoot", "shoot", "shoot", "shoot", "shoot_laser",
};

// Gun 0 borrows the assault flash; the laser entries exist only to keep the rows aligned.
const char* const ObjectRobot::arrSpineEffectAnimation[TableIndex::kGuns] = {
    "gun_01_shoot", "gun_01_shoot", "gun_02_shoot", "gun_03_shoot", "gun_04_shoot", "gun_04_shoot",
    "gun_01_shoot", "gun_02_shoot", "gun_03_shoot", "gun_04_shoot", "gun_04_shoot",
    "gun_01_shoot", "gun_02_shoot", "gun_03_shoot", "gun_04_shoot", "gun_04_shoot",
};
// clang-format on

void ObjectRobot::resetStatics() {
    ratioDamage = 1.0f;
    ratioBlood = 1.0f;
    ratioZombieDamage = 1.0f;
    isBootBlood = false;
    varCenter = kPivot;
}

ObjectRobot::ObjectRobot() = default;

ObjectRobot::~ObjectRobot() = default;

ObjectRobot* ObjectRobot::create(eng::Node* layer) {
    auto robot = std::make_unique<ObjectRobot>();
    robot->layer_ = layer;
    return layer ? layer->add(std::move(robot)) : nullptr;
}

void ObjectRobot::updateSchedule(float) {}

bool ObjectRobot::updateTouch(bool, eng::Vec2) { return true; }

bool ObjectRobot::changeGun(int) { return false; }

void ObjectRobot::subZombieDamage(int) {}

void ObjectRobot::loadAniGun() {}

void ObjectRobot::setGunInHand(int) {}
