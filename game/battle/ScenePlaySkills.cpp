// The support item used up at the start of a battle, the two skills (the shield and the bullet
// rain) with their buttons, cooldown covers and one-second clock, and the screen shake.
//
// The shake and the skill clocks are advanced by the frame loop rather than by engine actions, so
// that a rain drop's shake every few frames allocates nothing.

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Action.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/services/Services.h"
#include "engine/skeleton/SkeletonNode.h"
#include "game/battle/ObjectRobot.h"
#include "game/battle/ScenePlay.h"
#include "game/data/ControlData.h"

namespace {

constexpr int kRowShield = 20;
constexpr int kRowFirstSupport = 22;

constexpr eng::Vec2 kSupportFigurePos{80.0f, 300.0f};
constexpr eng::Vec2 kShieldButtonPos{84.0f, 92.0f};
constexpr eng::Vec2 kRainButtonPos{1196.0f, 92.0f};
constexpr eng::Vec2 kShieldFigurePos{400.0f, 188.0f};
constexpr eng::Color3B kShieldRing{120, 220, 255};
constexpr eng::Color3B kRainRing{255, 190, 60};

/// Both counters start here, so that a 60 s cooldown is ready two ticks into the battle.
constexpr int kCounterStart = 59;
constexpr float kSkillTick = 1.0f;
/// The shield drops on the tick whose counter before it was this or more (the 11th after use).
constexpr int kShieldTicks = 10;
/// The rain stops on the tick that takes its counter to this (the 6th after use).
constexpr int kRainTicks = 6;
/// The shield's "appear" plays this long before its idle loop.
constexpr float kShieldAppear = 0.5f;

constexpr float kRainDropInterval = 0.4f;
constexpr float kRainFirstX = 300.0f;
constexpr float kRainStepX = 100.0f;
constexpr float kRainY = 800.0f;
constexpr eng::Vec2 kRainDirection{0.0f, -4.0f};
constexpr int kRainBulletType = 16;

/// Three moves of 0.1 s each: 3 points left, 6 right, 3 left, back where it started.
constexpr float kShakeMove = 0.1f;
constexpr float kShakeAmplitude = 3.0f;
constexpr float kShakeLength = 0.35f;

struct ItemEffect {
    float damage;
    float blood;
    float zombieDamage;
    bool regain;
};
// The one modifier each support item changes; the other three keep their neutral values.
constexpr ItemEffect kItemEffects[TableIndex::kSupportItems] = {
    {1.1f, 1.0f, 1.0f, false},
    {1.0f, 1.2f, 1.0f, false},
    {1.0f, 1.0f, 1.0f, true},
    {1.0f, 1.0f, 0.9f, false},
};

void setModifiers(const ItemEffect& e) {
    ObjectRobot::ratioDamage = e.damage;
    ObjectRobot::ratioBlood = e.blood;
    ObjectRobot::ratioZombieDamage = e.zombieDamage;
    ObjectRobot::isBootBlood = e.regain;
}

constexpr ItemEffect kNoItem{1.0f, 1.0f, 1.0f, false};

/// The cooldown cover: full right after use, shrinking as the counter nears the cooldown, empty
/// once they meet; a ready skill's cover is left as it is.
void showCooldown(eng::ProgressBar* bar, int counter, float cooldown) {
    if (bar == nullptr) return;
    const auto c = static_cast<float>(counter);
    if (cooldown > c) {
        bar->setPercentage(static_cast<float>(static_cast<int>(100.0f - c * 100.0f / cooldown)));
    } else if (cooldown == c) {
        bar->setPercentage(0.0f);
    }
}

/// The layer's sideways offset at a time into the shake, in whole points: a few points of shake
/// look the same either way, and a screen moved by whole pixels is redrawn from the picture the
/// renderer keeps of it instead of quad by quad.
float shakeOffset(float t) {
    float x = 0.0f;
    if (t <= kShakeMove) {
        x = -kShakeAmplitude * t / kShakeMove;
    } else if (t <= 2.0f * kShakeMove) {
        x = -kShakeAmplitude + 2.0f * kShakeAmplitude * (t - kShakeMove) / kShakeMove;
    } else if (t <= 3.0f * kShakeMove) {
        x = kShakeAmplitude - kShakeAmplitude * (t - 2.0f * kShakeMove) / kShakeMove;
    }
    return std::round(x);
}

}  // namespace

void ScenePlay::loadItemSupport() {
    // A number that names no item (a damaged save) selects none and uses nothing up.
    const int stored = eng::Services::store().getInt("zi", 0);
    varItemSupport = stored >= 0 && stored < TableIndex::kSupportItems ? stored : -1;
    if (varItemSupport < 0) {
        setModifiers(kNoItem);
        return;
    }
    const int owned = ControlData::getSupportNum(varItemSupport);
    if (owned < 1) {
        // Used up: deselected for this battle and the next ones.
        varItemSupport = -1;
        ControlData::setSupportInUse(-1);
        setModifiers(kNoItem);
        return;
    }
    ControlData::setSupportNum(varItemSupport, owned - 1);
    auto figure = eng::SkeletonNode::create(ControlData::cachedSkeletonRow(kRowFirstSupport + varItemSupport));
    figure->setSkin("default");
    figure->setAnimation(0, "idle", true);
    figure->setPosition(kSupportFigurePos);
    addChild(std::move(figure), 20);
    setModifiers(kItemEffects[varItemSupport]);
}

void ScenePlay::initItemSupport() {
    isShieldOn = false;
    isRainOn = false;
    timeShieldCooldown = static_cast<float>(ControlData::arrSkillInfo[0][ControlData::getSkillLevel(0)]);
    timeRainCooldown = static_cast<float>(ControlData::arrSkillBombTime[ControlData::getSkillLevel(1)]);
    varShieldCounter = kCounterStart;
    varRainCounter = kCounterStart;
    timeSkillSecond = 0.0f;

    btnShieldSkill.build(*this, kShieldButtonPos, "img/iss.png", eng::FillFrom::Right, kShieldRing);
    progressShield = btnShieldSkill.cover();
    btnRainSkill.build(*this, kRainButtonPos, "img/ism.png", eng::FillFrom::Left, kRainRing);
    progressRain = btnRainSkill.cover();
    showSkillButtons();

    auto shield = eng::SkeletonNode::create(ControlData::cachedSkeletonRow(kRowShield));
    shield->setSkin("default");
    shield->setAnimation(0, "disappear", false);
    shield->setPosition(kShieldFigurePos);
    // Hidden until the first use: its "disappear" would otherwise flash as every battle opens.
    shield->setVisible(false);
    skeleShield = add(std::move(shield), 1);
}

bool ScenePlay::setTouchItemSupport(eng::Vec2 point) {
    const bool onShield = progressShield && progressShield->getBoundingBox().containsPoint(point);
    const bool onRain = progressRain && progressRain->getBoundingBox().containsPoint(point);
    if (onShield && !isShieldOn && static_cast<float>(varShieldCounter) > timeShieldCooldown) {
        isShieldOn = true;
        varShieldCounter = 0;
        if (skeleShield) {
            skeleShield->stopAllActions();
            skeleShield->setVisible(true);
            skeleShield->setAnimation(0, "appear", false);
            skeleShield->runAction(eng::actions::sequenceOf(eng::actions::delay(kShieldAppear),
                                                            eng::actions::callFunc([this] { runAnimationShield(); })));
        }
        return true;
    }
    if (onRain && !isRainOn && static_cast<float>(varRainCounter) > timeRainCooldown) {
        varRainCounter = 0;
        timeRain = 0.0f;
        varRainDrops = 0;
        isRainOn = true;
        return true;
    }
    // A button that is not ready takes the touch and does nothing: it is no aim point.
    return onShield || onRain;
}

void ScenePlay::updateItemSupport(float dt) {
    timeSkillSecond += dt;
    btnShieldSkill.update(dt);
    btnRainSkill.update(dt);
    if (timeSkillSecond <= kSkillTick) {
        showSkillButtons();
        return;
    }
    timeSkillSecond -= kSkillTick;
    const int shieldBefore = varShieldCounter;
    ++varShieldCounter;
    ++varRainCounter;

    if (isShieldOn) {
        if (shieldBefore >= kShieldTicks) {
            varShieldCounter = 0;
            isShieldOn = false;
            if (progressShield) progressShield->setPercentage(0.0f);
            if (skeleShield) {
                skeleShield->stopAllActions();
                skeleShield->setAnimation(0, "disappear", false);
            }
        }
    } else {
        showCooldown(progressShield, varShieldCounter, timeShieldCooldown);
    }

    if (isRainOn) {
        if (varRainCounter >= kRainTicks) {
            varRainCounter = 0;
            isRainOn = false;
            if (progressRain) progressRain->setPercentage(0.0f);
        }
    } else {
        showCooldown(progressRain, varRainCounter, timeRainCooldown);
    }
    showSkillButtons();
}

void ScenePlay::showSkillButtons() {
    // A skill is ready once its counter passes the cooldown, on the first whole tick above it.
    auto secondsLeft = [](int counter, float cooldown) {
        const int readyAt = static_cast<int>(std::floor(cooldown)) + 1;
        return std::max(0, readyAt - counter);
    };
    // The part of a second already run counts, so that the ring empties smoothly.
    const float run = std::min(timeSkillSecond, kSkillTick);
    if (isShieldOn) {
        btnShieldSkill.showActive(1.0f - (static_cast<float>(varShieldCounter) + run) / (kShieldTicks + 1));
    } else {
        btnShieldSkill.showCooling(secondsLeft(varShieldCounter, timeShieldCooldown));
    }
    if (isRainOn) {
        btnRainSkill.showActive(1.0f - (static_cast<float>(varRainCounter) + run) / kRainTicks);
    } else {
        btnRainSkill.showCooling(secondsLeft(varRainCounter, timeRainCooldown));
    }
}

void ScenePlay::updateRainBullet(float dt) {
    if (!isRainOn) return;
    timeRain += dt;
    if (timeRain <= kRainDropInterval) return;
    timeRain -= kRainDropInterval;
    // The row moves on with every drop, even one lost to a full pool.
    const float x = kRainFirstX + kRainStepX * static_cast<float>(varRainDrops);
    bornBullet(kRainBulletType, {x, kRainY}, kRainDirection, {0.0f, 0.0f});
    ++varRainDrops;
}

void ScenePlay::runAnimationShield() {
    if (skeleShield) skeleShield->setAnimation(0, "idle", true);
}

void ScenePlay::runEffectScreenForBomb() {
    if (isShake) return;
    timeShake = 0.0f;
    isShake = true;
}

void ScenePlay::updateEffectScreenForBomb(float dt) {
    if (!isShake) return;
    timeShake += dt;
    // The layer rests where a boss's death pulse keeps the screen centred (the origin at scale 1);
    // the shake only ever moves it sideways from there.
    const float restX = eng::kDesignWidth * 0.5f * (1.0f - getScaleX());
    if (timeShake > kShakeLength) {
        isShake = false;
        setPositionX(restX);
        return;
    }
    setPositionX(restX + shakeOffset(timeShake));
}
