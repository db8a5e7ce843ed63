// A zombie of the battle's pool. (Behaviour lands in the next change; these bodies only link.)

#include "game/battle/ObjectZombie.h"

#include <memory>

// clang-format off
const int ObjectZombie::arrZombieRectCol[TableIndex::kZombieTypes][4] = {
    {20, 0, 40, 120},  {20, 0, 40, 120},  {20, 0, 40, 120}, {50, 0, 100, 140}, {50, 0, 100, 140},
    {20, 20, 40, 120}, {20, 0, 40, 140},  {50, 0, 100, 140}, {50, 0, 100, 140}, {20, 0, 40, 120},
    {30, 0, 60, 140},  {70, 0, 140, 80},  {40, 60, 80, 80},  {150, 0, 280, 200}, {150, 0, 280, 200},
};

const int ObjectZombie::arrZombiePosBlood[TableIndex::kZombieTypes][2] = {
    {-20, 160}, {0, 160}, {0, 160}, {0, 200}, {0, 200}, {0, 180}, {0, 200}, {0, 200},
    {0, 200},   {0, 160}, {0, 200}, {0, 120}, {0, 20},  {0, 320}, {0, 240},
};
// clang-format on

ObjectZombie::ObjectZombie() = default;

ObjectZombie::~ObjectZombie() = default;

ObjectZombie* ObjectZombie::create(eng::Node* layer) {
    auto zombie = std::make_unique<ObjectZombie>();
    zombie->layer_ = layer;
    return layer ? layer->add(std::move(zombie)) : nullptr;
}

void ObjectZombie::setZombieBegin(int, bool, eng::Vec2) {}

void ObjectZombie::updateSchedule(float) {}

bool ObjectZombie::subDamage(int) { return false; }

void ObjectZombie::setZombieAttack() {}

void ObjectZombie::setZombieAppear(eng::Vec2) {}

void ObjectZombie::setAnimationAddBlood() {}
