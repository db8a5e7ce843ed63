// The player's bullets and hits: firing from the pool, the bullet pass that fills the frame's hit
// list, the collision pass that deals damage from it, the damage table and the laser bursts.

#include "engine/skeleton/SkeletonNode.h"
#include "game/battle/ObjectBullet.h"
#include "game/battle/ObjectRobot.h"
#include "game/battle/ObjectZombie.h"
#include "game/battle/ScenePlay.h"
#include "game/data/ControlData.h"

namespace {

constexpr int kRowExplosion = 4;
constexpr const char* kLaserBurstAnimation = "gun_05_explosion";
constexpr float kLaserBurstLife = 2.0f;

// A beam is a row of circles from its muzzle, this far apart, down to the ground line or out to the
// right edge.
constexpr float kBeamStep = 50.0f;
constexpr float kBeamGroundY = 190.0f;
constexpr float kBeamRightX = 1250.0f;
/// A missile in flight strikes with a small circle; its full radius is for where it ends.
constexpr int kMissileFlightRadius = 20;

}  // namespace

void ScenePlay::bornBullet(int type, eng::Vec2 start, eng::Vec2 direction, eng::Vec2 target) {
    for (ObjectBullet* b : arrBullet) {
        if (!b->isActive) {
            b->initBullet(type, start, direction, target);
            return;
        }
    }
}

void ScenePlay::updateBullet(float dt) {
    varHitCount = 0;
    for (Hit& h : arrHit) h.type = -1;
    // The gun in hand, not the bullet's type, picks what the bullets are told.
    const bool laserInHand = ObjectRobot::isLaserGun(robot->varGun);
    for (int slot = 0; slot < kBullets; ++slot) {
        ObjectBullet* b = arrBullet[slot];
        if (laserInHand) {
            b->updateSchedule(dt, robot->isAimUpdated, posTargetLock, robot->posMuzzle, robot->vecAim);
        } else {
            b->updateSchedule(dt, isTargetLocked, posTargetLock, {0.0f, 0.0f}, {0.0f, 0.0f});
        }
        if (b->isCollision) setBulletCollision(slot);
    }
    robot->isAimUpdated = false;
    if (!arrZombie[varTargetIndex]->isActive) isTargetLocked = false;
}

void ScenePlay::setBulletCollision(int slot) {
    ObjectBullet* b = arrBullet[slot];
    const ObjectBullet::Kind kind = b->kind();
    if (kind == ObjectBullet::Kind::Laser) {
        b->isCollision = false;
        const eng::Vec2 p = b->position;
        const eng::Vec2 d = b->direction;
        const float length = d.length();
        if (!(length > 0.0f)) return;
        const int radius = static_cast<int>(ControlData::arrBulletRadius[b->type]);
        int added = 0;
        for (float g = kBeamStep; varHitCount < kHits && added < kHits; g += kBeamStep) {
            const float y = p.y + d.y * g / length;
            if (y < kBeamGroundY) break;
            const float x = p.x + d.x * g / length;
            if (x > kBeamRightX) break;
            arrHit[varHitCount++] = {b->type, slot, {x, y}, radius};
            ++added;
        }
        return;
    }

    // Non-beam circles leave room for a beam; a bullet that finds no room tries again next frame.
    if (varHitCount >= kHitsNonLaser) return;
    switch (kind) {
        case ObjectBullet::Kind::Thunder:
        case ObjectBullet::Kind::Missile:
            b->isCollision = false;
            break;
        case ObjectBullet::Kind::Rain:
            runEffectScreenForBomb();
            b->isCollision = false;
            break;
        default:
            // A plain bullet offers a circle every frame of its flight.
            break;
    }
    const int radius = kind == ObjectBullet::Kind::Missile && b->isActive
                           ? kMissileFlightRadius
                           : static_cast<int>(ControlData::arrBulletRadius[b->type]);
    arrHit[varHitCount++] = {b->type, slot, b->getPosBullet(), radius};
}

void ScenePlay::updateCollisionBullet(float) {
    for (const Hit& h : arrHit) {
        if (h.type == -1) continue;
        const int damage = arrDamage[h.type];
        const ObjectBullet::Kind kind = ObjectBullet::kindOf(h.type);
        const float radius = static_cast<float>(h.radius);
        bool struck = false;
        for (int j = 0; j < kZombies; ++j) {
            if (arrZombieAlive[j] == -1 || arrZombieHit[j]) continue;
            if (!arrZombieRect[j].intersectsCircle(h.centre, radius)) continue;
            ObjectZombie* z = arrZombie[j];
            switch (kind) {
                case ObjectBullet::Kind::Plain:
                    // A plain bullet damages one zombie, and its hit ends this frame's pass.
                    if (z->subDamage(damage)) {
                        arrZombieHit[j] = true;
                        arrBullet[h.slot]->runActionDead(true);
                        return;
                    }
                    break;
                case ObjectBullet::Kind::Laser:
                    z->subDamage(damage);
                    arrZombieHit[j] = true;
                    struck = true;
                    break;
                default:
                    if (z->subDamage(damage)) {
                        arrZombieHit[j] = true;
                        struck = true;
                    }
                    break;
            }
        }
        if (!struck) continue;
        if (kind == ObjectBullet::Kind::Laser) bornExplosion(h.centre);
        if (kind == ObjectBullet::Kind::Missile) arrBullet[h.slot]->runActionDead(true);
    }
}

void ScenePlay::loadDamageInGame() {
    for (int g = 0; g < TableIndex::kGuns; ++g) {
        const float base = ControlData::arrGunInfo[g][ControlData::getGunLevel(g)][0];
        arrDamage[g] = static_cast<int>(ObjectRobot::ratioDamage * base);
    }
    const float rain = static_cast<float>(ControlData::arrSkillInfo[1][ControlData::getSkillLevel(1)]);
    arrDamage[TableIndex::kBulletTypes - 1] = static_cast<int>(ObjectRobot::ratioDamage * rain);
}

void ScenePlay::initLaserExplosion() {
    const auto data = ControlData::cachedSkeletonRow(kRowExplosion);
    for (int i = 0; i < kLaserBursts; ++i) {
        auto burst = eng::SkeletonNode::create(data);
        burst->setSkin("default");
        burst->setAnimation(0, kLaserBurstAnimation, false);
        burst->setPosition(0.0f, 0.0f);
        burst->setVisible(false);  // until its first use: no burst in the corner at the start
        arrLaserBurst[i] = add(std::move(burst), 20);
        arrLaserBurstBusy[i] = false;
        arrLaserBurstTime[i] = 0.0f;
    }
}

void ScenePlay::bornExplosion(eng::Vec2 point) {
    for (int i = 0; i < kLaserBursts; ++i) {
        if (arrLaserBurstBusy[i]) continue;
        arrLaserBurstBusy[i] = true;
        arrLaserBurstTime[i] = 0.0f;
        arrLaserBurst[i]->setVisible(true);
        arrLaserBurst[i]->setAnimation(0, kLaserBurstAnimation, false);
        arrLaserBurst[i]->setPosition(point);
        return;
    }
}

void ScenePlay::updateLaserExplosion(float dt) {
    for (int i = 0; i < kLaserBursts; ++i) {
        if (!arrLaserBurstBusy[i]) continue;
        arrLaserBurstTime[i] += dt;
        if (arrLaserBurstTime[i] > kLaserBurstLife) arrLaserBurstBusy[i] = false;
    }
}
