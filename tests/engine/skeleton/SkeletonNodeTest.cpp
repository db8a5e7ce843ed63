/*
 * Checks the figure node from the outside: its clock, the pose that follows from it, its skins,
 * its bounds and its behaviour on bad names and bad files. Tests set an animation, advance the
 * clock with update and then read bone values, which brings the pose up to date on demand. Data is
 * shared between figures, while clock, skin and pose belong to each one. The later tests go
 * through the scene loop and the file loader instead of the parsed fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Warning.h"
#include "engine/render/Texture.h"
#include "engine/services/FileUtils.h"
#include "engine/skeleton/SkeletonLoader.h"
#include "engine/skeleton/SkeletonNode.h"
#include "tests/engine/skeleton/SkeletonFixtures.h"
#include "tests/support/TestEnv.h"

namespace {

using namespace eng;

// Each test starts from a reset engine with the fixture directory as content root, so a test may
// replace the search paths without harming the next.
class SkeletonNodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        qmtest::resetEngine();
        setContentSearchPaths({skeltest::fixtureRoot()});
    }
};

// Reads the bone's own rotation, relative to its parent, not the world transform. Asking for the
// pose also makes a figure apply any steps that so far only moved its clock.
float hipRotation(const SkeletonNode& n) { return n.pose().bone(n.data().findBone("hip")).rotation; }
float hipX(const SkeletonNode& n) { return n.pose().bone(n.data().findBone("hip")).x; }

TEST_F(SkeletonNodeTest, LoopingAnimationWrapsAround) {
    auto fig = SkeletonNode::create(skeltest::figure());
    ASSERT_TRUE(fig->setAnimation(0, "move", true));
    EXPECT_EQ(fig->currentAnimation(), "move");
    EXPECT_FALSE(fig->isAnimationComplete());
    for (int i = 0; i < 10; ++i) fig->update(0.1f);  // 1.0 s: one round exactly
    fig->update(0.25f);
    EXPECT_NEAR(fig->animationTime(), 0.25f, 1e-4f);
    // The hip turns from 0 to 10 degrees in the first half second, so a quarter second gives 5.
    EXPECT_NEAR(hipRotation(*fig), 5.0f, 1e-3f);
    // For a looping animation "complete" means that at least one round has ended; it does not stop
    // playing.
    EXPECT_TRUE(fig->isAnimationComplete());  // gone round once
    EXPECT_TRUE(fig->isLooping());
    // 0.25 + 10.5 = 10.75, so ten whole rounds drop out and 0.75 is left. The hip is then on its
    // way back from 10 to 0 and stands at 5 again.
    fig->update(10.5f);  // many rounds in one step
    EXPECT_NEAR(fig->animationTime(), 0.75f, 1e-3f);
    EXPECT_NEAR(hipRotation(*fig), 5.0f, 1e-2f);
}

// A figure nobody looks at only moves its clock; asked afterwards it shows exactly what a figure
// looked at every frame shows, and a change to the pose lands on the pose as it stood.
TEST_F(SkeletonNodeTest, UnwatchedFigureIsPosedWhenAsked) {
    auto watched = SkeletonNode::create(skeltest::figure());
    auto unwatched = SkeletonNode::create(skeltest::figure());
    for (SkeletonNode* f : {watched.get(), unwatched.get()}) ASSERT_TRUE(f->setAnimation(0, "move", true));
    // Thirteen steps of 0.025 s bring both clocks to 0.325 s. The watched figure is posed at each
    // step by the bounding box query, the other not once until the loop below reads it.
    for (int i = 0; i < 13; ++i) {
        watched->update(0.025f);
        (void)watched->getBoundingBox();
        unwatched->update(0.025f);
    }
    for (int b = 0; b < static_cast<int>(watched->data().bones.size()); ++b) {
        const Affine& a = watched->pose().boneWorld(b);
        const Affine& u = unwatched->pose().boneWorld(b);
        EXPECT_FLOAT_EQ(a.tx, u.tx) << b;
        EXPECT_FLOAT_EQ(a.ty, u.ty) << b;
        EXPECT_FLOAT_EQ(a.a, u.a) << b;
    }
    EXPECT_EQ(watched->getBoundingBox().size.width, unwatched->getBoundingBox().size.width);

    unwatched->update(0.1f);
    unwatched->clearAnimation();  // keeps the pose of the last step, not of the step before
    // Brings the watched figure to the same 0.425 s. Had clearing dropped the pending step, the
    // other would still show the pose of 0.325 s.
    watched->update(0.1f);
    EXPECT_FLOAT_EQ(hipRotation(*unwatched), hipRotation(*watched));
    // With the animation cleared nothing poses over the bones again, so the setup rotation stays.
    unwatched->setBonesToSetupPose();
    EXPECT_FLOAT_EQ(hipRotation(*unwatched), unwatched->data().bones[unwatched->data().findBone("hip")].setup.rotation);
}

TEST_F(SkeletonNodeTest, PlayedOnceHoldsItsLastFrame) {
    auto fig = SkeletonNode::create(skeltest::figure());
    ASSERT_TRUE(fig->setAnimation(0, "die", false));
    fig->update(0.3f);
    EXPECT_FALSE(fig->isAnimationComplete());
    // Three quarters of the way to -90 degrees: 0.3 / 0.4 * -90 = -67.5.
    EXPECT_NEAR(hipRotation(*fig), -67.5f, 1e-3f);
    fig->update(0.3f);
    EXPECT_TRUE(fig->isAnimationComplete());
    // The steps add up to 0.6 s, but the clock stops at the animation's end. Unlike a loop, it
    // does not wrap round to 0.2.
    EXPECT_FLOAT_EQ(fig->animationTime(), 0.4f);
    EXPECT_NEAR(hipRotation(*fig), -90.0f, 1e-3f);
    fig->update(5.0f);
    EXPECT_NEAR(hipRotation(*fig), -90.0f, 1e-3f);
    // A key of -1 means the slot shows nothing; the head hidden during the animation stays hidden
    // after its end.
    EXPECT_EQ(fig->pose().slotAttachmentKey(fig->data().findSlot("head")), -1);
    EXPECT_FLOAT_EQ(fig->animationDuration("die"), 0.4f);
}

TEST_F(SkeletonNodeTest, SetAnimationRestartsAndPosesAtOnce) {
    auto fig = SkeletonNode::create(skeltest::figure());
    ASSERT_TRUE(fig->setAnimation(0, "stepped", true));
    fig->update(0.6f);
    EXPECT_NEAR(hipX(*fig), 10.0f, 1e-4f);
    // Setting the animation that is already playing starts it over. The pose must show time 0
    // without an update in between, or the old frame would be seen once more.
    ASSERT_TRUE(fig->setAnimation(0, "stepped", true));
    EXPECT_FLOAT_EQ(fig->animationTime(), 0.0f);
    EXPECT_NEAR(hipX(*fig), 0.0f, 1e-4f);

    // The set-up sequence the game uses: skin, animation, setup pose, then update(0).
    ASSERT_TRUE(fig->setAnimation(0, "die", false));
    fig->update(0.2f);
    // Resets the pose but not the clock, which stays at 0.2 s. That is why the next update, even
    // of zero length, brings back half of the -90 degrees.
    fig->setToSetupPose();
    EXPECT_NEAR(hipRotation(*fig), 0.0f, 1e-4f);
    fig->update(0.0f);
    EXPECT_NEAR(hipRotation(*fig), -45.0f, 1e-3f);  // the animation poses again, time unchanged
}

TEST_F(SkeletonNodeTest, TimeScaleSpeedsUpAndBadValuesAreIgnored) {
    auto fig = SkeletonNode::create(skeltest::figure());
    fig->setAnimation(0, "move", true);
    fig->setTimeScale(2.0f);
    // Neither a negative scale nor NaN may replace the 2 set before.
    fig->setTimeScale(-1.0f);
    fig->setTimeScale(std::nanf(""));
    EXPECT_FLOAT_EQ(fig->getTimeScale(), 2.0f);
    fig->update(0.1f);
    EXPECT_NEAR(fig->animationTime(), 0.2f, 1e-5f);
    // Bad time steps are dropped before they reach the clock. A NaN added once would make every
    // later time NaN as well.
    fig->update(-3.0f);
    fig->update(std::nanf(""));
    EXPECT_NEAR(fig->animationTime(), 0.2f, 1e-5f);
}

TEST_F(SkeletonNodeTest, UnknownNamesLeaveTheFigureAsItWasAndWarnOnce) {
    // Kept in a variable because two figures must share it: which names have been warned about is
    // remembered with the data, not with the figure.
    auto data = skeltest::figure();
    auto fig = SkeletonNode::create(data);
    ASSERT_TRUE(fig->setSkin("alt"));
    ASSERT_TRUE(fig->setAnimation(0, "move", true));
    fig->update(0.3f);
    const float rotation = hipRotation(*fig);

    eng::WarningCapture warnings;
    EXPECT_FALSE(fig->setAnimation(0, "dance", true));
    EXPECT_FALSE(fig->setAnimation(0, "dance", false));
    EXPECT_FALSE(fig->setSkin("gold"));
    EXPECT_FALSE(fig->setSkin("gold"));
    // The animation exists, but track 1 is refused, and with a warning of its own.
    EXPECT_FALSE(fig->setAnimation(1, "move", true));
    // An unknown name has duration 0. Asking adds no second warning about "dance", as the count at
    // the end confirms.
    EXPECT_FLOAT_EQ(fig->animationDuration("dance"), 0.0f);
    // Another figure of the same data has been warned about already.
    auto other = SkeletonNode::create(data);
    EXPECT_FALSE(other->setAnimation(0, "dance", true));
    const std::string err = warnings.text();

    EXPECT_EQ(fig->currentAnimation(), "move");
    EXPECT_EQ(fig->currentSkin(), "alt");
    EXPECT_TRUE(fig->isLooping());
    EXPECT_NEAR(fig->animationTime(), 0.3f, 1e-5f);
    // Exact equality is meant: a refused call must not touch the pose at all.
    EXPECT_FLOAT_EQ(hipRotation(*fig), rotation);
    EXPECT_EQ(other->currentAnimation(), "");
    EXPECT_FALSE(fig->hasAnimation("dance"));
    EXPECT_TRUE(fig->hasAnimation("die"));
    EXPECT_TRUE(fig->hasSkin("bare"));
    EXPECT_FALSE(fig->hasSkin("gold"));

    // Counts how often a text occurs in the captured warnings. The search goes on one character
    // after each hit, so it ends when none is left.
    auto count = [&](const std::string& what) {
        size_t n = 0;
        for (size_t p = err.find(what); p != std::string::npos; p = err.find(what, p + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("no animation 'dance'"), 1u) << err;
    EXPECT_EQ(count("no skin 'gold'"), 1u) << err;
    EXPECT_EQ(count("no track '1'"), 1u) << err;
}

TEST_F(SkeletonNodeTest, FiguresShareDataWithoutChangingIt) {
    auto data = skeltest::figure();
    // A real copy of the bones, taken before any figure plays, so that a write into the shared
    // data would show up as a difference.
    const std::vector<BoneData> bonesBefore = data->bones;
    auto a = SkeletonNode::create(data);
    auto b = SkeletonNode::create(data);
    a->setSkin("alt");
    a->setAnimation(0, "die", false);
    // Plays to the end, which hides the head and turns the hip to -90 degrees in this figure's
    // pose alone.
    a->update(0.4f);
    b->setAnimation(0, "move", true);
    b->update(0.5f);

    EXPECT_EQ(&a->data(), &b->data());
    EXPECT_EQ(b->currentSkin(), "default");
    EXPECT_NEAR(hipRotation(*a), -90.0f, 1e-3f);
    EXPECT_NEAR(hipRotation(*b), 10.0f, 1e-3f);
    ASSERT_EQ(data->bones.size(), bonesBefore.size());
    for (size_t i = 0; i < bonesBefore.size(); ++i) EXPECT_EQ(data->bones[i].setup, bonesBefore[i].setup);
    // Created after the others have moved, yet it must start from the setup pose with its head
    // shown.
    auto fresh = SkeletonNode::create(data);
    EXPECT_FLOAT_EQ(hipRotation(*fresh), 0.0f);
    EXPECT_NE(fresh->pose().slotAttachmentKey(fresh->data().findSlot("head")), -1);
}

TEST_F(SkeletonNodeTest, BoundingBoxIsTheUnionOfQuadsInTheParentSpace) {
    auto fig = SkeletonNode::create(skeltest::figure());
    // Setup pose: body x -8..8, y 24..56; arm x 10..42, y 56..64; head x -8..8, y 62..78.
    Rect box = fig->getBoundingBox();
    EXPECT_NEAR(box.minX(), -8, 1e-3f);
    EXPECT_NEAR(box.maxX(), 42, 1e-3f);
    EXPECT_NEAR(box.minY(), 24, 1e-3f);
    EXPECT_NEAR(box.maxY(), 78, 1e-3f);

    fig->setPosition(100, 200);
    // Scale applies before position, per axis: x from 100 - 8*2 = 84 to 100 + 42*2 = 184, y from
    // 200 + 24*0.5 = 212 to 200 + 78*0.5 = 239.
    fig->setScale(2.0f, 0.5f);
    box = fig->getBoundingBox();
    EXPECT_NEAR(box.minX(), 84, 1e-3f);
    EXPECT_NEAR(box.maxX(), 184, 1e-3f);
    EXPECT_NEAR(box.minY(), 212, 1e-3f);
    EXPECT_NEAR(box.maxY(), 239, 1e-3f);

    fig->setScale(1.0f);
    // The old y range 24..78 becomes x 124..178, and the old x range -8..42, negated, becomes y
    // 158..208.
    fig->setRotation(90.0f);  // clockwise: (x, y) -> (y, -x)
    box = fig->getBoundingBox();
    EXPECT_NEAR(box.minX(), 124, 1e-3f);
    EXPECT_NEAR(box.maxX(), 178, 1e-3f);
    EXPECT_NEAR(box.minY(), 158, 1e-3f);
    EXPECT_NEAR(box.maxY(), 208, 1e-3f);

    // A figure without data is allowed. Having no quads, it answers with an empty box at its own
    // position rather than at the origin.
    auto empty = SkeletonNode::create(nullptr);
    empty->setPosition(5, 6);
    EXPECT_EQ(empty->getBoundingBox(), Rect(5, 6, 0, 0));
}

TEST_F(SkeletonNodeTest, AnimatesEveryFrameWhileInTheRunningScene) {
    auto scene = std::make_unique<Scene>();
    // Ownership of the scene moves to the director on the next line, so a plain pointer is kept
    // for adding to it.
    Scene* s = scene.get();
    Director::instance().runWithScene(std::move(scene));
    auto* fig = s->add(SkeletonNode::create(skeltest::figure()));
    fig->setAnimation(0, "move", true);
    // Nobody calls update here; the running scene does, with one fixed step per frame.
    qmtest::runFrames(4);
    EXPECT_NEAR(fig->animationTime(), 4 * kFrameStep, 1e-5f);
    fig->setVisible(false);  // hidden figures keep their clock
    qmtest::runFrames(2);
    EXPECT_NEAR(fig->animationTime(), 6 * kFrameStep, 1e-5f);
    // The scene owned the figure, so the pointer is not used after this. The last frame shows that
    // the loop runs on without it.
    fig->removeFromParent();
    qmtest::runFrames(1);
}

TEST_F(SkeletonNodeTest, DescribesItselfForDumps) {
    // Goes through the loader because the dump needs the file path; skeltest::figure() parses text
    // and is given none.
    auto fig = SkeletonNode::create(loadSkeleton("fixtures/figure.json", "fixtures/figure.atlas", 1.0f));
    fig->setAnimation(0, "move", true);
    NodeDump dump;
    fig->describe(dump);
    EXPECT_STREQ(fig->kindName(), "SkeletonNode");
    EXPECT_EQ(dump.file, "fixtures/figure.json");
    EXPECT_EQ(dump.extra, "move");
}

TEST_F(SkeletonNodeTest, LoadsThroughTheContentPathAndThePictureCache) {
    auto d = loadSkeleton("fixtures/figure.json", "fixtures/figure.atlas", 2.0f);
    ASSERT_FALSE(d->empty());
    EXPECT_FALSE(d->broken);
    EXPECT_FLOAT_EQ(d->bones[d->findBone("hip")].setup.y, 80.0f);
    ASSERT_EQ(d->pageTextures.size(), 1u);
    ASSERT_NE(d->pageTextures[0], nullptr);
    // The load scale enlarges the figure, not its picture: the page keeps its 64 pixels.
    EXPECT_EQ(d->pageTextures[0]->width(), 64);
    // The same key the loading scene preloads: the page beside the atlas.
    EXPECT_TRUE(TextureCache::instance().contains("fixtures/figure.png"));
    // The page's path is the atlas's directory plus the page name. An atlas path without a
    // directory gives the bare name.
    EXPECT_EQ(atlasPagePath("spine/gun.atlas", "gun.png"), "spine/gun.png");
    EXPECT_EQ(atlasPagePath("gun.atlas", "gun.png"), "gun.png");
}

TEST_F(SkeletonNodeTest, UnreadableFilesGiveEmptyDataAndOneWarningEach) {
    const std::string dir = qmtest::makeTempDir();
    // The temporary directory holds the broken files and the fixture root the good ones; both are
    // needed, since each case pairs one of each or names a missing file.
    setContentSearchPaths({dir, skeltest::fixtureRoot()});
    {
        std::FILE* f = std::fopen((dir + "/broken.json").c_str(), "w");
        std::fputs("{\"bones\": [ {\"name\": \"a\", \"parent\": \"ghost\"} ]}", f);
        // Closing writes the buffered text out, so it must happen before the loader opens the
        // file.
        std::fclose(f);
        f = std::fopen((dir + "/broken.atlas").c_str(), "w");
        std::fputs("page x.png 0 0\n", f);
        std::fclose(f);
    }
    const struct {
        const char* json;
        const char* atlas;
        const char* warned;
    } cases[] = {
        {"fixtures/missing.json", "fixtures/figure.atlas", "fixtures/missing.json"},
        {"fixtures/figure.json", "fixtures/missing.atlas", "fixtures/missing.atlas"},
        {"broken.json", "fixtures/figure.atlas", "broken.json"},
        {"fixtures/figure.json", "broken.atlas", "broken.atlas"},
    };
    for (const auto& c : cases) {
        eng::WarningCapture warnings;
        auto d = loadSkeleton(c.json, c.atlas, 1.0f);
        // The second load of the same pair must stay silent. One warning takes one line, so a
        // single newline in the captured text proves it.
        auto again = loadSkeleton(c.json, c.atlas, 1.0f);
        const std::string err = warnings.text();
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->empty() && d->bones.empty() && d->animations.empty()) << c.json;
        EXPECT_TRUE(d->broken);
        // The data carries the JSON path even when the atlas was at fault.
        EXPECT_EQ(d->jsonFile, c.json);
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find(c.warned), std::string::npos) << err;

        // A figure of it runs and answers like any other, quietly.
        eng::WarningCapture quiet;
        auto fig = SkeletonNode::create(d);
        // Unlike a wrong name on good data, this gives no warning: the load has already reported
        // the cause, and further messages would only repeat it.
        EXPECT_FALSE(fig->setAnimation(0, "move", true));
        EXPECT_FALSE(fig->setSkin("alt"));
        fig->setToSetupPose();
        fig->update(0.1f);
        EXPECT_EQ(fig->currentAnimation(), "");
        EXPECT_EQ(quiet.text(), "");
    }
}

}  // namespace
