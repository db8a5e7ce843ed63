// Keyboard and mouse play, and the battle speed. Every key does what a touch on the matching
// button does, through the same code, so the rules stay those of the touch screen: Escape or P
// opens and closes the pause panel; Space or the right button raises the shield; E or the middle
// button starts the bullet rain; 1, 2 and Tab switch guns; F switches the speed.

#include "engine/core/Director.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Application.h"
#include "engine/services/Settings.h"
#include "engine/skeleton/SkeletonNode.h"
#include "game/battle/ScenePlay.h"

namespace {

constexpr eng::Vec2 kSpeedButtonPos{1240.0f, 636.0f};
constexpr uint8_t kPressedOpacity = 100;

const char* speedPicture(int speed) { return speed == 2 ? "img/button_speed_2.png" : "img/button_speed_1.png"; }

}  // namespace

void ScenePlay::onKeyReleased(eng::KeyCode key) {
    if (key == eng::KeyCode::Back) showSettingGame();
}

void ScenePlay::onKeyPressed(eng::KeyCode key) {
    using K = eng::KeyCode;
    if (!robot) return;
    switch (key) {
        case K::P:
            showSettingGame();
            return;
        case K::F:
            buttonSpeed();
            return;
        default:
            break;
    }
    // What follows stands for touches on the battle's buttons, which the end panel and the pause
    // panel keep from the battle.
    if (isGameOver || isPaused()) return;
    switch (key) {
        case K::Space:
        case K::PointerSecondary:
            pressSkill(progressShield);
            break;
        case K::E:
        case K::PointerMiddle:
            pressSkill(progressRain);
            break;
        case K::Tab:
            switchGun();
            break;
        case K::Num1:
            if (skeleGunMarker && skeleGunMarker->getTag() != 0) switchGun();
            break;
        case K::Num2:
            if (skeleGunMarker && skeleGunMarker->getTag() != 1) switchGun();
            break;
        default:
            break;
    }
}

void ScenePlay::onFocusLost() {
    if (!isPaused()) showSettingGame();
}

void ScenePlay::onExit() {
    eng::Application::instance().setStepsPerFrame(1);
    eng::Application::instance().setHeldPointerRepeats(false);
    Layer::onExit();
}

void ScenePlay::pressSkill(const eng::ProgressBar* cover) {
    if (!cover) return;
    const eng::Rect box = cover->getBoundingBox();
    setTouchItemSupport({box.midX(), box.midY()});
}

void ScenePlay::initSpeedButton() {
    auto menu = eng::Menu::create();
    menu->setPosition(0.0f, 0.0f);
    auto item = eng::MenuItem::createFaded(speedPicture(1), kPressedOpacity, [this](eng::MenuItem*) { buttonSpeed(); });
    item->setPosition(kSpeedButtonPos);
    item->setName("speed");
    itemSpeed = menu->addItem(std::move(item));
    addChild(std::move(menu), 0);
    // A held mouse button keeps aiming, and so keeps firing, at the gun's own rate.
    eng::Application::instance().setHeldPointerRepeats(true);
    eng::Application::instance().setStepsPerFrame(eng::SettingsStore::current().battleSpeed == 2 ? 2 : 1);
    showSpeed();
}

int ScenePlay::battleSpeed() const { return eng::Application::instance().stepsPerFrame(); }

void ScenePlay::buttonSpeed() {
    const int speed = battleSpeed() == 2 ? 1 : 2;
    eng::Application::instance().setStepsPerFrame(speed);
    eng::SettingsStore::current().battleSpeed = speed;
    eng::SettingsStore::commit();
    showSpeed();
}

void ScenePlay::showSpeed() {
    if (!itemSpeed) return;
    const char* file = speedPicture(battleSpeed());
    itemSpeed->setNormalImage(eng::Sprite::create(file));
    auto pressed = eng::Sprite::create(file);
    pressed->setOpacity(kPressedOpacity);
    itemSpeed->setPressedImage(std::move(pressed));
}
