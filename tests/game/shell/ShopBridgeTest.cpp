// The host bridge end to end with the real shop: a touched pack asks the host, and only a purchase
// that went through reaches the shop and credits the pack.

#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/nodes/Button.h"
#include "engine/nodes/ScrollView.h"
#include "engine/services/Services.h"
#include "game/data/ControlData.h"
#include "game/hub/SceneMaps.h"
#include "game/hub/SceneShop.h"
#include "game/shell/TradeHelper.h"
#include "game/shell/TradeHostOverlay.h"
#include "game/shell/TradeHostSandbox.h"
#include "tests/game/shell/HostTestKit.h"
#include "tests/support/TestEnv.h"

namespace {

constexpr eng::Vec2 kShopButton{1220, 268};
// The sandbox dialog's buttons.
constexpr eng::Vec2 kBuy{520, 292};
constexpr eng::Vec2 kCancel{760, 292};

class ShopBridgeTest : public testing::Test {
protected:
    void SetUp() override {
        hosttest::resetGame(now_);
        ControlData::varGoldGame = 20;
    }
    void TearDown() override { hosttest::tearDownGame(); }

    // The hub, then the shop pushed over it by the hub's shop button.
    SceneShop* openShop() {
        hub_ = hosttest::enterHub();
        EXPECT_NE(hub_, nullptr);
        hosttest::tap(kShopButton);
        qmtest::runFrames(6);
        auto* scene = eng::Director::instance().getRunningScene();
        auto* shop = dynamic_cast<SceneShop*>(scene->getChildren().front().get());
        EXPECT_TRUE(shop && shop->isBuilt());
        return shop;
    }
    // Scrolls pack i's row into view and touches it.
    static void touchPack(SceneShop& shop, int i) {
        shop.listItem->setInnerPosition({0, 270.0f - SceneShop::getLocation(i).y});
        auto* button = dynamic_cast<eng::Button*>(shop.listItem->getInner()->getChildByTag(i));
        ASSERT_NE(button, nullptr);
        hosttest::tap(button->getWorldPosition());
    }
    static int storedGold() { return eng::Services::store().getInt("zj", -1); }

    double now_ = 1.7e9;
    SceneMaps* hub_ = nullptr;
};

TEST_F(ShopBridgeTest, TheSandboxPurchaseCreditsOnlyWhenBought) {
    TradeHelper::setHost(TradeHost::create("sandbox"));
    SceneShop* shop = openShop();
    ASSERT_NE(shop, nullptr);

    touchPack(*shop, 5);
    ASSERT_NE(TradeHostOverlay::findOnRunningScene(TradeHostSandbox::kPurchaseName), nullptr);
    touchPack(*shop, 6);  // under the dialog: the shop does not hear it
    hosttest::tap(kCancel);
    EXPECT_EQ(ControlData::varGoldGame, 20);
    EXPECT_EQ(storedGold(), -1);

    touchPack(*shop, 5);
    eng::Director::instance().keyReleased(eng::KeyCode::Back);  // backs out of the purchase only
    qmtest::runFrames(1);
    EXPECT_EQ(ControlData::varGoldGame, 20);
    ASSERT_EQ(eng::Director::instance().getRunningScene()->getChildren().front().get(), shop);

    touchPack(*shop, 5);
    hosttest::tap(kBuy);
    EXPECT_EQ(ControlData::varGoldGame, 5020);
    EXPECT_EQ(storedGold(), 5020) << "a bought pack is saved at once";
}

TEST_F(ShopBridgeTest, ScriptedHostsCreditAsTheyAnswer) {
    struct Case {
        const char* host;
        int gold;
    };
    for (const Case& c : {Case{"grant", 820}, Case{"refuse", 20}, Case{"silent", 20}}) {
        SetUp();
        TradeHelper::setHost(TradeHost::create(c.host));
        SceneShop* shop = openShop();
        ASSERT_NE(shop, nullptr);
        touchPack(*shop, 4);
        EXPECT_EQ(ControlData::varGoldGame, 20) << c.host << ": nothing on the request";
        qmtest::runFrames(10);
        EXPECT_EQ(ControlData::varGoldGame, c.gold) << c.host;
        TearDown();
    }
}

}  // namespace
