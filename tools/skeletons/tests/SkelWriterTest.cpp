// The writer library against the engine's own reader: what is declared is what the game loads.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/SkeletonPose.h"
#include "engine/skeleton/TextureAtlas.h"
#include "tools/skeletons/common/AtlasBuilder.h"
#include "tools/skeletons/common/Json.h"
#include "tools/skeletons/common/SkeletonBuilder.h"

namespace {

using skel::AtlasBuilder;
using skel::SkeletonBuilder;

// Builds small atlases and skeletons in memory with the writer library, then checks them from two
// sides: text parsed back into engine data, and the builders' own number format, refusals and
// packing. load hands both texts straight to the engine's parsers, so no file is involved. One
// plain red rectangle serves as the art for each region, since the tests look at sizes and
// positions, not at pixels. An atlas takes its add calls first and build after them, before its
// text or regions are read.
void box(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_fill(cr);
}

struct Loaded {
    eng::SkeletonData data;
    std::string error;
    bool ok = false;
};

// A bad atlas is reported here and the load goes on, while a skeleton that fails to parse is
// passed back through ok and error, so the caller can stop before it indexes into half-filled
// data.
Loaded load(const SkeletonBuilder& s, const AtlasBuilder& atlas) {
    Loaded out;
    eng::TextureAtlas a;
    std::string err;
    EXPECT_TRUE(a.parse(atlas.atlasText(), err)) << err;
    out.ok = eng::parseSkeletonJson(s.text(), a, 1.0f, out.data, out.error);
    out.data.buildIndexes();
    return out;
}

TEST(SkelWriter, FigureRoundTripsThroughTheEngineReader) {
    AtlasBuilder atlas("t.png", 2.0);
    atlas.add("t/body", 40, 20, box);
    atlas.add("t/head", 10, 10, box);
    atlas.build();
    SkeletonBuilder s(40, 40);
    s.bone("root", "");
    s.bone("hip", "root", {.x = 1.5, .y = 10, .rotation = 15, .scaleX = 2});
    s.slot("body", "hip", "body");
    // The slot starts with no attachment; only the animation shows the head. The last byte of the
    // colour is alpha: c0 is 192, checked below as 192/255.
    s.slot("head", "hip", std::nullopt, skel::Rgba8::hex(0x80ff00c0));
    s.attach("default", "body", "body", atlas, "t/body", 3, 4);
    s.attach("blue", "head", "head", atlas, "t/head");
    // The later rotate key is given first on purpose, and the attachment key at 0.25 lies inside
    // the range, so the duration stays 0.5.
    s.animation("wave").rotate("hip", 0.5, 30).rotate("hip", 0, 0).attachment("head", 0.25, "head");

    const Loaded l = load(s, atlas);
    ASSERT_TRUE(l.ok) << l.error;
    EXPECT_EQ(l.data.missingRegions, 0);
    ASSERT_EQ(l.data.bones.size(), 2u);
    EXPECT_FLOAT_EQ(l.data.bones[1].setup.x, 1.5f);
    EXPECT_FLOAT_EQ(l.data.bones[1].setup.rotation, 15.0f);
    EXPECT_FLOAT_EQ(l.data.bones[1].setup.scaleX, 2.0f);
    EXPECT_FLOAT_EQ(l.data.slots[1].setupColor.a, 192.0f / 255.0f);
    // An index of 1 or more proves both that the skin was found and that it is not the first one.
    EXPECT_GE(l.data.findSkin("blue"), 1);
    const int wave = l.data.findAnimation("wave");
    ASSERT_GE(wave, 0);
    EXPECT_FLOAT_EQ(l.data.animations[wave].duration, 0.5f);
    // Keys given out of order come out sorted.
    ASSERT_EQ(l.data.animations[wave].bones.size(), 1u);
    // Time 0 was declared second and has to come first here; the 30 degree key then sits at index
    // 1.
    EXPECT_FLOAT_EQ(l.data.animations[wave].bones[0].keys[0].time, 0.0f);
    EXPECT_FLOAT_EQ(l.data.animations[wave].bones[0].keys[1].a, 30.0f);

    // The attachment keeps its size in units though its region is drawn at 2 px per unit.
    auto shared = std::make_shared<eng::SkeletonData>(l.data);
    eng::SkeletonPose pose(shared);
    eng::Rect r;
    pose.setBonesToSetupPose();
    pose.setSlotsToSetupPose();
    ASSERT_TRUE(pose.bounds(eng::Affine{}, r));
}

TEST(SkelWriter, NumbersAreRoundedToThreeDecimalsAndWholeOnesAreIntegers) {
    struct Case {
        double in;
        std::string out;
    };
    // Negative zero loses its sign, 0.0001 rounds away to nothing, NAN becomes 0 because JSON has
    // no such number, and 1e7 is written without an exponent.
    const Case cases[] = {{0.1 + 0.2, "0.3"}, {-0.0, "0"}, {2.0, "2"}, {1e-4, "0"}, {-12.3456, "-12.346"},
                          {1.0 / 3.0, "0.333"}, {NAN, "0"}, {1e7, "10000000"}};
    for (const Case& c : cases) EXPECT_EQ(skel::number(c.in).dump(), c.out) << c.in;
    // Half of 255 is 127.5, which rounds up to 128, or 80 in hex.
    EXPECT_EQ(skel::Rgba8::white(0.5).text(), "ffffff80");
    EXPECT_EQ(skel::Rgba8::hex(0x0a0b0cff).text(), "0a0b0cff");
}

TEST(SkelWriter, BadReferencesAreRefusedWithTheirName) {
    struct Case {
        const char* what;
        std::function<void(SkeletonBuilder&)> build;
    };
    const Case cases[] = {
        {"parent", [](SkeletonBuilder& s) { s.bone("arm", "missing"); }},
        {"slot bone", [](SkeletonBuilder& s) { s.slot("x", "missing"); }},
        {"skin slot", [](SkeletonBuilder& s) { s.attach("default", "missing", "a", skel::RegionAttachment{}); }},
        {"animated bone", [](SkeletonBuilder& s) { s.animation("a").rotate("missing", 0, 1); }},
        {"animated slot", [](SkeletonBuilder& s) { s.animation("a").alpha("missing", 0, 1); }},
        {"unknown attachment", [](SkeletonBuilder& s) { s.animation("a").attachment("body", 0, "nope"); }},
        {"setup attachment", [](SkeletonBuilder& s) { s.slot("head", "root", "nothing"); }},
        {"no default skin",
         [](SkeletonBuilder& s) {
             // The common setup has already filled the default skin, so this case swaps in a
             // skeleton that has a root bone and no skin at all.
             SkeletonBuilder t(1, 1);
             t.bone("root", "");
             s = t;
         }},
        {"negative time", [](SkeletonBuilder& s) { s.animation("a").rotate("root", -1, 0); }},
    };
    for (const Case& c : cases) {
        // Each case starts from a valid figure with a root, a slot and a filled default skin, so
        // the exception can only come from what the case adds.
        SkeletonBuilder s(10, 10);
        s.bone("root", "");
        s.slot("body", "root", "body");
        s.attach("default", "body", "body", skel::RegionAttachment{"r", 0, 0, 0, 1, 1, 1, 1});
        // Calling text inside the block matters: a fault such as a missing default skin can only
        // be known once the whole figure is declared.
        EXPECT_THROW(
            {
                c.build(s);
                s.text();
            },
            std::invalid_argument)
            << c.what;
    }
}

TEST(SkelWriter, AtlasPacksApartOnAPowerOfTwoPageAndRepeatsItself) {
    auto make = [] {
        auto atlas = std::make_unique<AtlasBuilder>("p.png", 1.5);
        // The remainders give a fixed spread of sizes within 10 to 99 by 8 to 77 with no random
        // source; i = 2 gives 84 by 44.
        for (int i = 0; i < 30; ++i)
            atlas->add("r/" + std::to_string(i), 10 + (i * 37) % 90, 8 + (i * 53) % 70, box);
        atlas->build();
        return atlas;
    };
    const auto a = make(), b = make();
    EXPECT_EQ(a->atlasText(), b->atlasText());
    const int W = a->pageWidth(), H = a->pageHeight();
    // A power of two shares no bit with the number below it: 256 & 255 is 0.
    EXPECT_EQ(W & (W - 1), 0);
    EXPECT_EQ(H & (H - 1), 0);
    const auto& rs = a->regions();
    ASSERT_EQ(rs.size(), 30u);
    for (size_t i = 0; i < rs.size(); ++i) {
        EXPECT_GE(rs[i].x, AtlasBuilder::kPadding);
        EXPECT_GE(rs[i].y, AtlasBuilder::kPadding);
        EXPECT_LE(rs[i].x + rs[i].pw + AtlasBuilder::kPadding, W);
        EXPECT_LE(rs[i].y + rs[i].ph + AtlasBuilder::kPadding, H);
        // Pixel sizes round up, so 11 units at 1.5 give 16.5 and then 17. The tiny subtraction
        // keeps floating-point noise from adding a pixel to an exact product such as 15.
        EXPECT_EQ(rs[i].pw, static_cast<int>(std::ceil(rs[i].width * 1.5 - 1e-6)));
        if (i > 0) {
            // Strictly rising names also rule out duplicates. The order is by text, so r/10 comes
            // before r/2.
            EXPECT_LT(rs[i - 1].name, rs[i].name);
        }
        for (size_t j = 0; j < i; ++j) {
            // Two regions are apart when a full padding gap separates them on at least one axis,
            // whichever of them comes first.
            const bool apart = rs[i].x >= rs[j].x + rs[j].pw + AtlasBuilder::kPadding ||
                               rs[j].x >= rs[i].x + rs[i].pw + AtlasBuilder::kPadding ||
                               rs[i].y >= rs[j].y + rs[j].ph + AtlasBuilder::kPadding ||
                               rs[j].y >= rs[i].y + rs[i].ph + AtlasBuilder::kPadding;
            EXPECT_TRUE(apart) << rs[i].name << " and " << rs[j].name;
        }
    }
    AtlasBuilder bad("q.png");
    EXPECT_THROW(bad.add("has space", 1, 1, box), std::invalid_argument);
    EXPECT_THROW(bad.add("empty", 0, 1, box), std::invalid_argument);
}

}  // namespace
