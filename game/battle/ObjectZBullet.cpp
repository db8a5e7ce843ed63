// Zombie projectiles: a straight flight at the robot, ending in a hit at the target's x or, while
// the shield is up, harmlessly at the shield line.

#include "game/battle/ObjectZBullet.h"

#include <cmath>
#include <memory>

#include "engine/skeleton/SkeletonNode.h"
#include "game/data/ControlData.h"

namespace {

constexpr int kRowZombieBomb = 26;
constexpr const char* kGlobPicture = "img/z6.png";
constexpr const char* kBoulderPicture = "img/z13.png";
/// Where the burst figure waits before its first use: off the screen.
constexpr eng::Vec2 kBurstParking{-600.0f, 384.0f};
/// Boulders tumble as they fly (degrees a second, counter-clockwise); the glob keeps its shape.
constexpr float kBoulderSpin = -540.0f;

}  // namespace

const char* ObjectZBullet::burstAnimation(int kindIn) {
    if (kindIn == 0) return "zombie_06_bomb";
    if (kindIn == 1) return "zombie_15_bomb";
    return "zombie_14_bomb";
}

ObjectZBullet* ObjectZBullet::create(eng::Node* layer) {
    if (!layer) return nullptr;
    auto bullet = std::make_unique<ObjectZBullet>();
    bullet->texGlob_ = eng::TextureCache::instance().get(kGlobPicture);
    bullet->texBoulder_ = eng::TextureCache::instance().get(kBoulderPicture);
    bullet->setTexture(kGlobPicture);
    bullet->isHit = false;
    bullet->setVisible(false);

    auto figure = eng::SkeletonNode::create(ControlData::cachedSkeletonRow(kRowZombieBomb));
    figure->setSkin("default");
    figure->setAnimation(0, burstAnimation(0), false);
    figure->setPosition(kBurstParking);
    bullet->skeleBurst_ = layer->add(std::move(figure), 10);
    return layer->add(std::move(bullet), 1);
}

void ObjectZBullet::initBullet(int kindIn, eng::Vec2 start, eng::Vec2 target, int damage) {
    isHit = false;
    setVisible(true);
    if (kindIn == 0) {
        if (getTexture() != texGlob_) setTexture(texGlob_);
    } else if (kindIn == 1 || kindIn == 2) {
        if (getTexture() != texBoulder_) setTexture(texBoulder_);
    }
    kind = kindIn;
    setRotation(0.0f);
    setPosition(start);
    varDamage = damage;
    targetX = target.x;
    const eng::Vec2 d = target - start;
    const float length = d.length();
    // Thrown from the aim point itself there is no heading: it falls straight on the robot, so that
    // it still ends (with its hit) instead of holding its slot for ever.
    velocity = length > 0.0f && std::isfinite(length) ? eng::Vec2{kSpeed * d.x / length, kSpeed * d.y / length}
                                                      : eng::Vec2{-kSpeed, 0.0f};
}

void ObjectZBullet::updateSchedule(float dt, bool shield) {
    if (!isVisible()) return;
    const eng::Vec2 p = getPosition();
    const eng::Vec2 n{p.x + velocity.x * dt, p.y + velocity.y * dt};
    setPosition(n);
    if (kind != 0) setRotation(std::fmod(getRotation() + kBoulderSpin * dt, 360.0f));
    if (shield) {
        if (n.x < kShieldX) burst();
    } else if (n.x < targetX) {
        isHit = true;
        burst();
    }
}

void ObjectZBullet::burst() {
    setVisible(false);
    skeleBurst_->setPosition(getPosition());
    skeleBurst_->setAnimation(0, burstAnimation(kind), false);
}
