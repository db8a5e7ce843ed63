/*
 * Checks how a SkeletonPose turns animation data into bone values, slot contents, world transforms
 * and drawn corners. Most tests build skeleton data from the shared figure or a small JSON text,
 * make a pose on it, put it in a state with apply or setSkin, and read bones and slots back
 * through indexes found by name. One pose is usually reused across a whole table of cases, so a
 * state left over from the previous case would show up as a wrong value. The last test gives the
 * pose no data and expects it to draw nothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/skeleton/SkeletonPose.h"
#include "tests/engine/skeleton/SkeletonFixtures.h"

namespace {

using namespace eng;

// Angles compared on the circle.
void expectAngle(float got, float want) {
    // The remainder folds the difference into -180 to 180, so equal directions written differently
    // compare as equal: got -90 and want 270 differ by -360, which folds to 0.
    const float d = std::remainder(got - want, 360.0f);
    EXPECT_NEAR(d, 0.0f, 1e-3f) << "got " << got << ", want " << want;
}

// One row of the sampling table. What a and b mean depends on property: Rotate compares a alone
// with the rotation, Translate compares a and b with x and y, and Scale compares them with scaleX
// and scaleY.
struct Sample {
    const char* animation;
    float time;
    const char* bone;
    BoneProperty property;
    float a;
    float b;
};

TEST(SkeletonPose, SamplesTimelinesOnAndBetweenKeys) {
    auto d = skeltest::figure();
    const Sample samples[] = {
        // Linear, between and on keys; the hip's setup y of 40 is added to translate keys.
        {"move", 0.0f, "hip", BoneProperty::Rotate, 0, 0},
        {"move", 0.25f, "hip", BoneProperty::Rotate, 5, 0},
        {"move", 0.5f, "hip", BoneProperty::Rotate, 10, 0},
        {"move", 0.75f, "hip", BoneProperty::Rotate, 5, 0},
        {"move", 1.0f, "hip", BoneProperty::Rotate, 0, 0},
        {"move", 0.25f, "hip", BoneProperty::Translate, 0, 42},
        {"move", 0.5f, "hip", BoneProperty::Translate, 0, 44},
        // Stepped segments hold their first key up to the next.
        {"stepped", 0.0f, "hip", BoneProperty::Translate, 0, 40},
        {"stepped", 0.49f, "hip", BoneProperty::Translate, 0, 40},
        {"stepped", 0.5f, "hip", BoneProperty::Translate, 10, 40},
        {"stepped", 0.99f, "hip", BoneProperty::Translate, 10, 40},
        {"stepped", 1.0f, "hip", BoneProperty::Translate, 20, 40},
        // Before the first key a timeline holds it; after the last, the last. Scale multiplies.
        {"grow", 0.0f, "arm", BoneProperty::Scale, 1, 1},
        {"grow", 0.625f, "arm", BoneProperty::Scale, 1.5f, 0.75f},
        {"grow", 5.0f, "arm", BoneProperty::Scale, 2, 0.5f},
        // Bones an animation does not key stay in the setup pose.
        {"grow", 0.625f, "hip", BoneProperty::Translate, 0, 40},
    };
    // The same pose serves the whole table, so each apply has to start from the setup pose. The
    // last "stepped" row leaves the hip at x 20, and the final "grow" row expects it back at x 0
    // although "grow" does not key the hip.
    SkeletonPose pose(d);
    for (const Sample& s : samples) {
        // The lookup result is used directly as an index, so each name in the table must exist in
        // the fixture.
        pose.apply(d->animations[d->findAnimation(s.animation)], s.time);
        const BoneTransform& b = pose.bone(d->findBone(s.bone));
        const std::string what = std::string(s.animation) + " at " + std::to_string(s.time);
        switch (s.property) {
            case BoneProperty::Rotate:
                EXPECT_NEAR(b.rotation, s.a, 1e-4f) << what;
                break;
            case BoneProperty::Translate:
                EXPECT_NEAR(b.x, s.a, 1e-4f) << what;
                EXPECT_NEAR(b.y, s.b, 1e-4f) << what;
                break;
            case BoneProperty::Scale:
                EXPECT_NEAR(b.scaleX, s.a, 1e-4f) << what;
                EXPECT_NEAR(b.scaleY, s.b, 1e-4f) << what;
                break;
        }
    }
}

// The difference between two rotation keys is wrapped before blending. From 350 to 10 it is -340,
// which wraps to 20, so a quarter of the way gives 355. From 0 to 270 it wraps to -90, so a
// quarter gives -22.5.
TEST(SkeletonPose, RotationTakesTheShortWayRound) {
    auto d = skeltest::figure();
    SkeletonPose pose(d);
    const AnimationData& spin = d->animations[d->findAnimation("spin")];
    const int head = d->findBone("head");  // keys 350 -> 10: through 0, not back through 180
    const int arm = d->findBone("arm");    // keys 0 -> 270: a quarter turn clockwise
    const struct {
        float time, head, arm;
    } cases[] = {{0.0f, 350, 0}, {0.25f, 355, -22.5f}, {0.5f, 0, -45}, {0.75f, 5, -67.5f}, {1.0f, 10, 270}};
    for (const auto& c : cases) {
        pose.apply(spin, c.time);
        // The comparison has to be made on the circle because blending may pass 360 or go below 0.
        // At time 0.5 the head may read 360 or 0, and at time 1 the arm may read 270 or -90.
        expectAngle(pose.bone(head).rotation, c.head);
        expectAngle(pose.bone(arm).rotation, c.arm);
    }
}

TEST(SkeletonPose, SlotTimelinesSwitchAttachmentsAndBlendColours) {
    auto d = skeltest::figure();
    SkeletonPose pose(d);
    const AnimationData& die = d->animations[d->findAnimation("die")];
    const int head = d->findSlot("head");
    pose.apply(die, 0.1f);
    // The assertion stops the test here, since the next line reads through the pointer.
    ASSERT_NE(pose.slotAttachment(head), nullptr);
    EXPECT_EQ(pose.slotAttachment(head)->name, "head");
    pose.apply(die, 0.2f);
    // A null attachment means the slot shows nothing. The slot's colour is still blended while it
    // is hidden, as the checks below require.
    EXPECT_EQ(pose.slotAttachment(head), nullptr);
    const Rgba& c = pose.slotColor(head);
    EXPECT_NEAR(c.r, 1.0f, 1e-4f);
    EXPECT_NEAR(c.g, 0.5f, 1e-4f);
    // Time 0.2 lies halfway between an alpha of 1 and one of 128/255, about 0.502, so the blend is
    // about 0.751.
    EXPECT_NEAR(c.a, (1.0f + 128.0f / 255.0f) / 2.0f, 1e-4f);
    // Another animation starts from the setup pose again.
    pose.apply(d->animations[d->findAnimation("move")], 0.1f);
    ASSERT_NE(pose.slotAttachment(head), nullptr);
    EXPECT_EQ(pose.slotColor(head), Rgba{});
}

TEST(SkeletonPose, NestedBonesComposeRotationAndNonUniformScale) {
    // a: at (10, 20), turned 90, scaled (2, 1); b: at (5, 0) in a, scaled (1, 3); c: at (0, 2) in b, turned -90.
    // Worked by hand: a maps (x, y) to (10 - y, 20 + 2x); b to (10 - 3y, 30 + 2x); c to (4 + 3x, 30 + 2y).
    auto d = skeltest::parse(R"({
        "bones": [ { "name": "a", "x": 10, "y": 20, "rotation": 90, "scaleX": 2 },
                   { "name": "b", "parent": "a", "x": 5, "scaleY": 3 },
                   { "name": "c", "parent": "b", "y": 2, "rotation": -90 } ],
        "slots": [ { "name": "s", "bone": "c", "attachment": "head" } ],
        "skins": { "default": { "s": { "head": { "x": 1, "rotation": 90, "width": 2, "height": 4 } } } }
    })");
    SkeletonPose pose(d);
    struct Case {
        const char* bone;
        Vec2 in, out;
    } cases[] = {
        {"a", {0, 0}, {10, 20}}, {"a", {1, 0}, {10, 22}}, {"a", {0, 1}, {9, 20}}, {"b", {0, 0}, {10, 30}},
        {"b", {0, 1}, {7, 30}},  {"c", {0, 0}, {4, 30}},  {"c", {1, 0}, {7, 30}}, {"c", {0, 1}, {4, 32}},
    };
    // For a and c the origin and the two unit points fix the whole affine map: the origin gives
    // the translation, and the other two give the axes once it is subtracted.
    for (const Case& c : cases) {
        const Vec2 p = pose.boneWorld(d->findBone(c.bone)).apply(c.in);
        EXPECT_NEAR(p.x, c.out.x, 1e-4f) << c.bone;
        EXPECT_NEAR(p.y, c.out.y, 1e-4f) << c.bone;
    }

    // The 2 x 4 attachment, turned 90 about its offset (1, 0) in c, seen through a figure at (100, 50).
    std::vector<Vec2> quad;
    // The matrix given here only moves by (100, 50). The callback copies the four corners so that
    // their order can be checked after the walk.
    pose.forEachQuad({1, 0, 0, 1, 100, 50},
                     [&](const RegionAttachment&, int, const Vec2* corners) { quad.assign(corners, corners + 4); });
    ASSERT_EQ(quad.size(), 4u);
    // Corners run round the picture from its own lower left. That corner is (-1, -2) from the
    // centre; turned 90 it is (2, -1), the offset makes it (3, -1) in c, c maps it to (13, 28),
    // and the figure's place adds up to (113, 78).
    const Vec2 want[4] = {{113, 78}, {113, 82}, {101, 82}, {101, 78}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(quad[i].x, want[i].x, 1e-3f) << i;
        EXPECT_NEAR(quad[i].y, want[i].y, 1e-3f) << i;
    }
    Rect box;
    ASSERT_TRUE(pose.bounds({}, box));
    // With the default transform the box is in the figure's own space, so the limits are the
    // corners above without the (100, 50) shift.
    EXPECT_NEAR(box.minX(), 1, 1e-3f);
    EXPECT_NEAR(box.maxX(), 13, 1e-3f);
    EXPECT_NEAR(box.minY(), 28, 1e-3f);
    EXPECT_NEAR(box.maxY(), 32, 1e-3f);
}

TEST(SkeletonPose, SkinsSwapAttachmentsAndFallBackToDefault) {
    auto d = skeltest::figure();
    SkeletonPose pose(d);
    const int head = d->findSlot("head");
    const int body = d->findSlot("body");
    struct Case {
        const char* skin;
        const char* headRegion;
    } cases[] = {{"default", "head"}, {"alt", "head_alt"}, {"bare", "head"}, {"default", "head"}};
    // The order matters: "bare" follows "alt", so a head kept from the previous skin would show as
    // "head_alt" instead of the default "head".
    for (const Case& c : cases) {
        pose.setSkin(d->findSkin(c.skin));
        ASSERT_NE(pose.slotAttachment(head), nullptr) << c.skin;
        EXPECT_EQ(pose.slotAttachment(head)->region, c.headRegion) << c.skin;
        // The skins do not have the body: it comes from "default".
        ASSERT_NE(pose.slotAttachment(body), nullptr) << c.skin;
        EXPECT_EQ(pose.slotAttachment(body)->region, "body") << c.skin;
    }
    // An index far beyond the fixture's skins must leave the pose wearing "default" rather than an
    // invalid skin.
    pose.setSkin(99);
    EXPECT_EQ(pose.skin(), d->findSkin("default"));
}

TEST(SkeletonPose, EmptyDataPosesAndDrawsNothing) {
    // A pose may be made without data. Each call below must then cope with having no bones or
    // slots, and bounds reports false because there is nothing to enclose.
    SkeletonPose pose(nullptr);
    pose.setToSetupPose();
    pose.updateWorldTransforms();
    int quads = 0;
    pose.forEachQuad({}, [&](const RegionAttachment&, int, const Vec2*) { ++quads; });
    EXPECT_EQ(quads, 0);
    Rect box;
    EXPECT_FALSE(pose.bounds({}, box));
}

}  // namespace
