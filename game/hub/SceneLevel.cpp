/*
 * Builds two views in one layer, the world map and a level grid, and switches between them by
 * visibility instead of rebuilding them. A touch on the map picks a world, whose number goes into
 * ControlData and whose progress refills the grid; a touch on the grid stores the level and leaves
 * for the loading scene with the battle as its target. The visibility of layerWorld decides how
 * touches, the close button and the pointing hand behave, so the two holders must change together.
 * The stored node pointers stay null until initStart has run, 0.1 s after init.
 */
#include "game/hub/SceneLevel.h"

#include <cstdio>
#include <memory>

#include "engine/core/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"
#include "game/data/ControlData.h"
#include "game/data/ScreenLook.h"
#include "game/screens/ScreenFactory.h"
#include "game/shell/SceneLoad.h"

const char* const SceneLevel::arrWorldName[kWorlds] = {
    "Eden City",  "Infected Beach", "Ancient Dungeon", "Frost Land", "Zombie Hive",
    "Laboratory", "Inferno",        "Alien District",  "Chaos Area",
};

const eng::Vec2 SceneLevel::arrWorldPos[kWorlds] = {
    {108, 548}, {284, 456}, {304, 268}, {480, 176}, {604, 332}, {832, 188}, {828, 428}, {980, 584}, {1064, 372},
};

// Each number goes through makeFigure to the skeleton cache, so its data has to be loaded before
// this screen is built.
const int SceneLevel::arrIndexBoss[kWorlds] = {9, 8, 11, 13, 12, 14, 15, 17, 18};

const char* const SceneLevel::arrTextImg[kLevels][3] = {
    {"world/ii00.png", "world/ii01.png", "world/ii02.png"},
    {"world/ii00.png", "world/ii01.png", "world/ii02.png"},
    {"world/ii00.png", "world/ii01.png", "world/ii02.png"},
    {"world/ii00.png", "world/ii01.png", "world/ii02.png"},
    {"world/ii00.png", "world/ii01.png", "world/ii02.png"},
    {"world/ii00.png", "world/ii01.png", "world/ii02.png"},
    {"world/ii10.png", "world/ii11.png", "world/ii12.png"},  // the seventh level holds a boss
    {"world/ii00.png", "world/ii01.png", "world/ii02.png"},
    {"world/ii00.png", "world/ii01.png", "world/ii02.png"},
    {"world/ii00.png", "world/ii01.png", "world/ii02.png"},
    {"world/ii00.png", "world/ii01.png", "world/ii02.png"},
    {"world/ii00.png", "world/ii01.png", "world/ii02.png"},
    {"world/ii00.png", "world/ii01.png", "world/ii02.png"},
    {"world/ii00.png", "world/ii01.png", "world/ii02.png"},
    {"world/ii10.png", "world/ii11.png", "world/ii12.png"},  // and so does the last
};

namespace {

constexpr float kTickInterval = 0.06f;
constexpr int kRowEffectUi = 27;
constexpr int kRowTutorialHand = 29;
// These three are the column numbers of arrTextImg, so their values must follow the order of the
// pictures in each row.
constexpr int kPassed = 0;
constexpr int kCurrent = 1;
constexpr int kLocked = 2;
/// How far above a world's icon the hand's fingertip rests.
constexpr float kHandAbove = 24.0f;
constexpr eng::Vec2 kHandOnTile{36.0f, -40.0f};

/// A figure from the preloaded data of a skeleton row, posed and playing a looping animation.
std::unique_ptr<eng::SkeletonNode> makeFigure(int row, const char* animation) {
    auto figure = eng::SkeletonNode::create(ControlData::cachedSkeletonRow(row));
    figure->setSkin("default");
    figure->setToSetupPose();
    figure->setAnimation(0, animation, true);
    figure->update(0.0f);
    return figure;
}

/// An invisible 2 x 2 holder at the origin. Its children keep their own opacity.
std::unique_ptr<eng::ColorLayer> makeHolder() {
    auto holder = std::make_unique<eng::ColorLayer>(eng::Color4B{0, 0, 0, 0}, eng::Size{2, 2});
    holder->setPosition(0, 0);
    holder->setCascadeOpacityEnabled(false);
    return holder;
}

// Slots count from 0, so these are the seventh and the fifteenth level. They must match the rows
// of arrTextImg that use the other picture set, or marker and tile would disagree.
bool isBossSlot(int slot) { return slot == 6 || slot == 14; }

}  // namespace

std::unique_ptr<eng::Scene> SceneLevel::createScene() { return eng::createSceneWith<SceneLevel>(); }

bool SceneLevel::init() {
    if (!Layer::init()) return false;
    buildAfter(0.1f, "initStart", kTickInterval, [this] { initStart(); });
    return true;
}

void SceneLevel::initStart() {
    SceneLoad::setClearImg(6, 0);

    auto bg = eng::Sprite::create("world/bgw.jpg");
    bg->setPosition(640, 384);
    bg->setScale(2.0f);
    addChild(std::move(bg));

    auto menu = eng::Menu::create();
    menu->setPosition(0, 0);
    auto close =
        eng::MenuItem::createFaded("craft/button_back.png", 0, [this](eng::MenuItem* sender) { buttonClose(sender); });
    close->setPosition(1160, 60);
    menu->addItem(std::move(close));
    addChild(std::move(menu));

    auto hand = makeFigure(kRowTutorialHand, "tutorial");
    hand->setPosition(1100, 708);
    hand->setVisible(false);
    // The hand is a child of the screen and not of a holder, so it survives the switch between
    // views, and its order of 25 puts it over both.
    skeleTutorialHand = add(std::move(hand), 25);
    isHandShown = false;
    timeIdle = 0.0f;

    initWorldMaps();
    initWorldLevel();

    // Entering this screen is a save point; it also covers the return from a battle.
    ControlData::saveDataPlay();
}

void SceneLevel::initWorldMaps() {
    // A damaged "zzx" reads as a world that exists, so the map never looks past its nine worlds.
    varCurrentWorld = ControlData::getWorldOpened();
    layerWorld = add(makeHolder());

    auto zone = makeFigure(kRowEffectUi, "effect_recent_zone");
    eng::SkeletonNode* zoneEffect = layerWorld->add(std::move(zone));

    for (int k = 0; k < kWorlds; ++k) {
        // With world 3 as the newest open one, worlds 0 to 2 get the first picture, world 3 the
        // second and worlds 4 to 8 the third.
        const char* file = k < varCurrentWorld    ? "world/w_ic.png"
                           : k == varCurrentWorld ? "world/w_ir.png"
                                                  : "world/w_il.png";
        auto icon = eng::Sprite::create(file);
        if (k == varCurrentWorld) zoneEffect->setPosition(arrWorldPos[k]);

        auto boss = makeFigure(arrIndexBoss[k], "move");
        boss->setPosition(arrWorldPos[k]);
        boss->setScale(k == kWorlds - 1 ? 0.4f : 0.5f);
        // Order 1 draws the figure over the world's icon, although the icon joins the holder
        // later.
        layerWorld->add(std::move(boss), 1);

        icon->setPosition(arrWorldPos[k]);
        arrImgWorld[k] = layerWorld->add(std::move(icon));

        auto name = eng::Label::create(arrWorldName[k], screenlook::kFont, 28);
        name->setPosition(arrWorldPos[k].x, arrWorldPos[k].y - 50);
        name->setOutline({20, 26, 34}, 2);  // readable over every part of the map
        layerWorld->add(std::move(name));
    }
}

// World 0 only gives the grid something to start with: showWorldLevel sets the title, progress and
// icons again before the grid is first seen.
void SceneLevel::initWorldLevel() {
    varActiveLevel = ControlData::getWorldBossActiveLevel(0);
    layerLevel = add(makeHolder());

    auto marker = makeFigure(kRowEffectUi, "effect_recent_boss_level");
    marker->setScale(1.0f);
    skeleLevelMarker = layerLevel->add(std::move(marker), 2);

    auto tab = eng::Sprite::create("world/tab_zone_name.png");
    tab->setPosition(640, 740);
    layerLevel->add(std::move(tab));
    auto zoneName = eng::Label::create(arrWorldName[0], screenlook::kFont, 36);
    zoneName->setPosition(640, 740);
    labelZoneName = layerLevel->add(std::move(zoneName));

    char text[8];
    for (int i = 0; i < kLevels; ++i) {
        auto icon = std::make_unique<eng::Sprite>();
        icon->setPosition(levelSlotPosition(i));
        arrImgLevel[i] = layerLevel->add(std::move(icon));

        // Slots 0 to 8 read "01" to "09" and slots 9 to 14 read "10" to "15".
        std::snprintf(text, sizeof text, i <= 8 ? "0%d" : "%d", i + 1);
        auto number = eng::Label::create(text, screenlook::kFont, 48);
        number->setPosition(levelSlotPosition(i));
        number->setOutline({20, 26, 34}, 2);
        layerLevel->add(std::move(number));
    }
    loadLevelIcons();
    layerLevel->setVisible(false);
}

// Expects a world from 0 to 8, as it indexes the name table unchecked. The world and its active
// level must be stored before loadLevelIcons, which reads both. The hand is left as it is, so the
// caller resets it.
void SceneLevel::showWorldLevel(int world) {
    layerLevel->setVisible(true);
    layerWorld->setVisible(false);
    ControlData::varWorldInBoss = world;
    varActiveLevel = ControlData::getWorldBossActiveLevel(world);
    labelZoneName->setString(arrWorldName[world]);
    loadLevelIcons();
}

void SceneLevel::loadLevelIcons() {
    // A world before the newest open one, at its last level, has been played to its end: that
    // level is passed too, and nothing is marked as the level to play next.
    const bool finished =
        ControlData::varWorldInBoss < ControlData::getWorldOpened() && varActiveLevel == kLevels - 1;
    // With active level 4, slots 0 to 3 are passed, 4 is current and 5 to 14 are locked. In a
    // finished world all fifteen are passed, while the newest open world at level 14 still shows
    // its last slot as current.
    for (int i = 0; i < kLevels; ++i) {
        const int state = finished || i < varActiveLevel ? kPassed : i == varActiveLevel ? kCurrent : kLocked;
        arrImgLevel[i]->setTexture(arrTextImg[i][state]);
    }
    skeleLevelMarker->setVisible(!finished);
    skeleLevelMarker->setPosition(levelSlotPosition(varActiveLevel));
    // The animation is chosen anew on each call, because one marker serves ordinary and boss slots
    // alike.
    skeleLevelMarker->setAnimation(0, isBossSlot(varActiveLevel) ? "effect_recent_boss_level" : "effect_recent_level",
                                   true);
}

void SceneLevel::hiddenWorldLevel() {
    layerLevel->setVisible(false);
    layerWorld->setVisible(true);
    setAniTouchHidden();
}

void SceneLevel::buttonClose(eng::MenuItem*) {
    if (isWorldView()) {
        eng::Director::instance().replaceScene(createScreen(ScreenId::Hub));
    } else {
        hiddenWorldLevel();
    }
}

void SceneLevel::setAniTouchHidden() {
    skeleTutorialHand->setVisible(false);
    isHandShown = false;
    timeIdle = 0.0f;
}

void SceneLevel::update(float dt) { updateAniTouch(dt); }

void SceneLevel::updateAniTouch(float dt) {
    // Once shown, the hand stays put and the clock rests until setAniTouchHidden clears the flag.
    // At 0.06 s a tick, the wait passes 5 s on the 84th tick, at 5.04 s.
    if (isHandShown) return;
    timeIdle += dt;
    if (timeIdle <= kHandDelay) return;
    timeIdle = 0.0f;
    isHandShown = true;
    skeleTutorialHand->setVisible(true);
    if (isWorldView()) {
        // On the map the hand points down at the world from above: from below it would cover
        // the world's name.
        skeleTutorialHand->setScaleY(-1.0f);
        skeleTutorialHand->setPosition(arrWorldPos[varCurrentWorld].x, arrWorldPos[varCurrentWorld].y + kHandAbove);
    } else {
        // On a level it points at the tile's lower corner, clear of the number.
        skeleTutorialHand->setScaleY(1.0f);
        // For slot 0 this gives (240, 580) + (36, -40) = (276, 540). In a finished world the hand
        // points at the last slot.
        skeleTutorialHand->setPosition(levelSlotPosition(varActiveLevel) + kHandOnTile);
    }
}

// The first hit ends the search, so where boxes overlap the lower number wins. Returning right
// after showWorldLevel also keeps the same touch from starting a level in the grid that has just
// appeared.
bool SceneLevel::onTouchBegan(const eng::Touch& touch) {
    const eng::Vec2 p = touch.getLocation();
    if (isWorldView()) {
        // Worlds past the newest open one are never tested.
        for (int k = 0; k <= varCurrentWorld; ++k) {
            if (!arrImgWorld[k]->getBoundingBox().containsPoint(p)) continue;
            showWorldLevel(k);
            setAniTouchHidden();
            return false;
        }
        return false;
    }
    // Passed levels are tested along with the active one, so they can be played again; locked ones
    // are not.
    for (int i = 0; i <= varActiveLevel; ++i) {
        if (!arrImgLevel[i]->getBoundingBox().containsPoint(p)) continue;
        // The world was already stored by showWorldLevel, so only the level is missing here.
        ControlData::varWorldInBossLevel = i;
        SceneLoad::setTarget(ScreenId::Battle);
        eng::Director::instance().replaceScene(SceneLoad::createScene());
        return false;
    }
    return false;
}

void SceneLevel::onTouchMoved(const eng::Touch&) {}

void SceneLevel::onTouchEnded(const eng::Touch&) {}

void SceneLevel::onKeyReleased(eng::KeyCode) {}

// Slot 7 is column 2 of row 1: x = 240 + 2 * 200 = 640 and y = 580 - 190 = 390. Icons, numbers,
// marker and hand all take their place from here, so they move together.
eng::Vec2 SceneLevel::levelSlotPosition(int slot) {
    return {240.0f + 200.0f * static_cast<float>(slot % 5), 580.0f - 190.0f * static_cast<float>(slot / 5)};
}

// Before the holder exists the map counts as the view that is up, since it is the first one shown.
bool SceneLevel::isWorldView() const { return layerWorld == nullptr || layerWorld->isVisible(); }
