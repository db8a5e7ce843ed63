// The scripted hosts: grant answers true, refuse false, silent never; answers come on the next
// frame of the scene that asked, never inside the request.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/Director.h"
#include "game/shell/TradeHelper.h"
#include "game/shell/TradeHost.h"
#include "tests/game/shell/HostTestKit.h"
#include "tests/support/TestEnv.h"

namespace {

using hosttest::ProbeLayer;

class ScriptedHostTest : public testing::Test {
protected:
    void SetUp() override { qmtest::resetEngine(); }
    void TearDown() override {
        TradeHelper::setHost(nullptr);
        eng::Director::instance().reset();
    }
};

TEST_F(ScriptedHostTest, PurchasesAreAnsweredOnTheNextFrame) {
    struct Case {
        const char* host;
        int looksAfterAnswer;  // a true purchase looks for the shop, a false one does not
        bool online;
    };
    for (const Case& c : {Case{"grant", 1, true}, Case{"refuse", 0, false}, Case{"silent", 0, false}}) {
        ProbeLayer* probe = hosttest::runProbe();
        TradeHelper::setHost(TradeHost::create(c.host));
        TradeHelper::callBuyItem(3);
        EXPECT_EQ(probe->looks(), 0) << c.host << ": no answer inside the request";
        qmtest::runFrames(1);
        EXPECT_EQ(probe->looks(), c.looksAfterAnswer) << c.host;
        qmtest::runFrames(20);
        EXPECT_EQ(probe->looks(), c.looksAfterAnswer) << c.host << ": one answer per request";
        EXPECT_EQ(TradeHelper::isOnline(), c.online) << c.host;
    }
}

TEST_F(ScriptedHostTest, EveryRequestGetsItsOwnAnswer) {
    ProbeLayer* probe = hosttest::runProbe();
    TradeHelper::setHost(TradeHost::create("grant"));
    TradeHelper::callBuyItem(2);
    TradeHelper::callBuyItem(9);
    TradeHelper::showIntertitial();
    qmtest::runFrames(1);
    EXPECT_EQ(probe->looks(), 3);
}

// Runs fn inside the next frame, as a screen's timer would.
void duringNextFrame(std::function<void()> fn) {
    eng::Director::instance().getRunningScene()->scheduleOnce([fn = std::move(fn)](float) { fn(); }, 0.0f, "test");
    qmtest::runFrames(1);
}

TEST_F(ScriptedHostTest, AnAnswerForAReplacedSceneIsDropped) {
    // The first probe dies with its scene, and the answer meant for it with it.
    hosttest::runProbe();
    TradeHelper::setHost(TradeHost::create("grant"));
    ProbeLayer* second = nullptr;
    duringNextFrame([&] {
        TradeHelper::callBuyItem(1);
        auto next = std::make_unique<eng::Scene>();
        second = next->add(std::make_unique<ProbeLayer>());
        eng::Director::instance().replaceScene(std::move(next));
    });
    ASSERT_EQ(eng::Director::instance().getRunningScene(), second->getParent());
    qmtest::runFrames(3);
    EXPECT_EQ(second->looks(), 0);
}

TEST_F(ScriptedHostTest, AnAnswerWaitsWhileAnotherSceneIsPushedOver) {
    ProbeLayer* below = hosttest::runProbe();
    TradeHelper::setHost(TradeHost::create("grant"));
    ProbeLayer* above = nullptr;
    duringNextFrame([&] {
        TradeHelper::callBuyItem(4);
        auto over = std::make_unique<eng::Scene>();
        above = over->add(std::make_unique<ProbeLayer>());
        eng::Director::instance().pushScene(std::move(over));
    });
    qmtest::runFrames(3);
    EXPECT_EQ(above->looks(), 0) << "the answer belongs to the scene that asked";
    EXPECT_EQ(below->looks(), 0);
    eng::Director::instance().popScene();
    qmtest::runFrames(2);
    EXPECT_EQ(below->looks(), 1);
}

}  // namespace
