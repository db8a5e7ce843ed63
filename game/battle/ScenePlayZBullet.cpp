// Zombie projectiles: the pool of ten, launches from the zombie pass, and the projectile pass that
// runs before the pause and end-of-battle checks, so that projectiles in the air keep flying and
// still hurt the robot while the game is paused or over.

#include "game/battle/ObjectRobot.h"
#include "game/battle/ObjectZBullet.h"
#include "game/battle/ScenePlay.h"

void ScenePlay::initZBullet() {
    for (auto& b : arrZBullet) b = ObjectZBullet::create(this);
}

void ScenePlay::bornZBullet(int kind, eng::Vec2 start, eng::Vec2 target, int damage) {
    for (ObjectZBullet* b : arrZBullet) {
        if (b == nullptr || b->isFlying()) continue;
        b->initBullet(kind, start, target, damage);
        return;
    }
    // All ten in the air: this throw is lost.
}

void ScenePlay::updateZBullet(float dt) {
    for (ObjectZBullet* b : arrZBullet) {
        if (b == nullptr) continue;
        b->updateSchedule(dt, isShieldOn);
        if (!b->isHit) continue;
        b->isHit = false;
        if (robot) robot->subZombieDamage(b->varDamage);
    }
}
