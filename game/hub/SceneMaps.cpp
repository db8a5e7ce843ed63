#include "game/hub/SceneMaps.h"

#include "engine/nodes/Sprite.h"

std::unique_ptr<eng::Scene> SceneMaps::createScene() {
    auto scene = std::make_unique<eng::Scene>();
    auto layer = std::make_unique<SceneMaps>();
    if (layer->init()) scene->addChild(std::move(layer));
    return scene;
}

bool SceneMaps::init() {
    if (!Layer::init()) return false;
    scheduleOnce([this](float) { initStart(); }, 0.1f, "initStart");
    return true;
}

void SceneMaps::initStart() {
    auto bg = eng::Sprite::create("menu/aa.jpg");
    bg->setPosition(640, 384);
    bg->setScale(2.0f);
    addChild(std::move(bg));
}
