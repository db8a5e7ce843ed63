/*
 * Stacks the frame on the caller's screen from back to front and hands every node over to it, so
 * no pointer comes back and a caller cannot move a piece afterwards.
 */
#include "game/hub/HubPanel.h"

#include <memory>

#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "game/data/ScreenLook.h"

void addHubPanel(eng::Layer& screen, const char* title, HubPanelPlace place, eng::MenuCallback onClose) {
    auto bg = eng::Sprite::create("menu/aa.jpg");
    bg->setPosition(640, 384);
    bg->setScale(2.0f);
    screen.addChild(std::move(bg));
    auto dim = std::make_unique<eng::ColorLayer>(eng::Color4B{0, 0, 0, 160});
    dim->setPosition(0, 0);
    screen.addChild(std::move(dim));
    auto panel = eng::Sprite::create("shop/tab_shop.png");
    panel->setPosition(640, place.panelY);
    panel->setScale(2.0f);
    screen.addChild(std::move(panel));

    auto label = eng::Label::create(title, screenlook::kFont, 48);
    label->setPosition(640, place.titleY);
    // At 4 the title stays above siblings with a lower order, even ones the screen adds after this
    // call.
    screen.addChild(std::move(label), 4);

    auto menu = eng::Menu::create();
    menu->setPosition(0, 0);
    auto close = eng::MenuItem::createFaded("img/button_cancel.png", 0, std::move(onClose));
    close->setPosition(1168, place.closeY);
    menu->addItem(std::move(close));
    screen.addChild(std::move(menu));
}
