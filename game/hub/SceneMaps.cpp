// The hub's set-up, its 0.1 s tick, touches and keys, the navigation buttons and the robot.

#include "game/hub/SceneMaps.h"

#include <cstdio>
#include <string_view>

#include "engine/core/Director.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Sprite.h"
#include "engine/services/Services.h"
#include "engine/skeleton/SkeletonNode.h"
#include "game/data/ControlData.h"
#include "game/hub/SettingsPanel.h"
#include "game/screens/ScreenFactory.h"
#include "game/shell/ControlAudio.h"
#include "game/shell/SceneLoad.h"
#include "game/shell/TradeHelper.h"

namespace {

constexpr float kTickInterval = 0.1f;
constexpr float kHandIdleSeconds = 5.0f;
constexpr uint8_t kPressedOpacity = 100;
constexpr eng::Vec2 kRobotPos{632, 284};
constexpr eng::Vec2 kGunPos{632, 512};

// A figure from the preloaded data, posed before its first frame so that it never shows a
// frame in the bare setup pose of another skin.
std::unique_ptr<eng::SkeletonNode> makeFigure(const char* key, std::string_view skin, const char* animation) {
    auto figure = eng::SkeletonNode::create(ControlData::cachedSkeleton(key));
    figure->setSkin(skin);
    figure->setToSetupPose();
    figure->update(0.0f);
    figure->setAnimation(0, animation, true);
    return figure;
}

}  // namespace

std::unique_ptr<eng::Scene> SceneMaps::createScene() { return eng::createSceneWith<SceneMaps>(); }

bool SceneMaps::init() {
    if (!Layer::init()) return false;
    // The timers of this screen are coarse; ten ticks a second is plenty.
    buildAfter(kTickInterval, "init", kTickInterval, [this] { initStart(); });
    return true;
}

void SceneMaps::initStart() {
    SceneLoad::setClearImg(0, 0);
    timeBonusStart_ = eng::Services::store().getDouble("zh", 0.0);

    auto bg = eng::Sprite::create("menu/aa.jpg");
    bg->setPosition(640, 384);
    bg->setScale(2.0f);
    addChild(std::move(bg));

    initBoxes();
    initButtons();
    initRobot();

    skeHand_ = add(makeFigure("29", "default", "tutorial"), 1);
    skeHand_->setPosition(1100, 708);
    skeHand_->setVisible(false);
    timeIdle_ = 0.0f;
    isShowTutorial_ = false;

    ControlData::loadTimeMission();
    initLoaddingBar();
    initFonts();
    initLayerBonus();
    initCheckMission();
    initSaveNotice();
    showRate();
    ControlAudio::runMusicMenu();
    isBuilt_ = true;
}

void SceneMaps::initButtons() {
    auto menu = eng::Menu::create();
    menu->setPosition(0, 0);
    struct Entry {
        const char* file;
        eng::Vec2 pos;
        void (SceneMaps::*press)(eng::MenuItem*);
    };
    const Entry entries[] = {
        {"menu/button_craft.png", {60, 500}, &SceneMaps::buttonCraft},
        {"menu/button_equip.png", {60, 268}, &SceneMaps::buttonEquip},
        {"menu/button_quest.png", {1220, 500}, &SceneMaps::buttonQuest},
        {"menu/button_shop.png", {1220, 268}, &SceneMaps::buttonShop},
        {"menu/battle.png", {1140, 720}, &SceneMaps::buttonBattle},
        {"menu/button_quit.png", {1160, 60}, &SceneMaps::buttonQuit},
        {"img/button_setting.png", {966, 722}, &SceneMaps::buttonSettings},
    };
    for (const Entry& e : entries) {
        auto press = e.press;
        auto item = eng::MenuItem::createFaded(e.file, kPressedOpacity,
                                               [this, press](eng::MenuItem* sender) { (this->*press)(sender); });
        item->setPosition(e.pos);
        menu->addItem(std::move(item));
    }
    addChild(std::move(menu));
}

void SceneMaps::initRobot() {
    auto aura = makeFigure("30", "default", "idle");
    aura->setScale(1.4f);
    aura->setPosition(kRobotPos);
    addChild(std::move(aura), 3);

    char skin[24];
    std::snprintf(skin, sizeof skin, "character_0%d", ControlData::getBodyInUse() + 1);
    auto body = makeFigure("0", skin, "idle");
    body->setScale(2.0f);
    body->setPosition(kRobotPos);
    skeBody_ = add(std::move(body), 1);

    const int gun = ControlData::getGunInUse();
    std::snprintf(skin, sizeof skin, gun >= 10 ? "gun_%d" : "gun_0%d", gun);
    auto gunFigure = makeFigure("1", skin, "idle");
    gunFigure->setScale(2.0f);
    gunFigure->setPosition(kGunPos);
    skeGun_ = add(std::move(gunFigure), 2);
}

void SceneMaps::update(float dt) {
    updateBonusBox(dt);
    updateSaveNotice();
    if (!isShowTutorial_) {
        timeIdle_ += dt;
        if (timeIdle_ > kHandIdleSeconds) {
            if (skeHand_) skeHand_->setVisible(true);
            isShowTutorial_ = true;
        }
    }
}

bool SceneMaps::onTouchBegan(const eng::Touch& touch) {
    if (isRateOpen_ || !isBuilt_ || (layerBonus_ && layerBonus_->isVisible())) return false;
    const eng::Vec2 p = convertToNodeSpace(touch.getLocation());
    // The crate sits above the screen when it is empty; the count is checked as well so that no
    // touch can ever open a box the player does not have.
    if (ControlData::varBox >= 1 && crate_->getBoundingBox().containsPoint(p)) {
        ControlAudio::runSoundButton();
        // The box spent and what it held are saved together (showLayerBonus commits).
        ControlData::Transaction change;
        const int before = ControlData::varBox;
        ControlData::varBox = before - 1;
        crate_->setPosition(460, before >= 2 ? 672.0f : 840.0f);
        showLayerBonus();
    } else if (isBonusDue() && bonusBox_->getBoundingBox().containsPoint(p)) {
        // Only a box on show answers: hidden above the screen it is still there to be touched.
        ControlAudio::runSoundButton();
        // Nothing is granted here: the reward waits for the host's answer (didGetRewardedAds).
        TradeHelper::showIntertitial();
    }
    return false;
}

void SceneMaps::onTouchMoved(const eng::Touch&) {}

void SceneMaps::onTouchEnded(const eng::Touch&) {}

void SceneMaps::onKeyReleased(eng::KeyCode key) {
    if (key == eng::KeyCode::Back) saveAndEnd();
}

void SceneMaps::onEnter() {
    Layer::onEnter();
    // Only a resume after a pushed screen lands here with the screen built; the shop may have
    // credited currencies or boxes while the hub waited beneath it.
    if (!isBuilt_) return;
    loadCurrencies();
    loadExp();
    if (!layerBonus_->isVisible()) placeCrate();
}

void SceneMaps::saveAndEnd() {
    ControlData::saveDataPlay();
    eng::Director::instance().end();
}

// The craft, equipment and daily-task screens read the profile from memory, so leaving for them
// saves nothing.
void SceneMaps::buttonCraft(eng::MenuItem*) {
    if (isRateOpen_) return;
    eng::Director::instance().replaceScene(createScreen(ScreenId::Craft));
}

void SceneMaps::buttonSettings(eng::MenuItem*) {
    if (isRateOpen_) return;
    SettingsPanel::show();
}

void SceneMaps::buttonEquip(eng::MenuItem*) {
    if (isRateOpen_) return;
    eng::Director::instance().replaceScene(createScreen(ScreenId::Equip));
}

void SceneMaps::buttonQuest(eng::MenuItem*) {
    if (isRateOpen_) return;
    eng::Director::instance().replaceScene(createScreen(ScreenId::Quest));
}

void SceneMaps::buttonShop(eng::MenuItem*) {
    if (isRateOpen_) return;
    // Pushed, not replaced: the hub waits beneath the shop and resumes when it pops.
    eng::Director::instance().pushScene(createScreen(ScreenId::Shop));
}

void SceneMaps::buttonBattle(eng::MenuItem*) {
    if (isRateOpen_) return;
    ControlData::saveDataPlay();
    eng::Director::instance().replaceScene(createScreen(ScreenId::LevelSelect));
}

void SceneMaps::buttonQuit(eng::MenuItem*) {
    if (isRateOpen_) return;
    // Saved like the back key: ending without it would drop every currency and experience point
    // earned since the last save point.
    saveAndEnd();
}
