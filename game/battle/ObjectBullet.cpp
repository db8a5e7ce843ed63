// The player's bullets: tables by bullet type (0 to 15 by gun, 16 the rain drop) and the flight of
// each kind.

#include "game/battle/ObjectBullet.h"

#include <cmath>
#include <memory>

#include "engine/skeleton/SkeletonNode.h"
#include "game/data/ControlData.h"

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

namespace {

constexpr float kDegPerRad = 57.29578f;
constexpr float kRadPerDeg = 0.0174533f;

constexpr int kRowBullet = 2;
constexpr int kRowExplosion = 4;

// Beam timing: it warms up, strikes three times, then fades.
constexpr float kLaserWarmUp = 0.5f;
constexpr float kLaserStrike = 0.2f;
constexpr float kLaserFade = 0.5f;
constexpr int kLaserLastStrikePhase = 3;

// A missile holds its course this long before it starts to turn, then turns 10 degrees a frame
// until its velocity is within 100 of the wanted one in both components.
constexpr float kMissileStraight = 0.15f;
constexpr float kMissileTolerance = 100.0f;
constexpr float kMissileTurn = 10.0f;

}  // namespace

ObjectBullet* ObjectBullet::create(eng::Node* layer) {
    if (!layer) return nullptr;
    auto bullet = std::make_unique<ObjectBullet>();
    bullet->setTexture("i.png");
    bullet->setVisible(false);
    bullet->layer_ = layer;

    auto flying = eng::SkeletonNode::create(ControlData::cachedSkeletonRow(kRowBullet));
    flying->setAnimation(0, arrSpineAnimation[0], false);
    flying->setVisible(false);
    bullet->skeleBullet_ = layer->add(std::move(flying), 2);

    // Hidden until its first burst, so that the pool does not explode in the corner at the start.
    auto burst = eng::SkeletonNode::create(ControlData::cachedSkeletonRow(kRowExplosion));
    burst->setAnimation(0, arrNameExplisionAnimation[1], false);
    burst->setPosition(0.0f, 0.0f);
    burst->setVisible(false);
    bullet->skeleBurst_ = layer->add(std::move(burst), 5);

    bullet->isActive = false;
    bullet->isCollision = false;
    return layer->add(std::move(bullet), 3);
}

void ObjectBullet::initBullet(int typeIn, eng::Vec2 start, eng::Vec2 directionIn, eng::Vec2 target) {
    const float length = directionIn.length();
    // A shot with no heading would fly as not-a-number and hold its slot for ever.
    if (!(length > 0.0f) || !std::isfinite(length)) return;
    type = TableIndex::bulletType(typeIn);
    direction = directionIn;
    position = start;
    timeFly = 0.0f;
    targetX = target.x;
    skeleBullet_->setVisible(true);
    skeleBullet_->setAnimation(0, arrSpineAnimation[type], true);
    isActive = true;
    switch (kind()) {
        case Kind::Laser:
            timeLaser = 0.0f;
            varLaserPhase = 0;
            isCollision = false;  // a beam strikes only from its first strike on
            break;
        case Kind::Rain:
            isCollision = false;  // a drop strikes only where it lands
            break;
        default:
            isCollision = true;
            break;
    }
    loadBulletDir();
}

void ObjectBullet::loadBulletDir() {
    skeleBullet_->setPosition(position);
    angle = std::atan2(direction.x, direction.y) * kDegPerRad;
    skeleBullet_->setRotation(angle - 90.0f);
    const float length = direction.length();
    const float speed = arrSpeedBullet[type];
    velocity = length > 0.0f ? eng::Vec2{speed * direction.x / length, speed * direction.y / length} : eng::Vec2{};
}

eng::Vec2 ObjectBullet::getPosBullet() const { return skeleBullet_->getPosition(); }

void ObjectBullet::playBurst() {
    skeleBurst_->setVisible(true);
    skeleBurst_->setAnimation(0, arrNameExplisionAnimation[type], false);
    skeleBurst_->setPosition(skeleBullet_->getPosition());
}

void ObjectBullet::endFlight(bool collision, bool burst) {
    isCollision = collision;
    isActive = false;
    skeleBullet_->setVisible(false);
    if (burst) playBurst();
}

void ObjectBullet::updateSchedule(float dt, bool flag, eng::Vec2 homing, eng::Vec2 muzzle, eng::Vec2 aim) {
    if (!isActive) return;
    const Kind k = kind();
    if (k == Kind::Laser) {
        // The beam follows the robot's aim; an aim of no length (no laser in hand) keeps the last one.
        if (flag && (aim.x != 0.0f || aim.y != 0.0f)) {
            position = muzzle;
            direction = aim;
            loadBulletDir();
        }
        timeLaser += dt;
        if (varLaserPhase == 0) {
            if (timeLaser > kLaserWarmUp) {
                timeLaser -= kLaserWarmUp;
                varLaserPhase = 1;
            }
        } else if (varLaserPhase <= kLaserLastStrikePhase) {
            if (timeLaser > kLaserStrike) {
                isCollision = true;
                timeLaser -= kLaserStrike;
                ++varLaserPhase;
            }
        } else if (timeLaser > kLaserFade) {
            timeLaser -= kLaserFade;
            isActive = false;
            skeleBullet_->setVisible(false);
        }
        return;
    }

    const eng::Vec2 p = skeleBullet_->getPosition();
    if (k == Kind::Missile) {
        timeFly += dt;
        isCollision = true;
        if (flag) {
            const float s = arrSpeedBullet[type];
            const eng::Vec2 d = homing - p;
            const float length = d.length();
            if (length > 0.0f) {
                const eng::Vec2 wanted{s * d.x / length, s * d.y / length};
                if (timeFly > kMissileStraight && (std::fabs(velocity.x - wanted.x) >= kMissileTolerance ||
                                                   std::fabs(velocity.y - wanted.y) >= kMissileTolerance)) {
                    angle -= kMissileTurn;
                    velocity = {s * std::sin(angle * kRadPerDeg), s * std::cos(angle * kRadPerDeg)};
                    skeleBullet_->setRotation(angle - 90.0f);
                }
            }
        }
    }

    const eng::Vec2 n{p.x + velocity.x * dt, p.y + velocity.y * dt};
    if (n.y < kGroundY) {
        if (k == Kind::Rain) {
            if (n.y >= kRainLandY) {
                skeleBullet_->setPosition(n);
            } else {
                endFlight(true, true);
            }
        } else {
            endFlight(k == Kind::Thunder || k == Kind::Missile, true);
        }
    } else if (n.y > kTopY || n.x > kRightX) {
        endFlight(k != Kind::Plain, false);
    } else {
        skeleBullet_->setPosition(n);
    }

    // A thunder bullet bursts where the player touched.
    if (k == Kind::Thunder && isActive && n.x > targetX) endFlight(true, true);
}

void ObjectBullet::runActionDead(bool burst) {
    if (!isActive) return;
    const Kind k = kind();
    endFlight(k == Kind::Thunder || k == Kind::Missile || k == Kind::Rain, burst && k != Kind::Laser);
}
