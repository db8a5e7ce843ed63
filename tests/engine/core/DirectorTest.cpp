/*
 * Checks when the director carries out scene changes and when scenes and nodes are destroyed. The
 * tests ask for a replace, push or pop, step frames with runFrames, then read the stack, the
 * pending count and the death counters. Such a request waits for the end of a frame, so a frame
 * has to run before its result can be seen, whereas the first runWithScene after a reset takes
 * effect at once. Tracked and TrackedScene count their deaths in an int held by the test, which
 * shows a lifetime without touching a destroyed object.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Warning.h"
#include "tests/support/TestEnv.h"

using namespace eng;

namespace {

// Records its own destruction.
class Tracked : public Node {
public:
    explicit Tracked(int* deaths) : deaths_(deaths) {}
    ~Tracked() override { ++*deaths_; }

private:
    // Points at a counter in the test, which must outlive this node because the destructor writes
    // to it.
    int* deaths_;
};

class TrackedScene : public Scene {
public:
    explicit TrackedScene(int* deaths) : deaths_(deaths) {}
    ~TrackedScene() override { ++*deaths_; }

private:
    int* deaths_;
};

class DirectorTest : public ::testing::Test {
protected:
    void SetUp() override { qmtest::resetEngine(); }
};

TEST_F(DirectorTest, ReplaceTakesEffectAtTheFrameBoundary) {
    auto& d = Director::instance();
    int deaths = 0;
    d.runWithScene(std::make_unique<TrackedScene>(&deaths));
    // Once the frame has run, this pointer serves only for comparison, as the scene behind it is
    // gone.
    Scene* first = d.getRunningScene();
    bool sawFirstAfterReplace = false;
    first->scheduleOnce(
        [&](float) {
            d.replaceScene(std::make_unique<Scene>());
            // Still the old scene for the rest of this frame.
            sawFirstAfterReplace = d.getRunningScene() == first;
        },
        0.0f, "go");
    qmtest::runFrames(1);
    EXPECT_TRUE(sawFirstAfterReplace);
    EXPECT_NE(d.getRunningScene(), first);
    // The old scene is destroyed within the same frame that swaps it out.
    EXPECT_EQ(deaths, 1);
}

TEST_F(DirectorTest, NodeRemovedInsideItsOwnCallbackDiesAtTheEndOfTheFrame) {
    auto& d = Director::instance();
    d.runWithScene(std::make_unique<Scene>());
    int deaths = 0;
    auto* n = d.getRunningScene()->add(std::make_unique<Tracked>(&deaths));
    bool stillAlive = false;
    n->scheduleOnce(
        [&](float) {
            // The node is taken out while its own callback is still running, so destroying it at
            // once would pull the captured state from under the lines below.
            n->removeFromParent();
            stillAlive = deaths == 0;
            n->setPosition(1, 1);  // touching it here is safe
        },
        0.0f, "bye");
    qmtest::runFrames(1);
    EXPECT_TRUE(stillAlive);
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(d.getRunningScene()->getChildren().empty());
}

TEST_F(DirectorTest, PushPausesTheSceneBelowAndPopResumesIt) {
    auto& d = Director::instance();
    d.runWithScene(std::make_unique<Scene>());
    Scene* hub = d.getRunningScene();
    int ticks = 0;
    hub->schedule([&](float) { ++ticks; }, 0.0f, "t");
    qmtest::runFrames(2);
    d.pushScene(std::make_unique<Scene>());
    qmtest::runFrames(1);  // the push lands at the end of this frame, which still ticks the hub
    EXPECT_EQ(d.sceneCount(), 2u);
    qmtest::runFrames(3);
    // Two frames before the push and the one it landed in make 3; the three frames under the
    // pushed scene add nothing.
    EXPECT_EQ(ticks, 3);
    d.popScene();
    qmtest::runFrames(1);
    EXPECT_EQ(d.getRunningScene(), hub);
    qmtest::runFrames(2);
    // The frame that carried out the pop did not tick the hub, which resumed only at its end; the
    // two frames after it bring 3 to 5.
    EXPECT_EQ(ticks, 5);
}

TEST_F(DirectorTest, PopOfTheLastSceneEnds) {
    auto& d = Director::instance();
    d.runWithScene(std::make_unique<Scene>());
    d.popScene();
    // Popping the last scene also waits for the end of a frame, and only then does the director
    // count as ended.
    qmtest::runFrames(1);
    EXPECT_TRUE(d.hasEnded());
}

TEST_F(DirectorTest, ReplaceFromATouchHandlerIsSafe) {
    auto& d = Director::instance();
    int deaths = 0;
    d.runWithScene(std::make_unique<TrackedScene>(&deaths));
    auto l = std::make_shared<TouchListener>();
    l->onBegan = [&](const Touch&) {
        d.replaceScene(std::make_unique<Scene>());
        // Returning true claims the touch, so that its end is delivered to this listener too and
        // makes a second request.
        return true;
    };
    l->onEnded = [&](const Touch&) { d.replaceScene(std::make_unique<Scene>()); };
    d.getRunningScene()->addTouchListener(l);
    d.touchBegan(0, {10, 10});
    d.touchEnded(0, {10, 10});
    qmtest::runFrames(1);
    // Both requests land in the one frame. The tracked scene dies once, and the scene from the
    // first request is replaced in turn.
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(d.frameCount(), 1u);
}

TEST_F(DirectorTest, FrameStartHooksRunBeforeTheTimersEveryTickAndOutliveReset) {
    auto& d = Director::instance();
    d.runWithScene(std::make_unique<Scene>());
    std::vector<char> order;
    d.getRunningScene()->schedule([&](float) { order.push_back('t'); }, 0.0f, "timer");
    const int hook = d.addFrameStartHook([&] { order.push_back('h'); });
    qmtest::runFrames(2);
    EXPECT_EQ(order, (std::vector<char>{'h', 't', 'h', 't'}));
    // Drops the scene along with its timer but keeps the hook, so only 'h' is recorded from here
    // on.
    d.reset();
    order.clear();
    qmtest::runFrames(1);
    EXPECT_EQ(order, (std::vector<char>{'h'}));
    // Since reset() keeps hooks, this one must be removed by its id, or it would go on writing to
    // the local vector after the test.
    d.removeFrameStartHook(hook);
    qmtest::runFrames(1);
    EXPECT_EQ(order, (std::vector<char>{'h'}));
}

// Several scene changes asked for in one frame all land, in order.
TEST_F(DirectorTest, RequestsInOneFrameApplyInOrder) {
    enum Step { Push, Replace, Pop };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        size_t scenes;       // on the stack afterwards
        int topDeaths;       // scenes made by the steps that died
        bool baseRuns;       // the first scene runs again
        int baseDeaths = 0;  // the first scene was replaced
    };
    // In the first case the push gives two scenes and the replace swaps the upper one, so two
    // remain and one has died. In "replace then push" the base itself dies, and its replacement
    // lies under the pushed scene.
    const Case cases[] = {
        {"push then replace keeps the base and replaces the pushed", {Push, Replace}, 2, 1, false},
        {"push then pop leaves the base running", {Push, Pop}, 1, 1, true},
        {"two pushes stack", {Push, Push}, 3, 0, false},
        {"replace then push", {Replace, Push}, 2, 0, false, 1},
        {"push, push, pop, pop", {Push, Push, Pop, Pop}, 1, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once per test, not once per case, so each case clears the engine itself.
        qmtest::resetEngine();
        auto& d = Director::instance();
        int baseDeaths = 0;
        int deaths = 0;
        d.runWithScene(std::make_unique<TrackedScene>(&baseDeaths));
        Scene* base = d.getRunningScene();
        // All the steps are asked for inside one callback, so they queue up together before any of
        // them is carried out.
        base->scheduleOnce(
            [&](float) {
                for (Step s : c.steps) {
                    if (s == Push) d.pushScene(std::make_unique<TrackedScene>(&deaths));
                    if (s == Replace) d.replaceScene(std::make_unique<TrackedScene>(&deaths));
                    if (s == Pop) d.popScene();
                }
            },
            0.0f, "ask");
        qmtest::runFrames(1);
        EXPECT_EQ(d.sceneCount(), c.scenes);
        EXPECT_EQ(d.pendingCount(), 0u);
        EXPECT_EQ(deaths, c.topDeaths);
        EXPECT_EQ(baseDeaths, c.baseDeaths);
        EXPECT_EQ(d.getRunningScene() == base, c.baseRuns);
        // A replaced base has been destroyed, so it may be asked for its state only when it did
        // not die.
        if (baseDeaths == 0) {
            EXPECT_EQ(base->isRunning(), c.baseRuns);
        }
        EXPECT_FALSE(d.hasEnded());
        // Destroys the remaining tracked scenes while the counters they write to still exist; both
        // counters end with this round of the loop.
        d.reset();
    }
}

TEST_F(DirectorTest, ANullSceneIsRefusedWithAWarning) {
    auto& d = Director::instance();
    d.runWithScene(std::make_unique<Scene>());
    Scene* running = d.getRunningScene();
    // Starts after the valid scene is running, so that the count below covers the three refused
    // calls.
    WarningCapture capture;
    d.replaceScene(nullptr);
    d.pushScene(nullptr);
    d.runWithScene(nullptr);
    // A frame has to pass to show that no refused request was left waiting to take effect.
    qmtest::runFrames(1);
    EXPECT_EQ(d.getRunningScene(), running);
    EXPECT_EQ(d.sceneCount(), 1u);
    ASSERT_EQ(capture.warnings().size(), 3u);
    EXPECT_TRUE(capture.contains("replaceScene"));
    EXPECT_TRUE(capture.contains("pushScene"));
    EXPECT_TRUE(capture.contains("runWithScene"));
}

TEST_F(DirectorTest, AChangeAskedForWhileOneLandsWaitsForTheNextFrame) {
    auto& d = Director::instance();
    d.runWithScene(std::make_unique<Scene>());
    int deaths = 0;
    // A scene that asks for the next one as it starts running.
    class Forwarding : public Scene {
    public:
        explicit Forwarding(int* deaths) : deaths_(deaths) {}
        ~Forwarding() override { ++*deaths_; }
        void onEnter() override {
            // The base class enters first, so the request comes from a scene that has completed
            // its own entry.
            Scene::onEnter();
            Director::instance().replaceScene(std::make_unique<Scene>());
        }

    private:
        int* deaths_;
    };
    d.replaceScene(std::make_unique<Forwarding>(&deaths));
    qmtest::runFrames(1);
    // The first frame brought in the forwarding scene, whose own request then stayed queued
    // instead of landing in the same pass; it is therefore still alive here.
    EXPECT_EQ(d.pendingCount(), 1u);
    EXPECT_EQ(deaths, 0);
    qmtest::runFrames(1);
    EXPECT_EQ(d.pendingCount(), 0u);
    // The second frame carries out the waiting request, and the forwarding scene dies with it.
    EXPECT_EQ(deaths, 1);
}

}  // namespace
