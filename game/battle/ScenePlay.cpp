#include "game/battle/ScenePlay.h"

#include "engine/nodes/Sprite.h"

std::unique_ptr<eng::Scene> ScenePlay::createScene() {
    auto scene = std::make_unique<eng::Scene>();
    auto layer = std::make_unique<ScenePlay>();
    if (layer->init()) scene->addChild(std::move(layer));
    return scene;
}

bool ScenePlay::init() {
    if (!Layer::init()) return false;
    scheduleOnce([this](float) { initStart(); }, 0.1f, "initStart");
    return true;
}

void ScenePlay::initStart() {
    auto bg = eng::Sprite::create("img/bg_00.jpg");
    bg->setPosition(640, 384);
    bg->setScale(2.0f);
    addChild(std::move(bg));
}
