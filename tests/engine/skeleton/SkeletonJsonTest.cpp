/*
 * Checks how a JSON description becomes skeleton data: what is read, what is scaled, what is
 * tolerated and what is refused. Inputs are the fixture figure or small inline texts, parsed
 * together with an atlas that supplies region sizes and texture coordinates. Accepted input is
 * judged by looking names up and following the resulting indices; refused input must give false,
 * an error text and data with no content left from the attempt.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/skeleton/SkeletonJson.h"
#include "tests/engine/skeleton/SkeletonFixtures.h"

namespace {

using namespace eng;

// Follows the chain the data uses: slot and name give a key, the skin's table turns the key into
// an index, and the index picks the attachment. A negative value at either step means there is
// none, hence null. The skin is always number 0, which is the default one.
const RegionAttachment* defaultAttachment(const SkeletonData& d, std::string_view slot, std::string_view name) {
    const int key = d.findAttachmentKey(d.findSlot(slot), name);
    if (key < 0) return nullptr;
    const int index = d.skins[0].byKey[key];
    return index < 0 ? nullptr : &d.attachments[index];
}

// Compares with a tolerance, since corners and texture coordinates come out of float arithmetic.
void expectNear(Vec2 got, Vec2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
}

TEST(SkeletonJson, ReadsTheFixtureFigure) {
    auto d = skeltest::figure();
    ASSERT_EQ(d->bones.size(), 4u);
    ASSERT_EQ(d->slots.size(), 3u);
    EXPECT_EQ(d->size, (Size{50, 80}));
    // The parent is stored as an index into the same bone list, not as a name.
    EXPECT_EQ(d->bones[d->findBone("head")].parent, d->findBone("hip"));
    EXPECT_EQ(d->bones[d->findBone("arm")].setup, (BoneTransform{10, 20, 0, 1, 1}));
    EXPECT_EQ(d->slots[1].name, "arm");  // draw order is file order
    // Colour bytes become fractions of 255, so the expected values are written as the same
    // divisions to compare exactly.
    EXPECT_EQ(d->slots[1].setupColor, (Rgba{1.0f, 128.0f / 255.0f, 64.0f / 255.0f, 1.0f}));
    EXPECT_EQ(d->skins[0].name, "default");
    // Index 0 belongs to the default skin, so a named skin must be found at 1 or above; their
    // order among themselves is left open.
    EXPECT_GE(d->findSkin("alt"), 1);
    EXPECT_GE(d->findSkin("bare"), 1);
    EXPECT_EQ(d->missingRegions, 0);
    ASSERT_EQ(d->pageFiles.size(), 1u);
    EXPECT_EQ(d->pageFiles[0], "figure.png");

    const RegionAttachment* arm = defaultAttachment(*d, "arm", "arm");
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(arm->page, 0);
    // 32 x 8 centred 16 along the bone.
    expectNear(arm->corners[0], {0, -4});
    // Corners run counter-clockwise from the lower left: (0,-4), (32,-4), (32,4), (0,4).
    expectNear(arm->corners[1], {32, -4});
    expectNear(arm->corners[2], {32, 4});
    expectNear(arm->corners[3], {0, 4});
    // Region 32,0 32x8 on a 64x32 page; v grows downwards.
    expectNear(arm->uv[0], {0.5f, 0.25f});
    // Corner 0 is the lower left: u = 32/64 = 0.5, v = 8/32 = 0.25. Corner 2 is the upper right: u
    // = (32+32)/64 = 1, v = 0.
    expectNear(arm->uv[2], {1.0f, 0.0f});

    const int die = d->findAnimation("die");
    ASSERT_GE(die, 0);
    EXPECT_FLOAT_EQ(d->animations[die].duration, 0.4f);
    // The length of an animation is not a field the test reads from the text; it is the time of
    // the last key, as the "late" animation further down shows.
    EXPECT_FLOAT_EQ(d->animations[d->findAnimation("move")].duration, 1.0f);
    // Lookup is case-sensitive, and a name that is not found gives -1.
    EXPECT_EQ(d->findAnimation("Move"), -1);
}

TEST(SkeletonJson, ScaleMultipliesLengthsButNotAnglesOrFactors) {
    const std::string json = skeltest::readFixture("figure.json");
    TextureAtlas atlas;
    std::string error;
    ASSERT_TRUE(atlas.parse(skeltest::readFixture("figure.atlas"), error));
    SkeletonData d;
    ASSERT_TRUE(parseSkeletonJson(json, atlas, 2.0f, d, error)) << error;
    // The hip stands at 40 in the file, so a load scale of 2 puts it at 80.
    EXPECT_FLOAT_EQ(d.bones[d.findBone("hip")].setup.y, 80.0f);
    EXPECT_EQ(d.size, (Size{100, 160}));
    // The upper right corner was (32, 4) at scale 1; both the size and the offset along the bone
    // double.
    expectNear(defaultAttachment(d, "arm", "arm")->corners[2], {64, 8});

    const AnimationData& move = d.animations[d.findAnimation("move")];
    for (const BoneTimeline& tl : move.bones) {
        if (tl.property == BoneProperty::Translate) {
            EXPECT_FLOAT_EQ(tl.keys[1].b, 8.0f);
        } else if (tl.property == BoneProperty::Rotate) {
            // An angle must come through as written; doubling it would give 20 and turn the figure
            // too far.
            EXPECT_FLOAT_EQ(tl.keys[1].a, 10.0f);
        }
    }
    const AnimationData& grow = d.animations[d.findAnimation("grow")];
    // A scale key is a factor on lengths that are already doubled. Multiplying it as well would
    // give 4 and enlarge the bone twice over.
    EXPECT_FLOAT_EQ(grow.bones[0].keys[1].a, 2.0f);
}

TEST(SkeletonJson, ToleratesWhatIsHarmless) {
    // Unknown fields, unsorted keys, a missing region, sizes from the region, an empty animation.
    auto d = skeltest::parse(R"({
        "hash": "abc", "skeleton": { "spine": "x" },
        "bones": [ { "name": "root", "length": 3 } ],
        "slots": [ { "name": "a", "bone": "root", "attachment": "head" },
                   { "name": "b", "bone": "root", "attachment": "ghost" } ],
        "skins": { "default": { "a": { "head": {} }, "b": { "ghost": { "width": 4, "height": 4 } } } },
        "animations": {
            "late": { "bones": { "root": { "rotate": [ { "time": 2, "angle": 5 }, { "time": 0.5, "angle": 1 } ] } } },
            "nothing": {}
        }
    })");
    ASSERT_EQ(d->slots.size(), 2u);
    const RegionAttachment* head = defaultAttachment(*d, "a", "head");
    ASSERT_NE(head, nullptr);
    // With no size in the description the region's 16 x 16 is used, centred on the bone, so the
    // upper right corner lies at half of it.
    expectNear(head->corners[2], {8, 8});  // the 16 x 16 region's own size
    // A region the atlas lacks does not fail the parse: the attachment stays with page -1, and the
    // data counts such regions and keeps the first name for a message.
    EXPECT_EQ(defaultAttachment(*d, "b", "ghost")->page, -1);
    EXPECT_EQ(d->missingRegions, 1);
    EXPECT_EQ(d->firstMissingRegion, "ghost");

    const AnimationData& late = d->animations[d->findAnimation("late")];
    // Duration is the largest key time, 2, although that key is listed first. The keys themselves
    // are sorted, so key 0 is the one at 0.5.
    EXPECT_FLOAT_EQ(late.duration, 2.0f);
    EXPECT_FLOAT_EQ(late.bones[0].keys[0].time, 0.5f);
    EXPECT_FLOAT_EQ(d->animations[d->findAnimation("nothing")].duration, 0.0f);
}

TEST(SkeletonJson, AnEmptyObjectIsAnEmptySkeleton) {
    auto d = skeltest::parse("{}");
    EXPECT_TRUE(d->empty());
    // Even an empty description gets the default skin, so code may index skin 0 without a check.
    ASSERT_EQ(d->skins.size(), 1u);
    EXPECT_EQ(d->skins[0].name, "default");
}

// Builds a list of n root bones named b0, b1 and so on. The names differ, so a refusal cannot come
// from a duplicate.
std::string manyBones(int n) {
    std::string s = R"({"bones":[)";
    for (int i = 0; i < n; ++i) s += (i ? "," : "") + std::string(R"({"name":"b)") + std::to_string(i) + "\"}";
    return s + "]}";
}

TEST(SkeletonJson, RefusesMalformedDescriptionsAndLeavesDataEmpty) {
    // Valid beginnings for the cases below: what follows them is then the sole reason for the
    // refusal.
    const std::string bone = R"("bones":[{"name":"root"}])";
    const std::string slot = bone + R"(,"slots":[{"name":"s","bone":"root"}])";
    // Unknown fields are normally ignored, so it is the 200 nested arrays that must be refused
    // here, not the name "x".
    const std::string deep = R"({"x":)" + std::string(200, '[') + std::string(200, ']') + "}";
    // The cases go from broken text through bones, header, slots, skins and animations to the
    // limits. Note that a parent listed after its child is refused, as is a bone that is its own
    // parent: parents come first in the list.
    const std::string cases[] = {
        "",
        "not json",
        "{\"bones\": [",
        "[]",
        "42",
        R"({"bones": 5})",
        R"({"bones":[{"parent":"x"}]})",
        R"({"bones":[{"name":""}]})",
        R"({"bones":[{"name":7}]})",
        R"({"bones":[{"name":"a"},{"name":"a"}]})",
        R"({"bones":[{"name":"a","parent":"zz"}]})",
        R"({"bones":[{"name":"a","parent":"b"},{"name":"b"}]})",
        R"({"bones":[{"name":"a","parent":"a"}]})",
        R"({"bones":[{"name":"a","x":"3"}]})",
        R"({"bones":[{"name":"a","x":1e999}]})",
        R"({"bones":[{"name":"a","y":-1e20}]})",
        R"({"bones":[{"name":"a","scaleX":5000}]})",
        R"({"bones":[{"name":"a","rotation":null}]})",
        R"({"skeleton":{"version":2}})",
        R"({"skeleton":{"width":-1}})",
        R"({"skeleton":[]})",
        "{" + bone + R"(,"slots":[{"name":"s"}]})",
        "{" + bone + R"(,"slots":[{"name":"s","bone":"nobody"}]})",
        "{" + bone + R"(,"slots":[{"name":"s","bone":"root"},{"name":"s","bone":"root"}]})",
        "{" + bone + R"(,"slots":[{"name":"s","bone":"root","color":"ff00"}]})",
        "{" + bone + R"(,"slots":[{"name":"s","bone":"root","color":"gg0000ff"}]})",
        "{" + bone + R"(,"slots":[{"name":"s","bone":"root","attachment":3}]})",
        "{" + bone + R"(,"slots":{}})",
        "{" + slot + R"(,"skins":[]})",
        "{" + slot + R"(,"skins":{"default":{"nope":{}}}})",
        "{" + slot + R"(,"skins":{"default":{"s":{"a":{"width":-1,"height":2}}}}})",
        "{" + slot + R"(,"skins":{"default":{"s":{"a":{"height":-0.5}}}}})",
        "{" + slot + R"(,"skins":{"default":{"s":{"a":{"type":"mesh"}}}}})",
        "{" + slot + R"(,"skins":{"default":{"s":{"a":[]}}}})",
        "{" + slot + R"(,"skins":{"default":{"s":{"a":{"region":5}}}}})",
        "{" + slot + R"(,"skins":{"":{}}})",
        "{" + slot + R"(,"animations":[]})",
        "{" + slot + R"(,"animations":{"":{}}})",
        "{" + slot + R"(,"animations":{"a":{"bones":{"ghost":{}}}}})",
        "{" + slot + R"(,"animations":{"a":{"slots":{"ghost":{}}}}})",
        "{" + slot + R"(,"animations":{"a":{"bones":{"root":{"shear":[]}}}}})",
        "{" + slot + R"(,"animations":{"a":{"bones":{"root":{"rotate":{}}}}}})",
        "{" + slot + R"(,"animations":{"a":{"bones":{"root":{"rotate":[5]}}}}})",
        "{" + slot + R"(,"animations":{"a":{"bones":{"root":{"rotate":[{"time":-1}]}}}}})",
        "{" + slot + R"(,"animations":{"a":{"bones":{"root":{"rotate":[{"time":"0"}]}}}}})",
        "{" + slot + R"(,"animations":{"a":{"bones":{"root":{"rotate":[{"curve":"bezier"}]}}}}})",
        "{" + slot + R"(,"animations":{"a":{"bones":{"root":{"rotate":[{"curve":[0.25,0,0.75,1]}]}}}}})",
        "{" + slot + R"(,"animations":{"a":{"bones":{"root":{"translate":[{"x":1e30}]}}}}})",
        "{" + slot + R"(,"animations":{"a":{"slots":{"s":{"color":[{"color":"red"}]}}}}})",
        "{" + slot + R"(,"animations":{"a":{"slots":{"s":{"attachment":[{"name":false}]}}}}})",
        "{" + slot + R"(,"animations":{"a":{"slots":{"s":{"drawOrder":[]}}}}})",
        deep,
        manyBones(1025),
    };
    // The atlas is left empty on purpose. A missing region is tolerated, so it cannot be what
    // makes a case fail.
    for (const std::string& json : cases) {
        TextureAtlas atlas;
        SkeletonData d;
        // Set beforehand to show that a refusal clears the content but keeps the file name, which
        // is needed to say where the data came from.
        d.jsonFile = "keep.json";
        std::string error;
        // The printed text is cut short because the case with 1025 bones is many thousand
        // characters long.
        EXPECT_FALSE(parseSkeletonJson(json, atlas, 1.0f, d, error)) << json.substr(0, 200);
        EXPECT_FALSE(error.empty()) << json.substr(0, 200);
        EXPECT_TRUE(d.bones.empty() && d.slots.empty() && d.animations.empty() && d.attachments.empty())
            << json.substr(0, 200);
        ASSERT_EQ(d.skins.size(), 1u);
        EXPECT_EQ(d.jsonFile, "keep.json");
    }
    // The limit itself is allowed.
    TextureAtlas atlas;
    SkeletonData d;
    std::string error;
    // 1024 bones pass and 1025 fail, which pins the limit from both sides.
    EXPECT_TRUE(parseSkeletonJson(manyBones(1024), atlas, 1.0f, d, error)) << error;
}

TEST(SkeletonJson, RefusesABadLoadScale) {
    // NaN and infinity need cases of their own: NaN compares false with everything, and infinity
    // is greater than zero, so a plain test for "zero or less" would let both through.
    for (float scale : {0.0f, -1.0f, std::nanf(""), INFINITY}) {
        TextureAtlas atlas;
        SkeletonData d;
        std::string error;
        EXPECT_FALSE(parseSkeletonJson(skeltest::readFixture("figure.json"), atlas, scale, d, error)) << scale;
        EXPECT_TRUE(d.empty());
    }
}

}  // namespace
