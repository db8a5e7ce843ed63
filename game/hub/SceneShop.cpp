#include "game/hub/SceneShop.h"

#include "engine/core/Director.h"
#include "engine/nodes/Sprite.h"
#include "game/shell/SceneLoad.h"

std::unique_ptr<eng::Scene> SceneShop::createScene() {
    auto scene = std::make_unique<eng::Scene>();
    auto layer = std::make_unique<SceneShop>();
    if (layer->init()) scene->addChild(std::move(layer));
    return scene;
}

bool SceneShop::init() {
    if (!Layer::init()) return false;
    scheduleOnce(
        [this](float) {
            initStart();
            auto keys = std::make_shared<eng::KeyListener>();
            keys->onReleased = [this](eng::KeyCode key) { onKeyReleased(key); };
            addKeyListener(std::move(keys));
        },
        0.1f, "initStart");
    return true;
}

void SceneShop::initStart() {
    SceneLoad::setClearImg(5, 0);
    auto bg = eng::Sprite::create("menu/aa.jpg");
    bg->setPosition(640, 384);
    bg->setScale(2.0f);
    addChild(std::move(bg));
    auto dim = std::make_unique<eng::ColorLayer>(eng::Color4B{0, 0, 0, 160});
    dim->setPosition(0, 0);
    addChild(std::move(dim));
    auto panel = eng::Sprite::create("shop/tab_shop.png");
    panel->setPosition(640, 444);
    panel->setScale(2.0f);
    addChild(std::move(panel));
}

void SceneShop::onKeyReleased(eng::KeyCode) { eng::Director::instance().popScene(); }

void SceneShop::didPurchaseItem() {
    // Filled in by the shop screen: credit the selected pack, then save the profile.
}
