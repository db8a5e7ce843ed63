// How the two callbacks find the running screen: the first child of the running scene (the
// second after a camera), the copy held while the handler runs, a false purchase that stops at
// once, and callbacks from other threads that wait for the main loop.

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "engine/core/Director.h"
#include "game/shell/TradeHelper.h"
#include "tests/game/shell/HostTestKit.h"
#include "tests/support/TestEnv.h"

namespace {

using hosttest::ProbeLayer;

class RunningScreenTest : public testing::Test {
protected:
    void SetUp() override { qmtest::resetEngine(); }
    void TearDown() override { eng::Director::instance().reset(); }

    // The node the bridge hands to its handler, or null when it hands none.
    static eng::Node* found() {
        eng::Node* seen = nullptr;
        TradeHelper::withRunningScreen([&](eng::Node& n) { seen = &n; });
        return seen;
    }
};

TEST_F(RunningScreenTest, TheScreenIsTheFirstChildOrTheOneAfterACamera) {
    EXPECT_EQ(found(), nullptr) << "no scene runs";

    hosttest::runScene({});
    EXPECT_EQ(found(), nullptr) << "an empty scene";

    struct Case {
        const char* what;
        std::vector<const char*> kinds;  // the children, in order
        int expected;                    // index of the child found, -1 for none
    };
    const Case cases[] = {
        {"one screen", {"Layer"}, 0},
        {"a screen before others", {"Layer", "Layer"}, 0},
        {"only a camera", {"Camera"}, 0},
        {"a camera, then the screen", {"Camera", "Layer"}, 1},
        {"a screen, then a camera", {"Layer", "Camera"}, 0},
    };
    for (const auto& c : cases) {
        std::vector<std::unique_ptr<eng::Node>> children;
        std::vector<eng::Node*> raw;
        for (const char* kind : c.kinds) {
            children.push_back(std::make_unique<ProbeLayer>(kind));
            raw.push_back(children.back().get());
        }
        hosttest::runScene(std::move(children));
        EXPECT_EQ(found(), c.expected < 0 ? nullptr : raw[c.expected]) << c.what;
    }
}

TEST_F(RunningScreenTest, ScenesWithNoScreenTakeNoCallback) {
    // Only a camera: it is tested against the screen classes, matches none, and nothing happens.
    std::vector<std::unique_ptr<eng::Node>> children;
    children.push_back(std::make_unique<ProbeLayer>("Camera"));
    auto* camera = static_cast<ProbeLayer*>(children.back().get());
    eng::Scene* scene = hosttest::runScene(std::move(children));
    callFunRewardsAds(true);
    callFunBuyedItems(true);
    EXPECT_EQ(camera->looks(), 2);
    EXPECT_EQ(scene->getChildren().size(), 1u);

    hosttest::runScene({});
    callFunRewardsAds(true);
    callFunBuyedItems(true);
    EXPECT_EQ(eng::Director::instance().getRunningScene()->getChildren().size(), 0u);
}

TEST_F(RunningScreenTest, AHandlerMayRemoveItsScreenAndReplaceTheScene) {
    ProbeLayer* probe = hosttest::runProbe();
    probe->setTag(41);
    int tagAfter = 0;
    TradeHelper::withRunningScreen([&](eng::Node& screen) {
        auto next = std::make_unique<eng::Scene>();
        next->setTag(7);
        eng::Director::instance().replaceScene(std::move(next));
        screen.removeFromParent();
        // Removed and replaced, yet still alive until the frame ends (the sanitizer build checks).
        screen.setTag(screen.getTag() + 1);
        tagAfter = screen.getTag();
    });
    EXPECT_EQ(tagAfter, 42);
    qmtest::runFrames(1);
    EXPECT_EQ(eng::Director::instance().getRunningScene()->getTag(), 7);
}

TEST_F(RunningScreenTest, AFailedPurchaseLooksForNoScreen) {
    ProbeLayer* probe = hosttest::runProbe();
    callFunBuyedItems(false);
    EXPECT_EQ(probe->looks(), 0);
    callFunBuyedItems(true);
    EXPECT_EQ(probe->looks(), 1);
    // An advertisement's answer is passed on whatever it is.
    callFunRewardsAds(false);
    EXPECT_EQ(probe->looks(), 2);
}

TEST_F(RunningScreenTest, CallbacksFromAnotherThreadRunOnTheMainLoop) {
    ProbeLayer* probe = hosttest::runProbe();
    TradeHelper::setHost(TradeHost::create("silent"));  // names this thread the game's
    EXPECT_TRUE(TradeHelper::isMainThread());
    std::thread other([] {
        EXPECT_FALSE(TradeHelper::isMainThread());
        callFunRewardsAds(true);
        callFunBuyedItems(true);
        callFunBuyedItems(false);
    });
    other.join();
    EXPECT_EQ(probe->looks(), 0) << "nothing runs on the calling thread";
    qmtest::runFrames(1);
    EXPECT_EQ(probe->looks(), 2) << "both true answers searched, the false purchase did not";
    EXPECT_EQ(probe->lastThread(), std::this_thread::get_id());
    qmtest::runFrames(1);
    EXPECT_EQ(probe->looks(), 2) << "each ran once";
    TradeHelper::setHost(nullptr);
}

}  // namespace
