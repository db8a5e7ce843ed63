// The equipment screen's set-up, its touches and keys, and leaving for the hub.

#include "game/armoury/SceneEquip.h"

#include "engine/core/Director.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/ScrollView.h"
#include "engine/nodes/Sprite.h"
#include "game/armoury/SceneEquipLook.h"
#include "game/screens/ScreenFactory.h"
#include "game/shell/SceneLoad.h"

std::unique_ptr<eng::Scene> SceneEquip::createScene() { return eng::createSceneWith<SceneEquip>(); }

bool SceneEquip::init() {
    if (!Layer::init()) return false;
    buildAfter(0.1f, "init", -1.0f, [this] { initStart(); });
    return true;
}

void SceneEquip::initStart() {
    SceneLoad::setClearImg(4, 0);
    equiplook::addSprite(this, "menu/aa.jpg", {640, 384})->setScale(2.0f);
    equiplook::addSprite(this, "equip/tab_item.png", {1072, 384});
    equiplook::addSprite(this, "equip/tab_equip.png", {444, 408});

    auto* menu = add(eng::Menu::create());
    menu->setPosition(0, 0);
    auto* back = menu->addItem(
        eng::MenuItem::createFaded("craft/button_back.png", 100, [this](eng::MenuItem* item) { buttonBack(item); }));
    back->setPosition(1160, 60);

    // What the player has, under the skill prices it is read against.
    currencies_.build(*this, {150, 44}, 4);

    initGeneral();
    initItemSkill();
}

eng::Vec2 SceneEquip::getPositionItem(int cell) {
    return {64.0f + 124.0f * static_cast<float>(cell % 3), 662.0f - 124.0f * static_cast<float>(cell / 3)};
}

void SceneEquip::updateLocationScrollView(int cell) {
    // The scroll view keeps its inner area within -256 (top shown) and 0 (bottom shown) itself.
    grid_->setInnerPosition({0, 200.0f - getPositionItem(cell).y});
}

bool SceneEquip::onTouchBegan(const eng::Touch& touch) {
    const eng::Vec2 p = touch.getLocation();
    if (processTouchGeneral(p)) return false;
    if (skillButtons_[0]->getBoundingBox().containsPoint(p)) {
        buttonUpgradeSkill(0);
    } else if (skillButtons_[1]->getBoundingBox().containsPoint(p)) {
        buttonUpgradeSkill(1);
    }
    return false;
}

void SceneEquip::onKeyReleased(eng::KeyCode key) {
    if (key == eng::KeyCode::Back) leaveScene();
}

void SceneEquip::buttonBack(eng::MenuItem*) { leaveScene(); }

void SceneEquip::leaveScene() {
    // Every choice and skill level is already in the store; the money spent on skills waits for
    // the next save point. A key release and the back button in one frame must not leave twice.
    if (isLeaving_) return;
    isLeaving_ = true;
    eng::Director::instance().replaceScene(createScreen(ScreenId::Hub));
}
