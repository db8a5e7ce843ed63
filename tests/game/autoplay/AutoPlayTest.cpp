// The autoplay players in a battle: what the view sees, and each policy played through touches.

#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/autoplay/AutoPolicy.h"
#include "game/autoplay/BattleView.h"
#include "game/battle/ScenePlay.h"
#include "tests/game/battle/BattleTest.h"

namespace {

using battletest::BattleTest;
using battletest::kFrame;

class AutoPlayTest : public BattleTest {
protected:
    // The figures must be chosen before the battle starts, and the view can attach only once start
    // has set play. A fatal assertion leaves only the function it stands in, so callers wrap open
    // in ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void open(const char* script) {
        battletest::useContentFigures();
        ASSERT_NO_FATAL_FAILURE(start(script));
        ASSERT_TRUE(view.attach(play)) << "the battle's pictures and figures are found";
    }
    BattleView view;
};

TEST_F(AutoPlayTest, SeesTheZombiesOnTheFieldNearestFirst) {
    ASSERT_NO_FATAL_FAILURE(open("L 1 0 3 L 60 0 1"));
    float t = 0.0f;
    // Time passes to the view along with each frame, so it sees the battle as it develops rather
    // than only its end state. After four seconds the three zombies of the first group are
    // expected, and the single one of the "L 60" group is not.
    for (int i = 0; i < battletest::framesFor(4.0f); ++i, t += kFrame) {
        eng::Director::instance().tick(kFrame);
        view.look(t);
    }
    ASSERT_EQ(view.zombies().size(), 3u);
    // Each zombie is compared with the one before it, and the comparison is strict, so two at the
    // same x would fail too.
    for (size_t i = 1; i < view.zombies().size(); ++i)
        EXPECT_LT(view.zombies()[i - 1].position.x, view.zombies()[i].position.x);
    for (const SeenZombie& z : view.zombies()) {
        EXPECT_LT(z.position.x, 1280.0f) << "on the screen";
        EXPECT_FALSE(z.big);
        EXPECT_EQ(z.look, 0);
    }
    EXPECT_EQ(view.health(), 100.0f);
    EXPECT_FALSE(view.victoryShown());
    EXPECT_FALSE(view.defeatShown());
    EXPECT_EQ(view.shotsSeen(), 0);
}

struct PolicyCase {
    const char* policy;
    bool wins;
};

class AutoPlayPolicyTest : public AutoPlayTest, public ::testing::WithParamInterface<PolicyCase> {};

// Two small waves of walkers: every player that touches wins; one that never touches is walked over.
TEST_P(AutoPlayPolicyTest, PlaysTheBattleThroughTouches) {
    const PolicyCase& c = GetParam();
    const AutoPolicy* policy = findAutoPolicy(c.policy);
    ASSERT_NE(policy, nullptr);
    ASSERT_NO_FATAL_FAILURE(open("L 1 0 4 L 8 0 4"));
    AutoPlayer player(*policy, 11);
    float t = 0.0f;
    // The limit of 120 seconds ends a battle that is never decided. Both flags are then false, and
    // one of the two outcome checks below fails whichever result the case expects.
    for (int i = 0; i < battletest::framesFor(120.0f) && !view.victoryShown() && !view.defeatShown(); ++i) {
        // The player acts before the tick, so its touches are already delivered when the frame
        // runs.
        player.play(view, t);
        eng::Director::instance().tick(kFrame);
        t += kFrame;
    }
    EXPECT_EQ(view.victoryShown(), c.wins);
    EXPECT_EQ(view.defeatShown(), !c.wins);
    if (c.wins) {
        EXPECT_GT(view.shotsSeen(), 8);
        // Every one of the eight walkers was seen to be hit, and not every shot hits.
        EXPECT_GE(view.hitsSeen(), 8);
        EXPECT_LE(view.hitsSeen(), view.shotsSeen());
    } else {
        EXPECT_EQ(view.shotsSeen(), 0);
    }
}

// The policy name becomes part of the test name, so it may hold only letters, digits and
// underscores and must differ from case to case.
INSTANTIATE_TEST_SUITE_P(Policies, AutoPlayPolicyTest,
                         ::testing::Values(PolicyCase{"strong", true}, PolicyCase{"average", true},
                                           PolicyCase{"casual", true}, PolicyCase{"idle", false}),
                         [](const auto& test) { return std::string(test.param.policy); });

TEST(AutoPolicyTable, NamesAreUniqueAndTheHumanFiguresOrdered) {
    int count = 0;
    const AutoPolicy* all = autoPolicies(count);
    ASSERT_GE(count, 4);
    EXPECT_STREQ(all[0].name, "average");
    // Comparing addresses rather than names is what proves uniqueness: if two entries shared a
    // name, the lookup could return only one of them and the check would fail for the other.
    for (int i = 0; i < count; ++i) EXPECT_EQ(findAutoPolicy(all[i].name), &all[i]);
    EXPECT_EQ(findAutoPolicy("nobody"), nullptr);
    const AutoPolicy& strong = *findAutoPolicy("strong");
    const AutoPolicy& average = *findAutoPolicy("average");
    const AutoPolicy& casual = *findAutoPolicy("casual");
    // Smaller figures mean better play, and both rows are strict, so two policies with equal
    // values would fail.
    EXPECT_LT(strong.reactionSeconds, average.reactionSeconds);
    EXPECT_LT(average.reactionSeconds, casual.reactionSeconds);
    EXPECT_LT(strong.aimErrorPoints, average.aimErrorPoints);
    EXPECT_LT(average.aimErrorPoints, casual.aimErrorPoints);
    // Nobody reacts faster than a simple visual reaction allows.
    EXPECT_GE(strong.reactionSeconds, 0.2f);
    EXPECT_FALSE(findAutoPolicy("idle")->touches);
}

}  // namespace
