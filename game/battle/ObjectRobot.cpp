// The player's robot and its shared values. The multipliers are neutral until a battle applies
// its support item.
//
// All figures are made in create(); aiming, firing, switching guns and taking hits only re-pose
// them, so the robot allocates nothing while a battle runs.

#include "game/battle/ObjectRobot.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/nodes/ProgressBar.h"
#include "engine/skeleton/SkeletonLoader.h"
#include "engine/skeleton/SkeletonNode.h"
#include "game/data/ControlData.h"
#include "game/shell/ControlAudio.h"

namespace {
constexpr eng::Vec2 kPivot{180.0f, 448.0f};

constexpr int kBodyRow = 0;
constexpr int kGunRow = 1;
constexpr int kBaseRow = 3;

constexpr eng::Vec2 kHealthFrameAt{180.0f, 720.0f};
constexpr eng::Vec2 kHealthBarAt{204.0f, 720.0f};
constexpr eng::Vec2 kBaseAt{180.0f, 192.0f};
constexpr eng::Vec2 kBodyAt{180.0f, 336.0f};

constexpr float kNoAimX = 280.0f;  // touches on and behind the robot do not aim
constexpr float kIdleRefire = 0.5f;
constexpr float kRegainPeriod = 20.0f;
constexpr int kRegainBlood = 20;

void startIdle(eng::SkeletonNode* figure, const char* skin) {
    figure->setSkin(skin);
    figure->setAnimation(0, "idle", true);
    figure->setToSetupPose();
    figure->update(0.0f);
}

float gunInterval(int gun) { return ControlData::arrGunInfo[gun][ControlData::getGunLevel(gun)][1]; }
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

void ObjectRobot::removeFromLayer() {
    // Not done by the destructor: a node destroyed at the end of a frame must not queue more
    // nodes for destruction.
    for (eng::SkeletonNode* figure : {bodySkeleton_, gunSkeleton_, baseSkeleton_, shotEffect_}) {
        if (figure) figure->removeFromParent();
    }
    bodySkeleton_ = gunSkeleton_ = baseSkeleton_ = shotEffect_ = nullptr;
    layer_ = nullptr;
    removeFromParent();
}

ObjectRobot* ObjectRobot::create(eng::Node* layer) {
    if (layer == nullptr) return nullptr;
    auto made = std::make_unique<ObjectRobot>();
    ObjectRobot* r = made.get();
    r->layer_ = layer;

    r->body_ = ControlData::getBodyInUse();
    const int bodyLevel = ControlData::getBodyLevel(r->body_);
    r->bloodMax_ = static_cast<int>(ControlData::arrBodyInfo[r->body_][bodyLevel] * ratioBlood);
    r->blood_ = r->bloodMax_;

    // The placeholder is anchored at its corner at the origin, so that its children (the health
    // frame and bar) are placed in the layer's own points.
    r->setTexture("i.png");
    r->setAnchorPoint({0.0f, 0.0f});
    layer->add(std::move(made));

    auto frame = eng::Sprite::create("img/robot_heath0.png");
    frame->setPosition(kHealthFrameAt);
    r->healthFrame_ = r->add(std::move(frame));
    auto bar = eng::ProgressBar::create("img/robot_heath1.png", eng::FillFrom::Left);
    bar->setPercentage(100.0f);
    bar->setPosition(kHealthBarAt);
    r->healthBar_ = r->add(std::move(bar));

    r->baseSkeleton_ = layer->add(eng::SkeletonNode::create(ControlData::cachedSkeletonRow(kBaseRow)), 1);
    startIdle(r->baseSkeleton_, "default");
    r->baseSkeleton_->setPosition(kBaseAt);

    r->bodySkeleton_ = layer->add(eng::SkeletonNode::create(ControlData::cachedSkeletonRow(kBodyRow)), 1);
    startIdle(r->bodySkeleton_, ("character_0" + std::to_string(r->body_ + 1)).c_str());
    r->bodySkeleton_->setPosition(kBodyAt);

    // The flash has its own skeleton file outside the cache's rows. It stays hidden until the
    // first shot gives it a place, instead of flashing in a corner as the battle opens.
    r->shotEffect_ = layer->add(
        eng::SkeletonNode::create(eng::loadSkeleton("spine/effect_shoot.json", "spine/effect_shoot.atlas", 1.0f)), 3);
    r->shotEffect_->setSkin("default");
    r->shotEffect_->setAnimation(0, arrSpineEffectAnimation[0], false);
    r->shotEffect_->setVisible(false);

    r->varGun = ControlData::getGunInUse();
    r->fireInterval_ = gunInterval(r->varGun);
    r->loadAniGun();
    return r;
}

void ObjectRobot::loadAniGun() {
    if (layer_ == nullptr || gunSkeleton_ != nullptr) return;
    gunSkeleton_ = layer_->add(eng::SkeletonNode::create(ControlData::cachedSkeletonRow(kGunRow)), 2);
    startIdle(gunSkeleton_, arrFileGunSkin[varGun]);
    gunSkeleton_->setPosition(varCenter);
}

bool ObjectRobot::updateTouch(bool /*isEnd*/, eng::Vec2 point) {
    // A fallen robot keeps the touch but no longer turns or fires its gun.
    if (isDead || point.x <= kNoAimX) return true;

    const eng::Vec2 pivot = varCenter;
    lastAim_ = point;
    vecAim = point - pivot;
    const float length = vecAim.length();
    posMuzzle = length > 0.0f ? pivot + vecAim * (arrDistanceBullet[varGun] / length) : pivot;
    const float angle = std::atan2(vecAim.x, vecAim.y) * 57.29578f - 90.0f;

    isAimUpdated = true;
    posTarget = point;
    idleTimer_ = 0.0f;

    if (gunState_ != kGunReady) {
        if (gunSkeleton_) gunSkeleton_->setRotation(angle);
        return true;
    }

    ControlAudio::runSoundGunAttack(varGun);
    gunState_ = kGunFiring;
    fireTimer_ = 0.0f;
    isFire = true;
    if (gunSkeleton_) {
        gunSkeleton_->setRotation(angle);
        gunSkeleton_->setAnimation(0, arrFileGunAnimation[varGun], false);
    }
    if (!isLaserGun(varGun) && shotEffect_) {
        shotEffect_->setAnimation(0, arrSpineEffectAnimation[varGun], false);
        shotEffect_->setPosition(posMuzzle);
        shotEffect_->setRotation(angle);
        shotEffect_->setVisible(true);
    }
    return true;
}

void ObjectRobot::updateSchedule(float dt) {
    switch (gunState_) {
        case kGunReady:
            idleTimer_ += dt;
            if (idleTimer_ > kIdleRefire) {
                idleTimer_ = 0.0f;
                // A held missile gun keeps firing at the last aim; before any touch that point is
                // the origin, which the aim ignores.
                if (isMissileGun(varGun)) updateTouch(false, lastAim_);
            }
            if (isChangePending_) {
                isChangePending_ = false;
                if (pendingGun_ != varGun) setGunInHand(pendingGun_);
            }
            break;
        case kGunFiring:
            fireTimer_ += dt;
            if (fireTimer_ > fireInterval_) {
                gunState_ = kGunReady;
                if (gunSkeleton_) gunSkeleton_->setAnimation(0, "idle", true);
            }
            break;
        default:
            break;
    }

    // A dead robot stays dead: the regain never brings it back.
    if (isBootBlood && !isDead) {
        regainTimer_ += dt;
        if (regainTimer_ > kRegainPeriod) {
            regainTimer_ -= kRegainPeriod;
            blood_ = std::min(blood_ + kRegainBlood, bloodMax_);
            showBlood();
        }
    }
}

bool ObjectRobot::changeGun(int gun) {
    // Only real guns can be put in hand; "no second gun" (-1) or a damaged number changes nothing.
    if (gun < 0 || gun >= TableIndex::kGuns) return false;
    if (gun == varGun) {
        // Switching back while the beam still fires: the change that waited is called off, so the
        // gun in hand stays the one the player last chose.
        isChangePending_ = false;
        return false;
    }
    if (isLaserGun(varGun) && gunState_ != kGunReady) {
        // The beam finishes first; a change already waiting is not replaced.
        if (!isChangePending_) {
            isChangePending_ = true;
            pendingGun_ = gun;
        }
        return false;
    }
    setGunInHand(gun);
    return true;
}

void ObjectRobot::showBlood() {
    // At once, not on the next robot step: projectiles still land while the battle is paused.
    if (healthBar_ && bloodMax_ > 0) healthBar_->setPercentage(static_cast<float>(blood_ * 100LL / bloodMax_));
}

void ObjectRobot::setGunInHand(int gun) {
    varGun = gun;
    gunState_ = kGunReady;
    fireInterval_ = gunInterval(gun);
    if (gunSkeleton_) startIdle(gunSkeleton_, arrFileGunSkin[gun]);
}

void ObjectRobot::subZombieDamage(int amount) {
    // Hits on a robot that is already down would only restart its fall.
    if (amount < 1 || isDead) return;
    const float left = static_cast<float>(blood_) - ratioZombieDamage * static_cast<float>(amount);
    if (left > 0.0f) {
        blood_ = static_cast<int>(std::min(left, static_cast<float>(bloodMax_)));
        if (blood_ > 0) {
            showBlood();
            return;
        }
    }
    blood_ = 0;
    showBlood();
    isDead = true;
    for (eng::SkeletonNode* figure : {bodySkeleton_, baseSkeleton_, gunSkeleton_}) {
        if (figure) figure->setAnimation(0, "die", false);
    }
}
