// The end of a battle. A victory advances the progression, pays the battle's money a second time
// and slides in the end panel with its experience bar, rewards and buttons; a defeat takes back
// the battle's experience, plays the defeat animation and returns to the hub after 5 s. The frame
// loop stops by itself once victory or defeat is set.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/core/Events.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"
#include "game/battle/ScenePlay.h"
#include "game/data/ControlData.h"
#include "game/data/ScreenLook.h"
#include "game/screens/ScreenFactory.h"
#include "game/shell/ControlAudio.h"
#include "game/shell/SceneLoad.h"
#include "game/shell/TradeHelper.h"

namespace {

constexpr float kVictoryDelay = 2.0f;
constexpr float kDefeatDuration = 5.0f;
constexpr float kPanelSlide = 0.8f;
constexpr float kBannerBlink = 0.3f;
constexpr int kRowEndGame = 31;
constexpr int kLastLevel = TableIndex::kLevelsPerWorld - 1;
constexpr int kLastWorld = TableIndex::kWorlds - 1;
constexpr int kTopPlayerLevel = TableIndex::kPlayerLevels;
/// The double reward adds this much to what the kills paid.
constexpr int kDoubleRewardBonus = 10;
/// Daily tasks advanced here: task 2 counts money, task 3 counts battles.
constexpr int kTaskMoney = 2;
constexpr int kTaskBattles = 3;

/// A layer that only carries its children: they keep their own opacity.
std::unique_ptr<eng::ColorLayer> makeHolder(eng::Color4B colour, eng::Size size) {
    auto layer = std::make_unique<eng::ColorLayer>(colour, size);
    layer->setAnchorPoint({0, 0});
    layer->setCascadeOpacityEnabled(false);
    return layer;
}

eng::Label* addLabel(eng::Node* parent, const char* text, float size, eng::Vec2 at) {
    auto label = eng::Label::create(text, screenlook::kFont, size);
    label->setPosition(at);
    return parent->add(std::move(label));
}

eng::Sprite* addPicture(eng::Node* parent, const char* file, eng::Vec2 at) {
    auto picture = eng::Sprite::create(file);
    picture->setPosition(at);
    return parent->add(std::move(picture));
}

eng::ActionPtr blinkForever() {
    return eng::actions::repeatForever(
        eng::actions::sequenceOf(eng::actions::fadeIn(kBannerBlink), eng::actions::fadeOut(kBannerBlink)));
}

/// The newest open level of the newest open world was won: one box, and the next level or the
/// next world opens. Answers whether the win was such new progress.
bool advanceProgression() {
    const int world = ControlData::getWorldOpened();
    const int level = ControlData::getWorldBossActiveLevel(world);
    if (ControlData::varWorldInBoss != world || ControlData::varWorldInBossLevel != level) return false;
    ControlData::add(ControlData::varBox, 1);
    if (level < kLastLevel) {
        ControlData::varWorldInBossLevel = level + 1;
        ControlData::setWorldBossActiveLevel(world, level + 1);
    } else if (world < kLastWorld) {
        ControlData::setWorldOpened(world + 1);
    }
    return true;
}

/// How far the experience bar of level L (1 to 30) is filled, in percent. After a level up the
/// share passes 100 and the bar shows full.
float experiencePercent(int level) {
    if (level >= kTopPlayerLevel) return 100.0f;
    const int64_t base = ControlData::arrExpLevel[level - 1];
    const int64_t span = ControlData::arrExpLevel[level] - base;
    return static_cast<float>(std::clamp<int64_t>((ControlData::varExpGame - base) * 100 / span, 0, 100));
}

}  // namespace

void ScenePlay::initGameover(bool victory) {
    // Everything the battle earned lands in one transaction before the panel or the defeat shows
    // it; a game ended from here on keeps it, and an earlier end keeps none of it.
    ControlData::Transaction change;
    ControlData::add(ControlData::arrMisionCheck[kTaskBattles][0], 1);
    if (!victory) {
        // The money of the kills stays with the player; their experience does not.
        ControlData::add(ControlData::varExpGame, -varExpBattle);
        change.commit();
        auto figure = eng::SkeletonNode::create(ControlData::cachedSkeletonRow(kRowEndGame));
        figure->setSkin("default");
        figure->setAnimation(0, "defeated", false);
        figure->setPosition(640.0f, 384.0f);
        eng::SkeletonNode* shown = add(std::move(figure), 25);
        shown->runAction(eng::actions::sequenceOf(eng::actions::delay(kDefeatDuration), eng::actions::callFunc([shown] {
                                                      shown->removeFromParent();
                                                      eng::Director::instance().replaceScene(
                                                          createScreen(ScreenId::Hub));
                                                  })));
        return;
    }

    SceneLoad::setClearImg(8, 0);
    const bool newProgress = advanceProgression();
    ControlData::add(ControlData::varMoneyGame, varMoneyBattle);
    change.commit();
    isUpdateMoney = true;

    auto dim = makeHolder({0, 0, 0, 100}, {eng::kDesignWidth, eng::kDesignHeight});
    dim->setPosition(0.0f, 0.0f);
    eng::ColorLayer* dimLayer = add(std::move(dim), 50);
    // From now on every new touch reaches the panel's buttons first; the panel never claims one,
    // and the battle's own handler lets it pass while the panel shows.
    auto touches = std::make_shared<eng::TouchListener>();
    touches->swallow = false;
    touches->onBegan = [this](const eng::Touch& t) {
        touchEndPanel(t.getLocation());
        return false;
    };
    dimLayer->addTouchListener(std::move(touches));

    // The panel starts one screen up and drops into place; its buttons answer at their final
    // places from the first frame, since their boxes are taken in the panel's own space.
    auto panel = makeHolder({0, 0, 0, 0}, {4, 4});
    panel->setPosition(0.0f, eng::kDesignHeight);
    layerEnd = dimLayer->add(std::move(panel), 50);
    layerEnd->runAction(eng::actions::easeBackOut(eng::actions::moveTo(kPanelSlide, {0.0f, 0.0f})));

    // A level is never raised here (the hub does that), only lowered to what the experience says.
    const int before = ControlData::varLevelGame;
    const int now = ControlData::convertExpToLevel();
    const bool levelUp = now > before;
    ControlData::varLevelGame = std::clamp(std::min(before, now), 1, kTopPlayerLevel);
    const int level = ControlData::varLevelGame;

    auto menu = eng::Menu::create();
    menu->setPosition(0.0f, 0.0f);
    layerEnd->add(std::move(menu));
    addPicture(layerEnd, "end/teg.png", {640, 384});
    auto bar = eng::ProgressBar::create("end/ege_l.png", eng::FillFrom::Left);
    bar->setPercentage(experiencePercent(level));
    bar->setPosition(700.0f, 472.0f);
    layerEnd->add(std::move(bar));
    addLabel(layerEnd, "Game Over", 32, {640, 616});
    addPicture(layerEnd, "end/icon_exp.png", {440, 508});

    char text[24];
    // The level the bar leads to; at the top level there is no next one.
    std::snprintf(text, sizeof text, "Lv.%d", std::min(level + 1, kTopPlayerLevel));
    eng::Label* levelLabel = addLabel(layerEnd, text, 32, {520, 492});
    levelLabel->setAnchorPoint({0, 0});
    levelLabel->setColor(screenlook::kInk);
    addLabel(layerEnd, "Exp Obtained", 24, {660, 556})->setColor(screenlook::kInk);
    addLabel(layerEnd, "Reward", 24, {640, 408})->setColor(screenlook::kInk);

    eng::Sprite* banner = addPicture(layerEnd, "end/text_max_level.png", {884, 492});
    banner->setAnchorPoint({1, 0});
    if (level >= kTopPlayerLevel) {
        banner->runAction(blinkForever());
    } else if (levelUp) {
        banner->setTexture("end/text_level_up.png");
        banner->runAction(blinkForever());
    } else {
        banner->setVisible(false);
    }

    addPicture(layerEnd, "end/ic03.png", {500, 320});
    if (newProgress || levelUp) {
        // The box mark also shows for a level up that opened nothing new.
        addPicture(layerEnd, "end/ic02.png", {780, 320});
        addLabel(layerEnd, "+1", 24, {780, 280});
    }
    std::snprintf(text, sizeof text, "+%d", varExpBattle);
    addLabel(layerEnd, text, 24, {440, 464});
    std::snprintf(text, sizeof text, "+%d", varMoneyBattle);
    addLabel(layerEnd, text, 24, {500, 280});

    btnDoubleReward = addPicture(layerEnd, "end/button_x2.png", {456, 192});
    btnDoubleReward->setTag(1);
    varMoneyBattle += kDoubleRewardBonus;
    std::snprintf(text, sizeof text, "%d", varMoneyBattle);
    addLabel(layerEnd, text, 24, {460, 192})->setColor(screenlook::kGreen);
    btnLevelSelect = addPicture(layerEnd, "end/bsl.png", {640, 192});
    btnLevelSelect->setTag(1);
    btnHub = addPicture(layerEnd, "end/bmm.png", {824, 192});
    btnHub->setTag(1);
}

void ScenePlay::touchEndPanel(eng::Vec2 point) {
    if (layerEnd == nullptr) return;
    if (btnLevelSelect->getBoundingBox().containsPoint(point)) {
        if (btnLevelSelect->getTag() < 1) return;
        btnLevelSelect->setTag(-1);
        SceneLoad::setTarget(ScreenId::LevelSelect);
        eng::Director::instance().replaceScene(SceneLoad::createScene());
        return;
    }
    if (btnHub->getBoundingBox().containsPoint(point)) {
        if (btnHub->getTag() < 1) return;
        btnHub->setTag(-1);
        SceneLoad::setTarget(ScreenId::Hub);
        eng::Director::instance().replaceScene(SceneLoad::createScene());
        return;
    }
    if (btnDoubleReward->getBoundingBox().containsPoint(point)) {
        if (btnDoubleReward->getTag() < 1) return;
        ControlAudio::runSoundButton();
        TradeHelper::showIntertitial();
    }
}

void ScenePlay::initWinBefore() {
    isWinBefore = false;
    timeWinBefore = 0.0f;
}

void ScenePlay::updateWinBefore(float dt) {
    if (!isWinBefore) return;
    timeWinBefore += dt;
    if (timeWinBefore > kVictoryDelay) {
        isGameOver = true;
        initGameover(true);
    }
}

void ScenePlay::didGetRewardedAds(bool granted) {
    // Only a won battle has a reward to double, and it is doubled once: two touches may have
    // asked twice, but the second grant finds the button spent.
    if (!granted || layerEnd == nullptr || btnDoubleReward->getTag() < 1) return;
    btnDoubleReward->setTag(0);
    ControlData::Transaction change;
    ControlData::add(ControlData::varMoneyGame, varMoneyBattle);
    ControlData::add(ControlData::arrMisionCheck[kTaskMoney][0], varMoneyBattle);
    change.commit();
    char text[16];
    std::snprintf(text, sizeof text, "%d", ControlData::varMoneyGame);
    if (labelMoney) labelMoney->setString(text);
    btnDoubleReward->setColor(eng::colors::kGray);
}
