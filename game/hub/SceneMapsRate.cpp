// The one-off prompt that asks the player to rate the game.
//
// "zq" counts hub entries up to 10, and the prompt comes at the entry that reads 10 (or 15, the
// second ask of the saved format). Asking stores the value plus one; accepting stores 20.
// Nothing raises 11, 16 or 20, so a player who has answered is never asked again.

#include "engine/core/Scene.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Sprite.h"
#include "engine/services/Services.h"
#include "engine/services/Url.h"
#include "game/hub/SceneMaps.h"
#include "game/shell/TradeHelper.h"

namespace {

constexpr int kFirstAsk = 10;
constexpr int kSecondAsk = 15;
constexpr int kRated = 20;
constexpr uint8_t kDimOpacity = 200;

}  // namespace

void SceneMaps::showRate() {
    auto& store = eng::Services::store();
    const int n = store.getInt("zq", 0);
    isRateOpen_ = false;
    if (n >= 0 && n < kFirstAsk) {
        // Counting entries is what brings the first ask; the prompt itself waits for entry 10.
        store.setInt("zq", n + 1);
        return;
    }
    if (n != kFirstAsk && n != kSecondAsk) return;

    isRateOpen_ = true;
    store.setInt("zq", n + 1);

    auto layer = std::make_unique<eng::ColorLayer>(eng::Color4B{0, 0, 0, kDimOpacity});
    layer->setCascadeOpacityEnabled(false);
    layer->setPosition(0, 0);

    auto popup = eng::Sprite::create("rate/popup_rate.png");
    popup->setPosition(640, 384);
    layer->addChild(std::move(popup));

    auto menu = eng::Menu::create();
    menu->setPosition(0, 0);
    auto accept = eng::MenuItem::createFaded("rate/rate_ok.png", 100, [this](eng::MenuItem* s) { buttonRateOk(s); });
    accept->setPosition(520, 172);
    menu->addItem(std::move(accept));
    auto decline = eng::MenuItem::createFaded("rate/rate_no.png", 100, [this](eng::MenuItem* s) { buttonRateNo(s); });
    decline->setPosition(760, 172);
    menu->addItem(std::move(decline));
    layer->addChild(std::move(menu), 3);

    layerRate_ = add(std::move(layer), 30);
}

void SceneMaps::buttonRateOk(eng::MenuItem*) {
    // The browser's answer is not waited for; the player has said yes either way.
    eng::openUrl(TradeHelper::storePageUrl());
    hiddenRate();
    eng::Services::store().setInt("zq", kRated);
}

void SceneMaps::buttonRateNo(eng::MenuItem*) { hiddenRate(); }

void SceneMaps::hiddenRate() {
    isRateOpen_ = false;
    if (layerRate_) layerRate_->removeFromParent();
    layerRate_ = nullptr;
}
