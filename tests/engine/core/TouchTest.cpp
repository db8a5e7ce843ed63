/*
 * Checks who receives touches, key releases, wheel steps and the loss of focus, and in which
 * order. Input goes in through the Director, and listeners on nodes of the running scene write to
 * a log or counter. Touches and the wheel go from the topmost node down until one takes them,
 * while key releases and focus loss reach each listener. A touch that was claimed stays with its
 * claimers until it ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Events.h"
#include "tests/support/TestEnv.h"

using namespace eng;

namespace {

// Builds listeners that write "name:phase" plus the touch id into one shared log, so a single
// comparison covers both the receivers and their order. The listeners keep a pointer to this
// object, so it must be alive and unmoved whenever input is sent.
struct Probe {
    std::vector<std::string> log;
    std::shared_ptr<TouchListener> make(Node* n, const std::string& name, bool claim, bool swallow) {
        auto l = std::make_shared<TouchListener>();
        l->swallow = swallow;
        // The returned value is the claim: false passes the touch on and gives up its later
        // phases. swallow matters just for a listener that claims.
        l->onBegan = [this, name, claim](const Touch& t) {
            log.push_back(name + ":began" + std::to_string(t.id));
            return claim;
        };
        l->onMoved = [this, name](const Touch& t) { log.push_back(name + ":moved" + std::to_string(t.id)); };
        l->onEnded = [this, name](const Touch& t) { log.push_back(name + ":ended" + std::to_string(t.id)); };
        n->addTouchListener(l);
        return l;
    }
};

class TouchTest : public ::testing::Test {
protected:
    void SetUp() override {
        qmtest::resetEngine();
        auto scene = std::make_unique<Scene>();
        // Keeps a plain pointer for the tests, as ownership moves to the Director in the next
        // line.
        scene_ = scene.get();
        Director::instance().runWithScene(std::move(scene));
    }
    Scene* scene_ = nullptr;
    Probe probe;
};

// high sees the touch first but declines; mid claims and swallows it, so low gets nothing. The
// later phases go straight to mid without asking high again.
TEST_F(TouchTest, TopMostFirstAndSwallowed) {
    Node* low = scene_->addChild(std::make_unique<Node>(), 0);
    Node* high = scene_->addChild(std::make_unique<Node>(), 5);
    Node* mid = scene_->addChild(std::make_unique<Node>(), 1);
    // Listeners are added in a different order from the z values, so arrival order cannot produce
    // the expected log.
    probe.make(low, "low", true, true);
    probe.make(high, "high", false, true);
    probe.make(mid, "mid", true, true);
    auto& d = Director::instance();
    d.touchBegan(0, {1, 1});
    d.touchMoved(0, {2, 2});
    d.touchEnded(0, {2, 2});
    EXPECT_EQ(probe.log, (std::vector<std::string>{"high:began0", "mid:began0", "mid:moved0", "mid:ended0"}));
}

// b claims without swallowing, so a below it is asked as well, and both then receive the end.
TEST_F(TouchTest, NonSwallowingClaimLetsOthersSeeTheTouch) {
    Node* a = scene_->addChild(std::make_unique<Node>(), 0);
    Node* b = scene_->addChild(std::make_unique<Node>(), 1);
    probe.make(a, "a", true, true);
    probe.make(b, "b", true, false);
    Director::instance().touchBegan(3, {0, 0});
    Director::instance().touchEnded(3, {0, 0});
    EXPECT_EQ(probe.log, (std::vector<std::string>{"b:began3", "a:began3", "b:ended3", "a:ended3"}));
}

// Parent and child both have z 0, so here it is the nesting that puts the child first. Touch 2
// begins and ends while touch 1 is still down, and each id keeps its own claim.
TEST_F(TouchTest, ChildrenAreAboveTheirParentAndTouchesAreIndependent) {
    Node* parent = scene_->addChild(std::make_unique<Node>(), 0);
    Node* child = parent->addChild(std::make_unique<Node>(), 0);
    probe.make(parent, "parent", true, true);
    probe.make(child, "child", false, true);
    auto& d = Director::instance();
    d.touchBegan(1, {0, 0});
    d.touchBegan(2, {5, 5});
    d.touchEnded(2, {5, 5});
    d.touchMoved(1, {1, 1});
    d.touchEnded(1, {1, 1});
    EXPECT_EQ(probe.log, (std::vector<std::string>{"child:began1", "parent:began1", "child:began2", "parent:began2",
                                                   "parent:ended2", "parent:moved1", "parent:ended1"}));
}

// The node goes away between began and ended. The end must then be dropped, not sent to a listener
// whose node has gone.
TEST_F(TouchTest, ClaimDiesWithItsNode) {
    Node* n = scene_->addChild(std::make_unique<Node>());
    probe.make(n, "n", true, true);
    auto& d = Director::instance();
    d.touchBegan(0, {0, 0});
    n->removeFromParent();
    // Lets a frame pass before the release, so the claim is tested after any work left for the
    // frame.
    qmtest::runFrames(1);
    d.touchEnded(0, {0, 0});
    EXPECT_EQ(probe.log, (std::vector<std::string>{"n:began0"}));
}

TEST_F(TouchTest, KeyReleaseReachesEveryKeyListener) {
    int backs = 0;
    for (int i = 0; i < 2; ++i) {
        auto k = std::make_shared<KeyListener>();
        // Adds 1 for Back and 0 for other keys. Key callbacks return nothing, so neither listener
        // can keep the release from the other.
        k->onReleased = [&](KeyCode c) { backs += c == KeyCode::Back; };
        scene_->addChild(std::make_unique<Node>())->addKeyListener(k);
    }
    Director::instance().keyReleased(KeyCode::Back);
    EXPECT_EQ(backs, 2);
}

}  // namespace

namespace {

// high is asked first and declines, mid takes the step, and low is not asked.
TEST_F(TouchTest, WheelGoesTopMostFirstToWhoTakesIt) {
    std::vector<std::string> log;
    // These listeners set no onBegan: taking the wheel is decided by the return value of onWheel
    // alone.
    auto wheelOn = [&](int z, const std::string& name, bool take) {
        Node* n = scene_->addChild(std::make_unique<Node>(), z);
        auto l = std::make_shared<TouchListener>();
        l->onWheel = [&log, name, take](Vec2 at, float notches) {
            log.push_back(name + ":" + std::to_string(static_cast<int>(at.x)) + "," + std::to_string(static_cast<int>(notches)));
            return take;
        };
        n->addTouchListener(l);
    };
    wheelOn(0, "low", true);
    wheelOn(5, "high", false);
    wheelOn(1, "mid", true);
    // The result tells the caller that some listener took the step.
    EXPECT_TRUE(Director::instance().wheelScrolled({30, 40}, -2));
    EXPECT_EQ(log, (std::vector<std::string>{"high:30,-2", "mid:30,-2"}));
}

TEST_F(TouchTest, FocusLossReachesEveryKeyListener) {
    int told = 0;
    for (int i = 0; i < 2; ++i) {
        auto keys = std::make_shared<KeyListener>();
        keys->onFocusLost = [&told] { ++told; };
        scene_->addChild(std::make_unique<Node>())->addKeyListener(keys);
    }
    Director::instance().focusLost();
    EXPECT_EQ(told, 2);
}

}  // namespace
