// The host bridge end to end with the real hub: its bonus box asks for an advertisement, each host
// answers (or not) on the main loop, and the answer reaches the hub only while the hub runs.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Director.h"
#include "engine/nodes/MenuItem.h"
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

constexpr double kStart = 1.7e9;
constexpr eng::Vec2 kBonusBox{680, 672};
constexpr eng::Vec2 kCrate{460, 672};

// Runs the real hub against a chosen host, with a wall clock that stands at now_. A reward shows
// in two places: the hub's bonus layer becomes visible and "zh" in the profile takes the current
// time.
class HubBridgeTest : public testing::Test {
protected:
    void SetUp() override {
        hosttest::resetGame(now_);
        // Gives the hub stored boxes, so that a tap on kCrate that got through to it would have
        // something to open.
        ControlData::varBox = 3;
    }
    void TearDown() override { hosttest::tearDownGame(); }

    static SceneMaps* enterHub(std::unique_ptr<eng::Node> first = nullptr) {
        SceneMaps* hub = hosttest::enterHub(std::move(first));
        // EXPECT, because ASSERT returns without a value and cannot stand in a function that
        // returns a pointer.
        EXPECT_NE(hub, nullptr);
        return hub;
    }
    static void tap(eng::Vec2 p) { hosttest::tap(p); }
    // Exact equality works because the clock does not move: resetGame() leaves "zh" at now_ -
    // 1000, here 1699999000, and a reward brings it to 1700000000.
    bool rewarded() const { return eng::Services::store().getDouble("zh", 0.0) == now_; }

    double now_ = kStart;
};

TEST_F(HubBridgeTest, EachScriptedHostAnswersTheBonusBoxOnTheNextFrame) {
    struct Case {
        const char* host;
        bool rewards;
    };
    for (const Case& c : {Case{"grant", true}, Case{"refuse", false}, Case{"silent", false}}) {
        // Called by hand so that each host starts from a fresh game. The framework also calls both
        // around the whole test, so they must bear being run twice in a row.
        SetUp();
        TradeHelper::setHost(TradeHost::create(c.host));
        SceneMaps* hub = enterHub();
        tap(kBonusBox);
        EXPECT_FALSE(hub->bonusLayer()->isVisible()) << c.host << ": nothing is granted on the request";
        EXPECT_FALSE(rewarded()) << c.host;
        qmtest::runFrames(1);
        EXPECT_EQ(hub->bonusLayer()->isVisible(), c.rewards) << c.host;
        EXPECT_EQ(rewarded(), c.rewards) << c.host;
        // Forty more frames would expose a late answer from the refusing or silent host, or a
        // reward taken back.
        qmtest::runFrames(40);
        EXPECT_EQ(hub->bonusLayer()->isVisible(), c.rewards) << c.host;
        TearDown();
    }
}

TEST_F(HubBridgeTest, TheSandboxAdvertisementRewardsOnlyWhenWatchedAndCollected) {
    TradeHelper::setHost(TradeHost::create("sandbox"));
    SceneMaps* hub = enterHub();
    const int boxes = ControlData::varBox;

    tap(kBonusBox);
    auto* ad = TradeHostOverlay::findOnRunningScene(TradeHostSandbox::kAdName);
    ASSERT_NE(ad, nullptr);
    tap(kCrate);  // under the overlay: the hub must not open a stored box
    EXPECT_EQ(ControlData::varBox, boxes);
    eng::Director::instance().keyReleased(eng::KeyCode::Back);  // closes the advertisement, not the game
    EXPECT_FALSE(eng::Director::instance().hasEnded());
    EXPECT_EQ(TradeHostOverlay::findOnRunningScene(TradeHostSandbox::kAdName), nullptr);
    EXPECT_FALSE(hub->bonusLayer()->isVisible());
    EXPECT_FALSE(rewarded());

    qmtest::runFrames(1);
    tap(kBonusBox);
    ad = TradeHostOverlay::findOnRunningScene(TradeHostSandbox::kAdName);
    ASSERT_NE(ad, nullptr);
    // The cast cuts the fraction off, so one more frame makes sure of the full length: a quotient
    // of, say, 119.9 gives 119, then 120.
    qmtest::runFrames(static_cast<int>(TradeHostSandbox::kAdSeconds / eng::kFrameStep) + 1);
    EXPECT_FALSE(hub->bonusLayer()->isVisible());
    tap({640, 112});  // "Collect reward"
    EXPECT_TRUE(hub->bonusLayer()->isVisible());
    EXPECT_TRUE(rewarded());
    EXPECT_EQ(TradeHostOverlay::findOnRunningScene(TradeHostSandbox::kAdName), nullptr);
}

TEST_F(HubBridgeTest, TheHubBehindACameraIsFound) {
    TradeHelper::setHost(TradeHost::create("silent"));
    SceneMaps* hub = enterHub(std::make_unique<hosttest::ProbeLayer>("Camera"));
    // Called directly, as the silent host sends no answer of its own. The search must step over
    // the camera to reach the hub, the second child.
    callFunRewardsAds(true);
    EXPECT_TRUE(hub->bonusLayer()->isVisible());
    EXPECT_TRUE(rewarded());
}

TEST_F(HubBridgeTest, AnswersForScreensThatDoNotRunChangeNothing) {
    TradeHelper::setHost(TradeHost::create("silent"));
    SceneMaps* hub = enterHub();
    const int money = ControlData::varMoneyGame;
    const int gold = ControlData::varGoldGame;

    // A purchase reported after the shop has closed: the hub is no shop.
    callFunBuyedItems(true);
    EXPECT_EQ(ControlData::varMoneyGame, money);
    EXPECT_EQ(ControlData::varGoldGame, gold);
    // The default -1 comes back only if the purchase wrote no money to the profile.
    EXPECT_EQ(eng::Services::store().getInt("zz", -1), -1) << "nothing saved";

    // A reward reported while the shop is pushed over the hub: neither hub nor battle runs.
    eng::Director::instance().pushScene(SceneShop::createScene());
    qmtest::runFrames(5);
    callFunRewardsAds(true);
    eng::Director::instance().popScene();
    qmtest::runFrames(5);
    // The same hub must be in front again before the checks below mean anything.
    ASSERT_EQ(eng::Director::instance().getRunningScene()->getChildren().front().get(), hub);
    EXPECT_FALSE(hub->bonusLayer()->isVisible());
    EXPECT_FALSE(rewarded());

    // With the hub running again this answer does reach it, and false must grant nothing.
    callFunRewardsAds(false);
    EXPECT_FALSE(hub->bonusLayer()->isVisible());
    EXPECT_FALSE(rewarded());
}

}  // namespace
