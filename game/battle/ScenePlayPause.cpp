// The pause and settings panel: a button in the top right corner slides a dimming panel down over
// the battle. While it shows, the frame loop stops after the screen shake and the battle takes no
// new touches; projectiles already in the air keep flying.

#include <memory>

#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Sprite.h"
#include "engine/services/Services.h"
#include "engine/services/Url.h"
#include "engine/skeleton/SkeletonNode.h"
#include "game/battle/ObjectRobot.h"
#include "game/battle/ObjectZombie.h"
#include "game/battle/ScenePlay.h"
#include "game/shell/ControlAudio.h"
#include "game/shell/SceneLoad.h"
#include "game/shell/TradeHelper.h"

namespace {

constexpr uint8_t kPressedOpacity = 100;
constexpr uint8_t kDimOpacity = 160;
constexpr float kSlideTime = 0.3f;
/// The hidden panel waits above the screen and slides down from there.
constexpr eng::Vec2 kPanelHidden{0.0f, 768.0f};
constexpr eng::Vec2 kPanelShown{0.0f, 0.0f};
constexpr eng::Vec2 kPauseButtonPos{1240.0f, 720.0f};
constexpr eng::Vec2 kKnobOn{760.0f, 548.0f};
constexpr eng::Vec2 kKnobOff{700.0f, 548.0f};

eng::Vec2 knobPosition() { return ControlAudio::isMusic ? kKnobOn : kKnobOff; }

/// The quit button: to the hub through the loading scene.
void quitToHub(ScenePlay& play) {
    play.hiddenSettingGame();
    SceneLoad::setTarget(ScreenId::Hub);
    eng::Director::instance().replaceScene(SceneLoad::createScene());
}

}  // namespace

void ScenePlay::initSettingGame() {
    auto pauseMenu = eng::Menu::create();
    pauseMenu->setPosition(0.0f, 0.0f);
    auto pause = eng::MenuItem::createFaded("img/button_setting.png", kPressedOpacity, [this](eng::MenuItem*) {
        ControlAudio::runSoundButton();
        buttonSetting();
    });
    pause->setPosition(kPauseButtonPos);
    pause->setName("pause");
    pauseMenu->addItem(std::move(pause));
    addChild(std::move(pauseMenu), 0);

    auto panel = std::make_unique<eng::ColorLayer>(eng::Color4B{0, 0, 0, kDimOpacity});
    panel->setName("pausePanel");
    // The panel's pictures keep their own opacity rather than taking on the dimming's.
    panel->setCascadeOpacityEnabled(false);
    // The paused battle under it is drawn from a kept picture.
    panel->setFreezesWhatIsBelow(true);
    auto tab = eng::Sprite::create("img/tab_setting.png");
    tab->setPosition(640.0f, 384.0f);
    panel->addChild(std::move(tab));

    auto menu = eng::Menu::create();
    menu->setPosition(0.0f, 0.0f);
    struct Entry {
        const char* file;
        eng::Vec2 pos;
        const char* name;
        void (*press)(ScenePlay&);
    };
    const Entry entries[] = {
        {"img/button_replay.png", {640.0f, 464.0f}, "replay", [](ScenePlay& p) { p.buttonReplay(); }},
        {"img/button_rate.png", {640.0f, 374.0f}, "rate", [](ScenePlay& p) { p.buttonRate(); }},
        {"img/button_more_game.png", {640.0f, 284.0f}, "moreGames", [](ScenePlay& p) { p.buttonMoreGame(); }},
        {"img/button_quit.png", {640.0f, 194.0f}, "quit", quitToHub},
        {"img/button_cancel.png", {880.0f, 640.0f}, "close", [](ScenePlay& p) { p.buttonExitPause(); }},
    };
    for (const Entry& e : entries) {
        auto press = e.press;
        auto item = eng::MenuItem::createFaded(e.file, kPressedOpacity, [this, press](eng::MenuItem*) {
            ControlAudio::runSoundButton();
            press(*this);
        });
        item->setPosition(e.pos);
        item->setName(e.name);
        menu->addItem(std::move(item));
    }
    // The knob looks the same pressed: its move is the answer.
    auto knob = eng::MenuItem::create("img/btnShow.png", "", [this](eng::MenuItem*) {
        buttonAudio();
        // After the switch: a click heard only when the sound is on.
        ControlAudio::runSoundButton();
    });
    knob->setPosition(knobPosition());
    knob->setName("music");
    itemSound = menu->addItem(std::move(knob));
    panel->addChild(std::move(menu));

    layerPause = add(std::move(panel), 40);
    // Built shown so that hiding it is the one path to the hidden state.
    layerPause->setVisible(true);
    hiddenSettingGame();
}

void ScenePlay::showSettingGame() {
    if (isGameOver || isDefeat || layerPause == nullptr) return;
    if (layerPause->isVisible()) {
        hiddenSettingGame();
        return;
    }
    layerPause->setVisible(true);
    layerPause->runAction(eng::actions::moveTo(kSlideTime, kPanelShown));
    freezeFigures(true);
}

void ScenePlay::buttonSetting() { showSettingGame(); }

void ScenePlay::hiddenSettingGame() {
    if (layerPause == nullptr || !layerPause->isVisible()) return;
    layerPause->stopAllActions();
    layerPause->setVisible(false);
    layerPause->setPosition(kPanelHidden);
    freezeFigures(false);
}

void ScenePlay::freezeFigures(bool frozen) {
    // The zombies and the robot stand still while paused; their figures animate on their own, so
    // they are stopped here. Bullets and projectiles keep flying and keep their animations.
    const float scale = frozen ? 0.0f : 1.0f;
    auto set = [scale](eng::SkeletonNode* figure) {
        if (figure) figure->setTimeScale(scale);
    };
    for (ObjectZombie* z : arrZombie) {
        if (!z) continue;
        set(z->getSkeleton());
        set(z->getHealEffect());
        set(z->getWarning());
    }
    if (robot) {
        set(robot->getBodySkeleton());
        set(robot->getGunSkeleton());
        set(robot->getBaseSkeleton());
    }
}

void ScenePlay::buttonExitPause() { hiddenSettingGame(); }

void ScenePlay::buttonReplay() {
    // A fresh battle of the same world and level; it uses up another unit of the support item.
    eng::Director::instance().replaceScene(ScenePlay::createScene());
}

void ScenePlay::buttonRate() {
    eng::openUrl(TradeHelper::storePageUrl());
}

void ScenePlay::buttonMoreGame() {
    eng::openUrl(TradeHelper::developerPageUrl());
}

void ScenePlay::buttonAudio() {
    ControlAudio::isMusic = !ControlAudio::isMusic;
    ControlAudio::stopBackGround();
    ControlAudio::runMusicPlay();
    eng::Services::store().setBool("za", ControlAudio::isMusic);
    if (itemSound) itemSound->setPosition(knobPosition());
}
