/*
 * Checks how actions change a node over time, by comparing its state at chosen frames. The fixture
 * puts one plain node in a running scene; the tests start actions on it, step the clock with
 * runFrames and read the node back. A frame lasts 0.025 s, and the expected numbers depend on
 * that.
 */
#include <gtest/gtest.h>

#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "tests/support/TestEnv.h"

using namespace eng;

namespace {

class ActionTest : public ::testing::Test {
protected:
    void SetUp() override {
        qmtest::resetEngine();
        auto scene = std::make_unique<Scene>();
        // A borrowed pointer: the scene owns the node, and the director owns the scene from the
        // next line on.
        node = scene->add(std::make_unique<Node>());
        Director::instance().runWithScene(std::move(scene));
    }
    Node* node = nullptr;
};

TEST_F(ActionTest, MoveToReachesTargetExactlyAtDuration) {
    node->setPosition(0, 0);
    node->runAction(actions::moveTo(0.1f, {100, 40}));
    qmtest::runFrames(2);  // 0.05 s
    EXPECT_NEAR(node->getPositionX(), 50.0f, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 20.0f, 1e-3);
    qmtest::runFrames(2);
    // Compared exactly, unlike the halfway point: the last step has to land on the target without
    // rounding error.
    EXPECT_EQ(node->getPosition(), Vec2(100, 40));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, SequencePassesLeftoverTimeToTheNextStep) {
    int calls = 0;
    node->setPosition(0, 0);
    // 0.03 s move then a call: the call happens in frame 2 (0.05 s), not later.
    node->runAction(actions::sequenceOf(actions::moveBy(0.03f, {30, 0}), actions::callFunc([&] { ++calls; }),
                                        actions::moveBy(0.02f, {0, 10})));
    qmtest::runFrames(1);
    EXPECT_EQ(calls, 0);
    qmtest::runFrames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 10.0f, 1e-3);  // 0.02 s of leftover: the last move is done too
}

TEST_F(ActionTest, FadeAndScaleAndDelay) {
    node->setOpacity(0);
    node->runAction(actions::fadeIn(0.1f));
    // Runs beside the fade, not after it.
    node->runAction(actions::sequenceOf(actions::delay(0.05f), actions::scaleTo(0.05f, 3.0f)));
    qmtest::runFrames(2);
    // Halfway, 255 * 0.5 is 127.5, hence the tolerance of 1. The delay has only just run out, so
    // the scale is still untouched.
    EXPECT_NEAR(node->getOpacity(), 128, 1);
    EXPECT_FLOAT_EQ(node->getScale(), 1.0f);
    qmtest::runFrames(2);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_FLOAT_EQ(node->getScale(), 3.0f);
}

TEST_F(ActionTest, RepeatForeverKeepsTheRhythm) {
    int ticks = 0;
    node->runAction(actions::repeatForever(actions::sequenceOf(actions::delay(0.1f), actions::callFunc([&] { ++ticks; }))));
    qmtest::runFrames(40);  // 1 s
    // A round of 0.1 s is four frames, so 40 frames make ten. If each round began a frame late, it
    // would take five and only eight would fit.
    EXPECT_EQ(ticks, 10);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
}

TEST_F(ActionTest, EasingCurves) {
    struct Case {
        float t, back, bounce;
    };
    // Both curves run from 0 to 1, so an eased action still ends on its target; halfway, backOut
    // is already past 1.
    for (const Case& c : {Case{0, 0, 0}, Case{1, 1, 1}, Case{0.5f, 1.0876975f, 0.765625f}}) {
        EXPECT_NEAR(actions::backOut(c.t), c.back, 1e-4) << c.t;
        EXPECT_NEAR(actions::bounceOut(c.t), c.bounce, 1e-4) << c.t;
    }
    // Back-out overshoots the target before settling.
    node->setPosition(0, 0);
    node->runAction(actions::easeBackOut(actions::moveTo(0.2f, {100, 0})));
    float peak = 0;
    // Eight frames cover the whole 0.2 s. The position is read after each one, because the
    // overshoot is gone by the end.
    for (int i = 0; i < 8; ++i) {
        qmtest::runFrames(1);
        peak = std::max(peak, node->getPositionX());
    }
    EXPECT_GT(peak, 100.0f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100.0f);
}

TEST_F(ActionTest, StoppingFromInsideACallbackIsSafe) {
    int after = 0;
    node->runAction(actions::sequenceOf(actions::callFunc([this] { node->stopAllActions(); }),
                                        actions::callFunc([&] { ++after; })));
    qmtest::runFrames(3);
    EXPECT_EQ(after, 1);  // the sequence already ran within its step; nothing runs afterwards
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ActionsWaitUntilTheNodeRuns) {
    auto loose = std::make_unique<Node>();
    loose->setPosition(0, 0);
    loose->runAction(actions::moveTo(0.05f, {10, 0}));
    // Twice the length of the action passes while the node is outside the scene, and none of it
    // counts: the move still needs its full two frames afterwards.
    qmtest::runFrames(4);
    EXPECT_EQ(loose->getPositionX(), 0.0f);
    Node* added = Director::instance().getRunningScene()->addChild(std::move(loose));
    qmtest::runFrames(2);
    EXPECT_EQ(added->getPositionX(), 10.0f);
}

}  // namespace
