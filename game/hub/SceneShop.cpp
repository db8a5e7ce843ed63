/*
 * Fills a scrolling grid with packs from two parallel tables and hands a touched pack to
 * TradeHelper to be bought. init() arms a short timer, and initStart() then builds the nodes. A
 * button's tag is its pack number, and that number ties together picture, amount, price, place in
 * the grid and currency. buttonItem() registers the static creditPack() and describePack() before
 * it sends the request, so neither callback carries a pointer to this layer. isClosed_ blocks both
 * new requests and a second exit once the shop is closing.
 */
#include "game/hub/SceneShop.h"

#include <cstdio>

#include "engine/core/Director.h"
#include "engine/nodes/Button.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/ScrollView.h"
#include "engine/nodes/Sprite.h"
#include "game/data/ControlData.h"
#include "game/data/ScreenLook.h"
#include "game/hub/HubPanel.h"
#include "game/screens/ScreenFactory.h"
#include "game/shell/SceneLoad.h"
#include "game/shell/TradeHelper.h"

// The order must match arrItemCost and currencyOf(): four money packs, then four gold, then four
// silver.
const char* const SceneShop::arrItemName[kPacks] = {
    "shop/im0.png", "shop/im1.png", "shop/im2.png", "shop/im3.png",  //
    "shop/ig0.png", "shop/ig1.png", "shop/ig2.png", "shop/ig3.png",  //
    "shop/is0.png", "shop/is1.png", "shop/is2.png", "shop/is3.png",
};

// Column 0 is the amount credited, column 1 the price. The amounts are whole numbers small enough
// for a float to hold exactly, so the cast to int in creditPack() loses nothing.
const float SceneShop::arrItemCost[kPacks][2] = {
    {3000, 0.99f}, {18000, 4.99f}, {61000, 14.99f}, {240000, 49.99f},  // money
    {800, 0.99f},  {5000, 4.99f},  {16000, 14.99f}, {52000, 49.99f},   // gold
    {2000, 0.99f}, {12000, 4.99f}, {37000, 14.99f}, {120000, 49.99f},  // silver
};

namespace {

constexpr float kTickInterval = 0.06f;

bool isPack(int pack) { return pack >= 0 && pack < SceneShop::kPacks; }

// Returns a reference, so that the caller changes the profile field itself. Silver is the default
// case, which gives every path a field to return.
int& currencyField(SceneShop::Currency currency) {
    switch (currency) {
        case SceneShop::Currency::Money:
            return ControlData::varMoneyGame;
        case SceneShop::Currency::Gold:
            return ControlData::varGoldGame;
        default:
            return ControlData::varSilverGame;
    }
}

}  // namespace

std::unique_ptr<eng::Scene> SceneShop::createScene() { return eng::createSceneWith<SceneShop>(); }

bool SceneShop::init() {
    if (!Layer::init()) return false;
    // Until this timer fires listItem is null and isBuilt() answers false.
    buildAfter(0.1f, "initStart", kTickInterval, [this] { initStart(); });
    return true;
}

void SceneShop::initStart() {
    SceneLoad::setClearImg(5, 0);

    addHubPanel(*this, "SHOP", {444, 712, 716}, [this](eng::MenuItem* sender) { buttonClose(sender); });

    // The content is 1200 high in a window of 540, which leaves 660 to scroll. The rows from
    // getLocation() are centred at heights 1000, 640 and 280.
    auto list = eng::ScrollView::create({1088, 540}, {1088, 1200});
    list->setPosition(96, 152);
    listItem = add(std::move(list));
    eng::Node* inner = listItem->getInner();

    char text[24];
    for (int i = 0; i < kPacks; ++i) {
        auto pack = eng::Button::create("shop/tis.png", "shop/tis.png", "shop/tis.png");
        // buttonItem() reads the pack number back from this tag.
        pack->setTag(i);
        pack->setPosition(getLocation(i));
        pack->setClickCallback([this](eng::Button* sender) { buttonItem(sender); });
        eng::Button* button = inner->add(std::move(pack), 0, i);

        auto picture = eng::Sprite::create(arrItemName[i]);
        picture->setPosition(129, 200);
        button->addChild(std::move(picture));
        auto plate = eng::Sprite::create("shop/tab_prize.png");
        plate->setPosition(129, 120);
        button->addChild(std::move(plate));
        auto buy = eng::Sprite::create("shop/button_buy.png");
        buy->setPosition(129, 40);
        button->addChild(std::move(buy));
        // The remainder is 3 for packs 3, 7 and 11, so the badge marks the last and dearest pack
        // of each currency.
        if (i % kPacksPerCurrency == kPacksPerCurrency - 1) {
            auto hot = eng::Sprite::create("shop/icon_hot.png");
            hot->setPosition(200, 272);
            button->addChild(std::move(hot));
        }

        // Printed without decimals: pack 0 reads "+3000". The label goes to the same point as the
        // plate above, and the price below goes to that of the buy picture.
        std::snprintf(text, sizeof text, "+%.0f", static_cast<double>(arrItemCost[i][0]));
        auto amount = eng::Label::create(text, screenlook::kFont, 32);
        amount->setColor(screenlook::kGreen);
        amount->setPosition(129, 120);
        button->addChild(std::move(amount));

        std::snprintf(text, sizeof text, "$%.2f", static_cast<double>(arrItemCost[i][1]));
        auto price = eng::Label::create(text, screenlook::kFont, 32);
        price->setPosition(129, 40);
        button->addChild(std::move(price));
    }

    // Only the first row of packs shows whole: chevrons say that the list scrolls.
    screenlook::addScrollHints(*this, *listItem, 5);
}

void SceneShop::buttonItem(eng::Button* sender) {
    if (!sender || isClosed_) return;
    varSelectedItem = sender->getTag();
    // A pack number the store does not sell is never sent, and nothing waits for it.
    if (!isPack(varSelectedItem)) return;
    // Both callbacks are in place before the request goes out, so an answer finds them however
    // soon it comes.
    TradeHelper::setPurchaseCredit(&SceneShop::creditPack);
    TradeHelper::setPackText(&SceneShop::describePack);
    TradeHelper::callBuyItem(varSelectedItem);
}

// The count is TradeHelper's own; varSelectedItem plays no part in the answer.
bool SceneShop::isPurchasePending() const { return TradeHelper::purchasesInFlight() > 0; }

// The pack comes in as an argument, not from varSelectedItem, so touching another pack in the
// meantime does not change what is credited.
void SceneShop::creditPack(int pack) {
    if (!isPack(pack)) return;
    // Paid for with real money: saved at once, never at a later save point.
    ControlData::Transaction change;
    // For pack 5 the currency is gold and the amount 5000, so varGoldGame is the field that grows.
    ControlData::add(currencyField(currencyOf(pack)), static_cast<int>(arrItemCost[pack][0]));
}

void SceneShop::describePack(int pack, char* out, int size) {
    if (!isPack(pack) || out == nullptr || size < 1) return;
    static const char* const kCurrencyName[3] = {"money", "gold", "silver"};
    // The names are indexed by the enum's value, so their order must follow Currency. Text too
    // long for the buffer is cut and still ends with a null: a size of 10 keeps 9 characters.
    std::snprintf(out, static_cast<size_t>(size), "+%.0f %s for $%.2f", static_cast<double>(arrItemCost[pack][0]),
                  kCurrencyName[static_cast<int>(currencyOf(pack))], static_cast<double>(arrItemCost[pack][1]));
}

// The pack is credited already (TradeHelper settles every answer); nothing on the shop shows a
// balance, and the hub beneath reads it when it resumes.
void SceneShop::didPurchaseItem() {}

// The sender is not read, which lets the back key call this with null. The flag is set before the
// scene changes, so a second call does nothing.
void SceneShop::buttonClose(eng::MenuItem*) {
    if (isClosed_) return;
    isClosed_ = true;
    auto& director = eng::Director::instance();
    // The count includes the shop itself, so two or more means there is a scene beneath to return
    // to.
    if (director.sceneCount() >= 2) {
        director.popScene();
    } else {
        // Nothing beneath to return to (the shop was opened on its own): go to the hub rather
        // than let the pop end the game.
        director.replaceScene(createScreen(ScreenId::Hub));
    }
}

// Keys other than Back are ignored.
void SceneShop::onKeyReleased(eng::KeyCode key) {
    if (key == eng::KeyCode::Back) buttonClose(nullptr);
}

// Column is the remainder and row the quotient of i by 4. Pack 5 is column 1, row 1, which gives x
// 136 + 272 = 408 and y 1000 - 360 = 640.
eng::Vec2 SceneShop::getLocation(int i) {
    return {136.0f + 272.0f * static_cast<float>(i % 4), 1000.0f - 360.0f * static_cast<float>(i / 4)};
}

// There is no range check here: a negative number would read as money and one past 11 as silver.
// creditPack() and describePack() therefore test the pack first.
SceneShop::Currency SceneShop::currencyOf(int pack) {
    return pack < kPacksPerCurrency       ? Currency::Money
           : pack < 2 * kPacksPerCurrency ? Currency::Gold
                                          : Currency::Silver;
}

void SceneShop::update(float) {}

bool SceneShop::onTouchBegan(const eng::Touch&) { return false; }

void SceneShop::onTouchMoved(const eng::Touch&) {}

void SceneShop::onTouchEnded(const eng::Touch&) {}
