// The battle screen: set-up, the frame loop and touch routing.

#include "game/battle/ScenePlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"
#include "game/battle/ObjectBullet.h"
#include "game/battle/ObjectRobot.h"
#include "game/battle/ObjectZombie.h"
#include "game/data/ControlData.h"
#include "game/data/ScreenLook.h"
#include "game/shell/ControlAudio.h"
#include "game/shell/SceneLoad.h"

namespace {

constexpr int kRowEffectUi = 27;
constexpr float kAimHoldLimit = 60.0f;
/// Three-bullet guns spread their shots by this much of the aim vector's vertical component.
constexpr float kRifleSpread = 20.0f;
/// The backgrounds overhang each side of the screen by more than a screen shake moves the layer.
constexpr float kBackgroundBleed = 1.01f;
/// Above the bullets, drops and bursts: the money stays readable whatever flies past it.
constexpr int kZHud = 22;
/// Under this share of its blood the robot's bar and the screen's edges pulse red.
constexpr int kLowHealthPercent = 25;
constexpr float kLowHealthBeat = 0.8f;
constexpr float kEdgeDepth = 72.0f;
/// Under the pause panel, over the battle.
constexpr int kZLowHealth = 35;
/// Grey of the second gun's icon when no second gun is equipped.
constexpr eng::Color3B kNoGunGrey{96, 96, 96};

}  // namespace

std::unique_ptr<eng::Scene> ScenePlay::createScene() { return eng::createSceneWith<ScenePlay>(); }

bool ScenePlay::init() {
    if (!Layer::init()) return false;
    buildAfter(0.1f, "initStart", 0.0f, [this] { initStart(); });
    return true;
}

void ScenePlay::onTouchCancelled(const eng::Touch& touch) {
    // A cancelled touch (the window lost it) frees the aim without a last shot.
    if (touch.getId() == varIdTouch) varIdTouch = -1;
}

void ScenePlay::initStart() {
    isGameOver = false;
    isDefeat = false;
    timeWinBefore = -10.0f;
    isWinBefore = false;
    isTargetLocked = false;
    timeShake = 0.0f;
    varTargetIndex = 0;
    varExpBattle = 0;
    varMoneyBattle = 0;
    varIdTouch = -1;

    // The script first: a level that cannot be played must use up nothing.
    const bool playable = initReadFile();
    if (playable) loadItemSupport();
    // After the support item, so that its damage modifier counts.
    loadDamageInGame();

    // Worlds 7 and 8 share the last background.
    const int world = std::min(TableIndex::world(ControlData::varWorldInBoss), 7);
    SceneLoad::setClearImg(7, 0);
    SceneLoad::setClearImg(9, world);

    char file[32];
    std::snprintf(file, sizeof file, "img/bg_%d0.jpg", world);
    auto bg = eng::Sprite::create(file);
    bg->setPosition(640.0f, 384.0f);
    // A little larger than the screen, so that a screen shake never shows the window's edge.
    bg->setScale(2.0f * kBackgroundBleed);
    addChild(std::move(bg), 0);
    std::snprintf(file, sizeof file, "img/bg%d1.png", world);
    auto strip = eng::Sprite::create(file);
    strip->setPosition(640.0f, 87.0f);
    strip->setScale(2.0f * kBackgroundBleed, 2.0f);
    addChild(std::move(strip), 20);

    robot = ObjectRobot::create(this);
    initProgressTimeZombie();
    loadImgStart();
    for (auto& b : arrBullet) b = ObjectBullet::create(this);
    for (auto& z : arrZombie) z = ObjectZombie::create(this);
    initZBullet();
    initFontsMoney();
    initLowHealth();
    if (playable) initItemSupport();
    initSettingGame();
    initSpeedButton();
    initLaserExplosion();
    if (!playable) {
        refuseLevel();
        return;
    }
    ControlAudio::runMusicPlay();
}

void ScenePlay::loadImgStart() {
    varGun1 = ControlData::getGunInUse();
    varGun2 = ControlData::getSecondGun();

    auto first = eng::Sprite::create(ControlData::arrGunImgIcon[varGun1]);
    first->setPosition(100.0f, 632.0f);
    first->setScale(0.8f);
    imgGun1 = add(std::move(first), 0);

    auto second = eng::Sprite::create(ControlData::arrGunImgIcon[varGun2 < 0 ? 0 : varGun2]);
    second->setPosition(200.0f, 632.0f);
    second->setScale(0.8f);
    if (varGun2 < 0) second->setColor(kNoGunGrey);
    imgGun2 = add(std::move(second), 0);

    auto marker = eng::SkeletonNode::create(ControlData::cachedSkeletonRow(kRowEffectUi));
    marker->setSkin("default");
    marker->setAnimation(0, "effect_recent_gun", true);
    marker->setPosition(imgGun1->getPosition());
    marker->setScale(0.8f);
    skeleGunMarker = add(std::move(marker), 2, 0);
}

void ScenePlay::initFontsMoney() {
    isUpdateMoney = false;
    auto icon = eng::Sprite::create("img/icm.png");
    icon->setPosition(400.0f, 720.0f);
    addChild(std::move(icon), kZHud);

    char text[16];
    std::snprintf(text, sizeof text, "%d", ControlData::varMoneyGame);
    auto label = eng::Label::create(text, screenlook::kFont, 32.0f, true);
    label->setAnchorPoint({0.0f, 0.5f});
    label->setPosition(430.0f, 724.0f);
    label->setColor({86, 255, 2});
    labelMoney = add(std::move(label), kZHud);
}

void ScenePlay::updateFontsTTF() {
    if (!isUpdateMoney) return;
    isUpdateMoney = false;
    // A short text fits the label's own buffer: no allocation in the frame.
    char text[16];
    std::snprintf(text, sizeof text, "%d", ControlData::varMoneyGame);
    if (labelMoney) labelMoney->setString(text);
}

void ScenePlay::initLowHealth() {
    timeLowHealth = -1.0f;
    // One edge picture (red at its left side) stretched along each side of the screen.
    const struct {
        eng::Vec2 at;
        float rotation;
        float length;
    } edges[] = {
        {{kEdgeDepth / 2, eng::kDesignHeight / 2}, 0.0f, eng::kDesignHeight},
        {{eng::kDesignWidth - kEdgeDepth / 2, eng::kDesignHeight / 2}, 180.0f, eng::kDesignHeight},
        {{eng::kDesignWidth / 2, eng::kDesignHeight - kEdgeDepth / 2}, 90.0f, eng::kDesignWidth},
        {{eng::kDesignWidth / 2, kEdgeDepth / 2}, -90.0f, eng::kDesignWidth},
    };
    for (int i = 0; i < 4; ++i) {
        auto edge = eng::Sprite::create("img/low_health_edge.png");
        const eng::Size size = edge->getContentSize();
        if (size.width > 0.0f && size.height > 0.0f) {
            edge->setScale(kEdgeDepth / size.width, edges[i].length / size.height);
        }
        edge->setRotation(edges[i].rotation);
        edge->setPosition(edges[i].at);
        edge->setVisible(false);
        arrLowHealthEdge[i] = add(std::move(edge), kZLowHealth);
    }
}

void ScenePlay::updateLowHealth(float dt) {
    const int max = robot->getBloodMax();
    const bool low = !robot->isDead && max > 0 && robot->getBlood() * 100LL < kLowHealthPercent * max;
    eng::ProgressBar* bar = robot->getHealthBar();
    if (!low) {
        if (timeLowHealth < 0.0f) return;
        timeLowHealth = -1.0f;
        for (eng::Sprite* edge : arrLowHealthEdge) edge->setVisible(false);
        if (bar) bar->setOpacity(255);
        return;
    }
    timeLowHealth = timeLowHealth < 0.0f ? 0.0f : std::fmod(timeLowHealth + dt, kLowHealthBeat);
    // A heartbeat: bright at the start of every beat, fading towards its end.
    const float beat = 0.5f + 0.5f * std::cos(6.2831853f * timeLowHealth / kLowHealthBeat);
    for (eng::Sprite* edge : arrLowHealthEdge) {
        edge->setVisible(true);
        edge->setOpacity(static_cast<uint8_t>(70.0f + 150.0f * beat));
    }
    if (bar) bar->setOpacity(static_cast<uint8_t>(110.0f + 145.0f * beat));
}

void ScenePlay::updateIDTouch(float dt) {
    if (varIdTouch == -1) return;
    timeIdTouch += dt;
    if (timeIdTouch > kAimHoldLimit) varIdTouch = -1;
}

void ScenePlay::update(float dt) {
    ControlAudio::updateScheduleAudio(dt);
    updateFontsTTF();
    updateBullet(dt);
    updateZBullet(dt);
    updateIDTouch(dt);
    updateEffectScreenForBomb(dt);
    if (isGameOver || isDefeat) return;
    if (isPaused()) return;
    updateWinBefore(dt);
    robot->updateSchedule(dt);
    if (robot->isFire) {
        robot->isFire = false;
        fireGun();
    } else if (robot->isDead) {
        isDefeat = true;
        runEffectScreenForBomb();
        initGameover(false);
    }
    updateBornZombie(dt);
    updateZombie(dt);
    updateCollisionBullet(dt);
    updateItemSupport(dt);
    updateLowHealth(dt);
    updateRainBullet(dt);
    updateLaserExplosion(dt);
}

void ScenePlay::fireGun() {
    const int gun = TableIndex::gun(robot->varGun);
    const eng::Vec2 muzzle = robot->posMuzzle;
    const eng::Vec2 aim = robot->vecAim;
    const eng::Vec2 target = robot->posTarget;
    bornBullet(gun, muzzle, aim, target);
    if (ObjectRobot::isRifleGun(gun)) {
        // The spread moves the aim vector's tip, not its angle.
        bornBullet(gun, muzzle, {aim.x, aim.y - kRifleSpread}, target);
        bornBullet(gun, muzzle, {aim.x, aim.y + kRifleSpread}, target);
    }
}

bool ScenePlay::onTouchBegan(const eng::Touch& touch) {
    const eng::Vec2 p = touch.getLocation();
    if (isGameOver) {
        // The end panel's buttons (built with the end of the battle) take it; it is never claimed.
        return false;
    }
    if (isPaused()) return false;
    if (setTouchItemSupport(p)) return false;

    if (varGun2 != -1 && imgGun1 && imgGun2 &&
        (imgGun1->getBoundingBox().containsPoint(p) || imgGun2->getBoundingBox().containsPoint(p))) {
        // Either icon switches to the other gun.
        switchGun();
        return false;
    }

    if (varIdTouch != -1) return false;
    timeIdTouch = 0.0f;
    varIdTouch = touch.getId();
    return robot->updateTouch(false, p);
}

void ScenePlay::switchGun() {
    if (varGun2 == -1 || !skeleGunMarker || !robot) return;
    if (skeleGunMarker->getTag() != 0) {
        skeleGunMarker->setTag(0);
        robot->changeGun(varGun1);
        if (imgGun1) skeleGunMarker->setPosition(imgGun1->getPosition());
    } else {
        skeleGunMarker->setTag(1);
        robot->changeGun(varGun2);
        if (imgGun2) skeleGunMarker->setPosition(imgGun2->getPosition());
    }
}

void ScenePlay::onTouchMoved(const eng::Touch& touch) {
    if (touch.getId() != varIdTouch) return;
    robot->updateTouch(false, touch.getLocation());
}

void ScenePlay::onTouchEnded(const eng::Touch& touch) {
    if (touch.getId() != varIdTouch) return;
    varIdTouch = -1;
    robot->updateTouch(true, touch.getLocation());
}

bool ScenePlay::isPaused() const { return layerPause != nullptr && layerPause->isVisible(); }
