#include "game/hub/SceneLevel.h"

#include "engine/nodes/Sprite.h"

std::unique_ptr<eng::Scene> SceneLevel::createScene() {
    auto scene = std::make_unique<eng::Scene>();
    auto layer = std::make_unique<SceneLevel>();
    if (layer->init()) scene->addChild(std::move(layer));
    return scene;
}

bool SceneLevel::init() {
    if (!Layer::init()) return false;
    scheduleOnce([this](float) { initStart(); }, 0.1f, "initStart");
    return true;
}

void SceneLevel::initStart() {
    auto bg = eng::Sprite::create("world/bgw.jpg");
    bg->setPosition(640, 384);
    bg->setScale(2.0f);
    addChild(std::move(bg));
}
