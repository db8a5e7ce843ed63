// The battle's level script, the spawner with its one-second clock and progress bar, and the
// zombie pass that carries out what the zombies report and pays for kills.

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/core/Warning.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Random.h"
#include "game/battle/ObjectRobot.h"
#include "game/battle/ObjectZombie.h"
#include "game/battle/ScenePlay.h"
#include "game/data/ControlData.h"
#include "game/data/ScreenLook.h"
#include "game/shell/SceneLoad.h"

namespace {

constexpr float kSpawnInterval = 0.3f;
constexpr float kSecond = 1.0f;
/// The zombie type of a record that spawns nothing.
constexpr int kNoZombie = 50;
/// A boss is requested as its type plus this.
constexpr int kBossOffset = 20;

// Where projectiles leave a thrower, from its position, and where they fly to.
constexpr eng::Vec2 kProjectileTarget{180.0f, 360.0f};

/// Types that start a zombie: 0 to 14, or a boss as 20 to 34.
bool isZombieType(int type) {
    return (type >= 0 && type < TableIndex::kZombieTypes) ||
           (type >= kBossOffset && type < kBossOffset + TableIndex::kZombieTypes);
}

// The battle's level script, "maps/W_L.txt".
void levelScriptPath(char (&path)[64]) {
    std::snprintf(path, sizeof path, "maps/%d_%d.txt", ControlData::varWorldInBoss, ControlData::varWorldInBossLevel);
}

/// How long the refusal of a damaged level shows before level select returns.
constexpr float kRefusalSeconds = 2.5f;

}  // namespace

bool ScenePlay::initReadFile() {
    char path[64];
    levelScriptPath(path);
    const std::optional<std::string> text = eng::readContentFile(path);
    loadScript(text ? std::string_view(*text) : std::string_view());
    // An unreadable or empty script would be an instant victory with its rewards, and one whose
    // records never start (second 0 or less) a battle that never ends: both are refused.
    bool hasWave = false;
    for (const LevelScript::Record& r : arrScript) hasWave = hasWave || r.time >= 1;
    if (!text || !hasWave) {
        eng::warn(path, "level script refused; back to level select", text ? "it holds no wave" : "it could not be read");
        return false;
    }
    return true;
}

void ScenePlay::refuseLevel() {
    isGameOver = true;
    char path[64];
    levelScriptPath(path);
    char text[112];
    std::snprintf(text, sizeof text, "This level cannot be played (%s is damaged)", path);
    // Over a dimmed field, so the line reads clearly whatever stands behind it.
    auto dim = std::make_unique<eng::ColorLayer>(eng::Color4B{0, 0, 0, 170});
    dim->setAnchorPoint({0, 0});
    dim->setPosition(0.0f, 0.0f);
    dim->setCascadeOpacityEnabled(false);
    auto label = eng::Label::create(text, screenlook::kFont, 32);
    label->setPosition(640.0f, 384.0f);
    dim->addChild(std::move(label));
    eng::Node* shown = add(std::move(dim), 60);
    shown->runAction(eng::actions::sequenceOf(eng::actions::delay(kRefusalSeconds), eng::actions::callFunc([] {
                                                  SceneLoad::setTarget(ScreenId::LevelSelect);
                                                  eng::Director::instance().replaceScene(SceneLoad::createScene());
                                              })));
}

void ScenePlay::loadScript(std::string_view text) {
    timeBorn = 0.0f;
    timeBornMax = kSpawnInterval;
    varBornLeft = 0;
    varScriptSecond = 0;
    varScriptIndex = 0;
    timeSecond = 0.0f;
    varScriptLength = LevelScript::read(text, arrScript);
}

void ScenePlay::initProgressTimeZombie() {
    varElapsed = 0.0f;
    auto frame = eng::Sprite::create("img/bep__00.png");
    frame->setPosition(980.0f, 720.0f);
    const eng::Vec2 at = frame->getPosition();
    addChild(std::move(frame), 0);

    auto bar = eng::ProgressBar::create("img/bep__01.png", eng::FillFrom::Right);
    bar->setPercentage(0.0f);
    bar->setPosition(at);
    progressZombie = add(std::move(bar), 0);

    auto marker = eng::Sprite::create("img/ihz.png");
    marker->setPosition(1190.0f, 720.0f);
    imgProgressMarker = add(std::move(marker), 3);
}

void ScenePlay::updateBornZombie(float dt) {
    timeBorn += dt;
    if (timeBorn > timeBornMax) {
        timeBorn -= timeBornMax;
        if (varBornLeft >= 1 && varBornType >= 0) {
            --varBornLeft;
            bornZombie(varBornType);
        }
    }

    timeSecond += dt;
    if (timeSecond > kSecond) {
        timeSecond -= kSecond;
        updateProgressTimeZombie();
        ++varScriptSecond;
        // A new record drops whatever the previous one had left to spawn.
        if (varScriptIndex < LevelScript::kMaxRecords && varScriptSecond == arrScript[varScriptIndex].time) {
            varBornLeft = arrScript[varScriptIndex].count;
            varBornType = arrScript[varScriptIndex].type;
            ++varScriptIndex;
        }
    }
}

void ScenePlay::bornZombie(int type) {
    // 50 is the script's empty spawn; any other number that names no zombie row spawns nothing too.
    if (type == kNoZombie || !isZombieType(type)) return;
    for (ObjectZombie* z : arrZombie) {
        if (!z->isExits()) {
            z->setZombieBegin(type, false, {0.0f, 0.0f});
            return;
        }
    }
}

void ScenePlay::updateProgressTimeZombie() {
    varElapsed += 1.0f;
    int percent = 100;
    if (varScriptLength > 0.0f) {
        const float share = varElapsed * 100.0f / varScriptLength;
        percent = share >= 100.0f ? 100 : static_cast<int>(share);
    }
    if (percent <= 99) {
        initWinBefore();
    } else {
        percent = 100;
    }
    if (progressZombie) progressZombie->setPercentage(static_cast<float>(percent));
    if (imgProgressMarker) imgProgressMarker->setPosition(1180.0f - 4.0f * static_cast<float>(percent), 720.0f);
}

void ScenePlay::updateZombie(float dt) {
    isWinBefore = true;
    for (int j = 0; j < kZombies; ++j) {
        arrZombieAlive[j] = -1;
        arrZombieHit[j] = false;
    }

    for (int i = 0; i < kZombies; ++i) {
        ObjectZombie* z = arrZombie[i];
        z->updateSchedule(dt);
        const int type = TableIndex::zombieType(z->type);

        if (z->isEvent) {
            z->isEvent = false;
            const float x = z->getLocationX();
            const float y = z->getLocationY();
            const int damage = static_cast<int>(ControlData::arrZombieDamage[type]);
            switch (type) {
                case ObjectZombie::kThrower:
                    bornZBullet(0, {x - 20.0f, y + 80.0f}, kProjectileTarget, damage);
                    break;
                case ObjectZombie::kShelled:
                    bornZBullet(2, {x - 60.0f, y + 40.0f}, kProjectileTarget, damage);
                    break;
                case ObjectZombie::kGiant:
                    bornZBullet(1, {x - 80.0f, y + 228.0f}, kProjectileTarget, damage);
                    break;
                case ObjectZombie::kHealer:
                    updateAddBooldZombie(i, -damage, x - 400.0f, x + 200.0f);
                    break;
                default:
                    // A melee blow; the shield takes it.
                    if (!isShieldOn) robot->subZombieDamage(damage);
                    break;
            }
        }

        if (z->isEffectScreen) {
            z->isEffectScreen = false;
            runEffectScreenForBomb();
        }

        if (z->isActive) {
            if (!isTargetLocked) {
                // The lock point stays where the zombie was when it was locked.
                isTargetLocked = true;
                varTargetIndex = i;
                posTargetLock = {z->getLocationX(), z->getLocationY()};
            }
            initWinBefore();
            arrZombieAlive[i] = i;
            arrZombieRect[i] = z->rectCol;
        }

        if (z->isDied) {
            z->isDied = false;
            ControlData::add(ControlData::arrMisionCheck[1][0], 1);
            varExpBattle += ControlData::arrZombieExp[type];
            ControlData::add(ControlData::varExpGame, ControlData::arrZombieExp[type]);
            // One kill in two pays the zombie's type number in money.
            if (eng::randomInt() % 2 == 0) {
                varMoneyBattle += type;
                ControlData::add(ControlData::arrMisionCheck[2][0], type);
                ControlData::add(ControlData::varMoneyGame, type);
                isUpdateMoney = true;
            }
        }
    }

    // Records remain to be started.
    if (isWinBefore && varScriptIndex < LevelScript::kMaxRecords && arrScript[varScriptIndex].time >= 0) {
        initWinBefore();
    }
}

void ScenePlay::updateAddBooldZombie(int healer, int amount, float fromX, float toX) {
    for (int k = 0; k < kZombies; ++k) {
        if (k == healer) continue;
        ObjectZombie* z = arrZombie[k];
        if (!z->isActive) continue;
        const float x = z->getLocationX();
        if (x > fromX && x < toX) z->subDamage(amount);
    }
}
