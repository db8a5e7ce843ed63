// The host bridge end to end with a real battle: the double-reward button of the victory panel
// asks for an advertisement, and each true answer reaches the battle and pays once more.

#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/nodes/Sprite.h"
#include "engine/services/Services.h"
#include "game/battle/ObjectRobot.h"
#include "game/battle/ScenePlay.h"
#include "game/data/ControlData.h"
#include "game/shell/TradeHelper.h"
#include "game/shell/TradeHostOverlay.h"
#include "game/shell/TradeHostSandbox.h"
#include "tests/game/battle/ScenePlayTestAccess.h"
#include "tests/game/shell/HostTestKit.h"
#include "tests/support/TestEnv.h"

namespace {

// Touch position of the double-reward button on the victory panel. The tests tap by position, so
// this must follow the button if the layout moves.
constexpr eng::Vec2 kDoubleReward{456, 192};

class BattleBridgeTest : public testing::Test {
protected:
    void SetUp() override {
        hosttest::resetGame(now_);
        // The robot's statics outlive a battle, so they are reset on both sides of each test.
        ObjectRobot::resetStatics();
        hosttest::loadFigures();
    }
    void TearDown() override {
        hosttest::tearDownGame();
        ObjectRobot::resetStatics();
    }

    // A battle of world 0, level 0, built and running.
    ScenePlay* startBattle() {
        eng::Director::instance().reset();
        // World and level are static fields, set before createScene so that the battle is built
        // for them.
        ControlData::varWorldInBoss = 0;
        ControlData::varWorldInBossLevel = 0;
        eng::Director::instance().runWithScene(ScenePlay::createScene());
        qmtest::runFrames(6);
        auto* scene = eng::Director::instance().getRunningScene();
        auto* play = dynamic_cast<ScenePlay*>(scene->getChildren().front().get());
        // An EXPECT, since an ASSERT cannot be used in a function that returns a value. The
        // callers therefore check the pointer for null themselves before they use it.
        EXPECT_TRUE(play && access(play).robot);
        return play;
    }
    // Wins the battle with this much money from kills; the panel slides in.
    static void win(ScenePlay& play, int money) {
        access(play).varMoneyBattle = money;
        // Added by hand because no zombie is killed here. The tests read the total only after
        // win() returns, so their sums start from whatever victory has paid by then.
        ControlData::varMoneyGame += money;
        access(play).isGameOver = true;
        play.initGameover(true);
        qmtest::runFrames(40);
    }

    double now_ = 1.7e9;
};

TEST_F(BattleBridgeTest, TheDoubleRewardPaysOnceHoweverOftenItIsAsked) {
    TradeHelper::setHost(TradeHost::create("grant"));
    ScenePlay* play = startBattle();
    ASSERT_NE(play, nullptr);
    win(*play, 40);
    const int afterWin = ControlData::varMoneyGame;  // k during the battle, k again at victory

    hosttest::tap(kDoubleReward);
    hosttest::tap(kDoubleReward);  // twice before the host answers: two advertisements
    EXPECT_EQ(ControlData::varMoneyGame, afterWin) << "nothing is granted on the request";
    qmtest::runFrames(1);
    // With 40 from kills the reward is 40 + 10 = 50. Both taps were answered in this frame, so a
    // second payment would show as 100.
    EXPECT_EQ(ControlData::varMoneyGame, afterWin + 50) << "the first answer pays k + 10, the second nothing";
    // Tag 0 marks the button as spent; after a refused advertisement it is still 1.
    EXPECT_EQ(access(play).btnDoubleReward->getTag(), 0);
    hosttest::tap(kDoubleReward);
    qmtest::runFrames(2);
    EXPECT_EQ(ControlData::varMoneyGame, afterWin + 50) << "the button takes no more touches";
    // The default of -1 tells a missing entry from a saved amount.
    EXPECT_EQ(eng::Services::store().getInt("zz", -1), afterWin + 50) << "saved as it is paid";
}

TEST_F(BattleBridgeTest, ARefusedAdvertisementLeavesTheButtonUsable) {
    TradeHelper::setHost(TradeHost::create("refuse"));
    ScenePlay* play = startBattle();
    ASSERT_NE(play, nullptr);
    win(*play, 40);
    const int afterWin = ControlData::varMoneyGame;
    hosttest::tap(kDoubleReward);
    qmtest::runFrames(2);
    EXPECT_EQ(ControlData::varMoneyGame, afterWin);
    EXPECT_EQ(access(play).btnDoubleReward->getTag(), 1);
}

TEST_F(BattleBridgeTest, ARewardDuringPlayChangesNothing) {
    TradeHelper::setHost(TradeHost::create("silent"));
    ScenePlay* play = startBattle();
    ASSERT_NE(play, nullptr);
    const int money = ControlData::varMoneyGame;
    // Calls the answer function directly, without a request. The battle is still on and has no end
    // panel, so even a true answer must pay nothing.
    callFunRewardsAds(true);
    EXPECT_EQ(ControlData::varMoneyGame, money);
    EXPECT_EQ(access(play).layerEnd, nullptr);
}

TEST_F(BattleBridgeTest, TheSandboxAdvertisementOverTheVictoryPanel) {
    TradeHelper::setHost(TradeHost::create("sandbox"));
    ScenePlay* play = startBattle();
    ASSERT_NE(play, nullptr);
    win(*play, 40);
    const int afterWin = ControlData::varMoneyGame;
    hosttest::tap(kDoubleReward);
    ASSERT_NE(TradeHostOverlay::findOnRunningScene(TradeHostSandbox::kAdName), nullptr);
    hosttest::tap({640, 192});  // the panel's level-select button lies under the overlay
    // The cast drops any part of a frame, so one more frame is added to carry the run past the end
    // of the advertisement.
    qmtest::runFrames(static_cast<int>(TradeHostSandbox::kAdSeconds / eng::kFrameStep) + 1);
    EXPECT_EQ(eng::Director::instance().getRunningScene()->getChildren().front().get(), play)
        << "the touch did not leave the battle";
    // No frame runs between this tap and the check: the sandbox pays within the touch itself,
    // while the "grant" host answers a frame later.
    hosttest::tap({640, 112});  // "Collect reward"
    EXPECT_EQ(ControlData::varMoneyGame, afterWin + 50);
}

}  // namespace
