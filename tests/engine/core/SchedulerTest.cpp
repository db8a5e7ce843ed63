/*
 * Pins down when scheduled callbacks and node updates fire, counted in whole frames of 0.025 s.
 * The fixture gives the Director a running scene, the tests schedule work on it or on its
 * children, and runFrames moves time on. Counters or a log of names then show how often and in
 * which order the callbacks ran.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "tests/support/TestEnv.h"

using namespace eng;

namespace {

class Counter : public Node {
public:
    void update(float dt) override {
        ++updates;
        total += dt;
    }
    int updates = 0;
    float total = 0;
};

class SchedulerTest : public ::testing::Test {
protected:
    void SetUp() override {
        qmtest::resetEngine();
        auto scene = std::make_unique<Scene>();
        // Taken before the move, which leaves the unique_ptr empty; from then on the scene is not
        // the fixture's to delete.
        scene_ = scene.get();
        Director::instance().runWithScene(std::move(scene));
    }
    Scene* scene_ = nullptr;
};

TEST_F(SchedulerTest, IntervalCarriesTheRemainderOver) {
    int fired = 0;
    scene_->schedule([&](float) { ++fired; }, 0.06f, "tick");
    // 0.06 s at 0.025 s frames: without carry-over it would fire every 0.075 s (13 times in 1 s).
    qmtest::runFrames(40);
    // 40 frames make 1 s, and 1 / 0.06 = 16.7, so sixteen whole intervals have passed.
    EXPECT_EQ(fired, 16);
}

TEST_F(SchedulerTest, OneShotTimersFireOnceAfterTheirDelayInOrder) {
    std::vector<std::string> order;
    scene_->scheduleOnce([&](float) { order.push_back("b"); }, 0.1f, "b");
    scene_->scheduleOnce([&](float) { order.push_back("a"); }, 0.05f, "a");
    scene_->scheduleOnce([&](float) { order.push_back("c"); }, 0.1f, "c");
    // 0.025 s have passed, short of both delays; the second frame reaches 0.05 s and releases "a"
    // alone.
    qmtest::runFrames(1);
    EXPECT_TRUE(order.empty());
    qmtest::runFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"a"}));
    // Far more frames than the 0.1 s need, so a timer that fired twice would show up in the log.
    qmtest::runFrames(10);
    // Same deadline: registration order.
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(SchedulerTest, SameNameReplacesAndUnscheduleCancels) {
    int a = 0, b = 0;
    // An interval of 0 fires once per frame, hence three calls in three frames.
    scene_->schedule([&](float) { ++a; }, 0.0f, "x");
    scene_->schedule([&](float) { ++b; }, 0.0f, "x");
    qmtest::runFrames(3);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 3);
    scene_->unschedule("x");
    qmtest::runFrames(3);
    EXPECT_EQ(b, 3);
}

TEST_F(SchedulerTest, ScheduledFromACallbackRunsFromTheNextFrame) {
    auto* c = scene_->add(std::make_unique<Counter>());
    // The delay of 0 lets the callback run in the first frame. The update it registers must wait
    // for the next one, so nothing is added to the list being run in that frame.
    scene_->scheduleOnce([&](float) { c->scheduleUpdate(); }, 0.0f, "start");
    qmtest::runFrames(1);
    EXPECT_EQ(c->updates, 0);
    qmtest::runFrames(4);
    EXPECT_EQ(c->updates, 4);
    // Four updates of 0.025 s each; the frame that did the scheduling adds no time.
    EXPECT_NEAR(c->total, 0.1f, 1e-6);
}

// Counts into the test's own variables, which outlive the node.
class Witness : public Node {
public:
    Witness(int* updates, int* deaths) : updates_(updates), deaths_(deaths) {}
    ~Witness() override { ++*deaths_; }
    void update(float) override { ++*updates_; }

private:
    int* updates_;
    int* deaths_;
};

TEST_F(SchedulerTest, RemovedNodeStopsTicking) {
    int updates = 0;
    int deaths = 0;
    auto* w = scene_->add(std::make_unique<Witness>(&updates, &deaths));
    w->scheduleUpdate();
    qmtest::runFrames(2);
    EXPECT_EQ(updates, 2);
    // From here w may dangle, so the checks below read the test's own counters and not the node.
    w->removeFromParent();
    qmtest::runFrames(2);
    EXPECT_EQ(updates, 2) << "a removed node was ticked";
    EXPECT_EQ(deaths, 1);
}

class Screen : public Layer {
public:
    void update(float) override { ++updates; }
    // Counts the touch and claims it, since the count is at least 1 after the increment.
    bool onTouchBegan(const Touch&) override { return ++touches > 0; }
    int builds = 0, updates = 0, touches = 0;
};

TEST_F(SchedulerTest, TheScreenPatternBuildsAfterItsDelayThenUpdatesAndListens) {
    auto* screen = scene_->add(std::make_unique<Screen>());
    // The first 0.1 s is the delay before the build, the second the interval between updates.
    screen->buildAfter(0.1f, "initStart", 0.1f, [screen] { ++screen->builds; });
    Director::instance().touchBegan(0, {1, 1});
    // 3 frames are 0.075 s, still short of the delay; the fourth reaches 0.1 s and builds.
    qmtest::runFrames(3);
    EXPECT_EQ(screen->builds, 0);
    EXPECT_EQ(screen->touches, 0);  // no listener until it is built
    qmtest::runFrames(1);
    EXPECT_EQ(screen->builds, 1);
    qmtest::runFrames(8);
    EXPECT_EQ(screen->updates, 2);  // every 0.1 s from the next frame on
    Director::instance().touchBegan(1, {1, 1});
    EXPECT_EQ(screen->touches, 1);
}

}  // namespace
