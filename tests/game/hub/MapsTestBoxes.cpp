// The bonus box's timer, the stored-box crate, the reward roll and the advertisement's answer.

#include <climits>
#include <memory>
#include <optional>
#include <string>

#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/services/MemoryStore.h"
#include "engine/services/Random.h"
#include "engine/services/Services.h"
#include "game/shell/TradeHelper.h"
#include "game/shell/TradeHost.h"
#include "tests/game/hub/MapsTestFixture.h"

namespace {

using mapstest::MapsTest;

// Heights of the bonus box on show and put away. A crate with boxes in it stands at the shown
// height too, but an empty one waits at 840, so the tests write that height out.
constexpr float kShownY = 672.0f;
constexpr float kHiddenY = 900.0f;

// Adds up everything a reward roll can raise, so a rise shows that something was granted whichever
// row came up. Money and the box count stay out: no roll pays money, and opening the crate lowers
// the box count.
int profileSum() {
    return ControlData::varGoldGame + ControlData::varSilverGame + ControlData::varExpGame +
           ControlData::getSupportNum(0) + ControlData::getSupportNum(1) + ControlData::getSupportNum(2) +
           ControlData::getSupportNum(3);
}

struct TimerCase {
    const char* name;
    std::optional<double> elapsed;  // seconds since the stored "zh"; none: "zh" never written
    bool restarts;                  // the first tick writes "zh" := now
    float yAfterTick;               // bonus box after the first tick
};

// The box is on show from 300 to 172800 whole seconds after "zh". A missing time, one in the
// future or one further back restarts the wait from now. The cases sit on both sides of each
// limit, and two lie far outside the range of int.
TEST_F(MapsTest, BonusBoxTimer) {
    const TimerCase cases[] = {
        {"fresh profile", std::nullopt, true, kHiddenY},
        {"299 s", 299.0, false, kHiddenY},
        {"299.9 s truncates to 299", 299.9, false, kHiddenY},
        {"300 s", 300.0, false, kShownY},
        {"172800 s", 172800.0, false, kShownY},
        {"172801 s", 172801.0, true, kHiddenY},
        {"clock set back", -1.0, true, kHiddenY},
        {"far past saturates", -1e12, true, kHiddenY},
        {"far future saturates", 1e12, true, kHiddenY},
    };
    for (const TimerCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh game, so the loop calls SetUp and TearDown itself, inside the
        // pair the test framework already runs. Both therefore have to bear being run several
        // times in one test.
        SetUp();
        if (c.elapsed) eng::Services::store().setDouble("zh", now - *c.elapsed);
        SceneMaps* hub = enterHub();
        ASSERT_TRUE(hub);
        ticks(1);
        // No case stores the present time itself, so finding it there means that the tick wrote
        // it. The default of -1 keeps a missing entry from passing as a restart.
        EXPECT_EQ(eng::Services::store().getDouble("zh", -1.0) == now, c.restarts);
        EXPECT_FLOAT_EQ(hub->bonusBox()->getPositionY(), c.yAfterTick);
        EXPECT_FLOAT_EQ(hub->bonusBox()->getPositionX(), 680.0f);
        if (c.restarts) {
            // The restarted wait runs its full 300 s.
            now += 299.0;
            // The clock moves only when the test moves it, so this tick sees exactly 299 s and the
            // next one exactly 300 s.
            ticks(1);
            EXPECT_FLOAT_EQ(hub->bonusBox()->getPositionY(), kHiddenY);
            now += 1.0;
            ticks(1);
            EXPECT_FLOAT_EQ(hub->bonusBox()->getPositionY(), kShownY);
        }
        TearDown();
    }
}

TEST_F(MapsTest, BonusBoxShowsWhileTheHubRunsAndVanishesAfterTwoDays) {
    // Starts 10 s short of the wait, so the box has to come out while the hub is already running
    // and not just when it is entered.
    eng::Services::store().setDouble("zh", now - 290.0);
    SceneMaps* hub = enterHub();
    ASSERT_TRUE(hub);
    ticks(1);
    EXPECT_FLOAT_EQ(hub->bonusBox()->getPositionY(), kHiddenY);
    now += 10.0;
    ticks(1);
    EXPECT_FLOAT_EQ(hub->bonusBox()->getPositionY(), kShownY);

    // The stored time is still kStart - 290, so the elapsed time is 172801 s, one second past the
    // last at which the box is on show.
    now = mapstest::kStart - 290.0 + 172801.0;
    ticks(1);  // the restart tick leaves the box where it was
    EXPECT_FLOAT_EQ(hub->bonusBox()->getPositionY(), kShownY);
    EXPECT_EQ(eng::Services::store().getDouble("zh", 0.0), now);
    // Now the elapsed time is 0, below the 300 s wait, and this tick puts the box away.
    ticks(1);
    EXPECT_FLOAT_EQ(hub->bonusBox()->getPositionY(), kHiddenY);
}

struct CrateCase {
    int boxes;
    float crateYAfter;  // after one touch
    int boxesAfter;
    bool rewarded;
};

// Follows one touch on the crate through to the closing of the panel. The last box sends the crate
// up to 840, and a touch with no boxes changes nothing. The roll is left to chance, so the checks
// hold for any reward.
TEST_F(MapsTest, CrateTouchSpendsOneBoxAndItsLabelCatchesUpOnOk) {
    const CrateCase cases[] = {
        {3, kShownY, 2, true},
        {2, kShownY, 1, true},
        {1, 840.0f, 0, true},
        {0, 840.0f, 0, false},
    };
    for (const CrateCase& c : cases) {
        SCOPED_TRACE(c.boxes);
        SetUp();
        ControlData::varBox = c.boxes;
        SceneMaps* hub = enterHub();
        ASSERT_TRUE(hub);
        EXPECT_FLOAT_EQ(hub->crate()->getPositionY(), c.boxes >= 1 ? kShownY : 840.0f);
        EXPECT_EQ(hub->boxCountLabel()->getString(), std::to_string(c.boxes));
        // Taken after the hub is entered and before the touch, so the difference is what the touch
        // itself granted.
        const int before = profileSum();

        tap(mapstest::kCrate.x, mapstest::kCrate.y);
        EXPECT_EQ(ControlData::varBox, c.boxesAfter);
        EXPECT_FLOAT_EQ(hub->crate()->getPositionY(), c.crateYAfter);
        EXPECT_EQ(hub->bonusLayer()->isVisible(), c.rewarded);
        EXPECT_EQ(profileSum() > before, c.rewarded);
        // The count on the crate is only brought up to date when the panel closes.
        EXPECT_EQ(hub->boxCountLabel()->getString(), std::to_string(c.boxes));
        if (c.rewarded) {
            // A second touch while the panel is up opens nothing.
            tap(mapstest::kCrate.x, mapstest::kCrate.y);
            EXPECT_EQ(ControlData::varBox, c.boxesAfter);
            // Closing the panel brings the label up to date. The totals and the box count must be
            // in the store by then, or a spent box would come back with the next load.
            tap(mapstest::kOk.x, mapstest::kOk.y);
            EXPECT_FALSE(hub->bonusLayer()->isVisible());
            EXPECT_EQ(hub->boxCountLabel()->getString(), std::to_string(c.boxesAfter));
            EXPECT_EQ(storedInt("zzv"), c.boxesAfter);
            EXPECT_EQ(storedInt("zj"), ControlData::varGoldGame);
            EXPECT_EQ(storedInt("zk"), ControlData::varSilverGame);
            EXPECT_EQ(storedInt("zl"), ControlData::varExpGame);
            EXPECT_EQ(storedInt("zz"), ControlData::varMoneyGame);
        }
        TearDown();
    }
}

TEST_F(MapsTest, CrateRollComesFromTheGamesRandomGenerator) {
    ControlData::varBox = 1;
    SceneMaps* hub = enterHub();
    ASSERT_TRUE(hub);
    // Seeding twice with the same number makes the crate draw the roll computed here. The hub is
    // entered before the seeding, so numbers drawn while it builds cannot shift the sequence.
    eng::seedRandom(42);
    const int roll = eng::randomInt() % 100;
    eng::seedRandom(42);
    tap(mapstest::kCrate.x, mapstest::kCrate.y);
    // The amount leads; a support item is named after it.
    EXPECT_EQ(hub->rewardAmountLabel()->getString().rfind(SceneMaps::rewardForRoll(roll).text, 0), 0u);
    EXPECT_EQ(hub->rewardIcon()->getFile(), SceneMaps::rewardForRoll(roll).icon);
}

struct RollCase {
    int roll;
    const char* icon;
    const char* text;
    int gold, silver, exp;  // added in memory
    int support;            // item whose count goes up by one, -1 none
};

// Tests the first and last roll of each row, so a limit moved by one shows up. Gold, silver and
// experience each take 15, 8 and 3 rolls, 26 in all, and the four items take 5, 6, 5 and 6: 78 +
// 22 covers 0 to 99 without a gap.
TEST_F(MapsTest, RewardRollRowBoundaries) {
    const RollCase cases[] = {
        {0, "quest/ic00.png", "+50", 50, 0, 0, -1},        {14, "quest/ic00.png", "+50", 50, 0, 0, -1},
        {15, "quest/ic00.png", "+100", 100, 0, 0, -1},     {22, "quest/ic00.png", "+100", 100, 0, 0, -1},
        {23, "quest/ic00.png", "+200", 200, 0, 0, -1},     {25, "quest/ic00.png", "+200", 200, 0, 0, -1},
        {26, "quest/ic01.png", "+100", 0, 100, 0, -1},     {40, "quest/ic01.png", "+100", 0, 100, 0, -1},
        {41, "quest/ic01.png", "+200", 0, 200, 0, -1},     {48, "quest/ic01.png", "+200", 0, 200, 0, -1},
        {49, "quest/ic01.png", "+400", 0, 400, 0, -1},     {51, "quest/ic01.png", "+400", 0, 400, 0, -1},
        {52, "end/icon_exp.png", "+200", 0, 0, 200, -1},   {66, "end/icon_exp.png", "+200", 0, 0, 200, -1},
        {67, "end/icon_exp.png", "+500", 0, 0, 500, -1},   {74, "end/icon_exp.png", "+500", 0, 0, 500, -1},
        {75, "end/icon_exp.png", "+1000", 0, 0, 1000, -1}, {77, "end/icon_exp.png", "+1000", 0, 0, 1000, -1},
        {78, "equip/ics00.png", "+1 SP Nemesis", 0, 0, 0, 0},         {82, "equip/ics00.png", "+1 SP Nemesis", 0, 0, 0, 0},
        {83, "equip/ics01.png", "+1 SP Dreadnaut", 0, 0, 0, 1},         {88, "equip/ics01.png", "+1 SP Dreadnaut", 0, 0, 0, 1},
        {89, "equip/ics02.png", "+1 SP Leviathan", 0, 0, 0, 2},         {93, "equip/ics02.png", "+1 SP Leviathan", 0, 0, 0, 2},
        {94, "equip/ics03.png", "+1 SP Recyclopse", 0, 0, 0, 3},         {99, "equip/ics03.png", "+1 SP Recyclopse", 0, 0, 0, 3},
    };
    // Starting totals above zero tell a reward that is added from one that replaces the total.
    ControlData::varGoldGame = 10;
    ControlData::varSilverGame = 20;
    ControlData::varExpGame = 30;
    eng::Services::store().setInt("zo2", 4);
    SceneMaps* hub = enterHub();
    ASSERT_TRUE(hub);
    for (const RollCase& c : cases) {
        SCOPED_TRACE(c.roll);
        // One hub serves all the cases and the rewards pile up, so each case compares with totals
        // read just before its own roll.
        const int gold = ControlData::varGoldGame;
        const int silver = ControlData::varSilverGame;
        const int exp = ControlData::varExpGame;
        const int storedGold = storedInt("zj");
        const int storedExp = storedInt("zl");
        int items[4];
        for (int i = 0; i < 4; ++i) items[i] = ControlData::getSupportNum(i);

        hub->showLayerBonus(c.roll);
        EXPECT_TRUE(hub->bonusLayer()->isVisible());
        EXPECT_EQ(hub->rewardIcon()->getFile(), c.icon);
        EXPECT_EQ(hub->rewardAmountLabel()->getString(), c.text);
        EXPECT_EQ(ControlData::varGoldGame - gold, c.gold);
        EXPECT_EQ(ControlData::varSilverGame - silver, c.silver);
        EXPECT_EQ(ControlData::varExpGame - exp, c.exp);
        // Exactly the named item may go up, by one. For a currency row support is -1, which
        // matches no index, so all four counts must stay as they were.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(ControlData::getSupportNum(i) - items[i], i == c.support ? 1 : 0);
        // The currencies on show follow at once.
        EXPECT_EQ(hub->currencyLabel(1)->getString(), std::to_string(ControlData::varGoldGame));
        EXPECT_EQ(hub->currencyLabel(2)->getString(), std::to_string(ControlData::varSilverGame));
        // The reward is saved before the panel shows it: a game ended on the panel keeps it.
        EXPECT_EQ(storedInt("zj"), ControlData::varGoldGame);
        EXPECT_EQ(storedInt("zl"), ControlData::varExpGame);
        // Showing a reward must not lower what was already saved.
        EXPECT_TRUE(storedGold <= storedInt("zj") && storedExp <= storedInt("zl"));
        // Closing the panel has to leave the same totals in the store, and it hides the panel so
        // that the next case can see it open again.
        tap(mapstest::kOk.x, mapstest::kOk.y);
        EXPECT_FALSE(hub->bonusLayer()->isVisible());
        EXPECT_EQ(storedInt("zj"), ControlData::varGoldGame);
        EXPECT_EQ(storedInt("zk"), ControlData::varSilverGame);
        EXPECT_EQ(storedInt("zl"), ControlData::varExpGame);
    }
}

TEST_F(MapsTest, ExperienceRewardAcrossALevelUpdatesBarAndLevelAtOnce) {
    // Label and bar count from the start of the level, not from zero: 450 of 500 is 90 percent.
    // After the reward, 650 - 500 leaves 150 of the 600 that level 2 spans, which is 25 percent.
    ControlData::varExpGame = 450;  // level 1: 450 of 500
    SceneMaps* hub = enterHub();
    ASSERT_TRUE(hub);
    EXPECT_EQ(hub->levelLabel()->getString(), "Lv.1");
    EXPECT_EQ(hub->expLabel()->getString(), "450/500");
    EXPECT_FLOAT_EQ(hub->expBar()->getPercentage(), 90.0f);
    // Roll 52 is the first of the +200 experience row. No tick follows, so level, label and bar
    // must all change within this call.
    hub->showLayerBonus(52);  // +200: 650, level 2 runs 500..1100
    EXPECT_EQ(ControlData::varLevelGame, 2);
    EXPECT_EQ(hub->levelLabel()->getString(), "Lv.2");
    EXPECT_EQ(hub->expLabel()->getString(), "150/600");
    EXPECT_FLOAT_EQ(hub->expBar()->getPercentage(), 25.0f);
}

// Level 30 has no next level, so its span is 0 and the label reads 0/0. A percentage worked out
// from that span would divide by zero, so the bar has to be set full instead. The second total
// lies close to the top of int.
TEST_F(MapsTest, TopLevelShowsAFullBar) {
    for (int exp : {500000, 2000000000}) {
        SCOPED_TRACE(exp);
        SetUp();
        ControlData::varExpGame = exp;
        SceneMaps* hub = enterHub();
        ASSERT_TRUE(hub);
        EXPECT_EQ(hub->levelLabel()->getString(), "Lv.30");
        EXPECT_EQ(hub->expLabel()->getString(), "0/0");
        EXPECT_FLOAT_EQ(hub->expBar()->getPercentage(), 100.0f);
        TearDown();
    }
}

TEST_F(MapsTest, RewardedAdvertisement) {
    // 1000 s lies within the time the box is on show, so the first tick brings it out without
    // restarting the wait.
    eng::Services::store().setDouble("zh", now - 1000.0);
    SceneMaps* hub = enterHub();
    ASSERT_TRUE(hub);
    ticks(1);
    ASSERT_FLOAT_EQ(hub->bonusBox()->getPositionY(), kShownY);

    // Touching the box only asks for the advertisement; nothing is granted yet.
    const int before = profileSum();
    tap(mapstest::kBonusBox.x, mapstest::kBonusBox.y);
    EXPECT_FALSE(hub->bonusLayer()->isVisible());
    EXPECT_EQ(profileSum(), before);

    // A refused answer must leave everything as it was: no reward, the same stored time and the
    // box still on show, so the player can try again.
    hub->didGetRewardedAds(false);
    EXPECT_FALSE(hub->bonusLayer()->isVisible());
    EXPECT_EQ(profileSum(), before);
    EXPECT_EQ(eng::Services::store().getDouble("zh", 0.0), now - 1000.0);
    EXPECT_FLOAT_EQ(hub->bonusBox()->getPositionY(), kShownY);

    // Moving the clock separates the time of the answer from the time of the touch; the new wait
    // has to count from the answer.
    now += 5.0;
    hub->didGetRewardedAds(true);
    EXPECT_TRUE(hub->bonusLayer()->isVisible());
    EXPECT_GT(profileSum(), before);
    EXPECT_EQ(eng::Services::store().getDouble("zh", 0.0), now);
    // The hub keeps the start time in memory as well as in the store, and the two must agree.
    EXPECT_EQ(hub->bonusStartTime(), now);
    // Here the box goes away at once, without waiting for a tick as it does after a restart by the
    // timer. The tick that follows must not bring it back.
    EXPECT_FLOAT_EQ(hub->bonusBox()->getPositionY(), kHiddenY);
    ticks(1);
    EXPECT_FLOAT_EQ(hub->bonusBox()->getPositionY(), kHiddenY);
}

}  // namespace

namespace {

using mapstest::MapsTest;

// While the reward panel shows, the hub's buttons beneath it do nothing; OK closes it.
TEST_F(MapsTest, TheRewardPanelIsModal) {
    ControlData::varBox = 2;
    SceneMaps* hub = enterHub();
    ASSERT_TRUE(hub);
    // This call opens the panel without spending a box, so the count of 2 has to hold through
    // every touch below.
    hub->showLayerBonus(20);
    const eng::Vec2 beneath[] = {{60, 500}, {60, 268}, {1220, 500}, mapstest::kShop, mapstest::kBattle,
                                 mapstest::kQuit, mapstest::kCrate};
    for (const eng::Vec2 p : beneath) {
        tap(p.x, p.y);
        // Gives a scene change time to happen, so that a button which did answer would be seen.
        qmtest::runFrames(2);
        EXPECT_EQ(running<SceneMaps>(), hub) << p.x << "," << p.y;
        EXPECT_TRUE(hub->bonusLayer()->isVisible()) << p.x << "," << p.y;
        EXPECT_EQ(ControlData::varBox, 2) << "no second box opens beneath the panel";
    }
    tap(mapstest::kOk.x, mapstest::kOk.y);
    EXPECT_FALSE(hub->bonusLayer()->isVisible());
}

// The box count fits its badge however many boxes are stored.
TEST_F(MapsTest, TheBoxCountFitsItsBadge) {
    // The label must hold the full number, so a long count has to fit by its size and not by being
    // cut short. Only the left and right edges are compared.
    for (const int boxes : {1, 9, 123, 1000000}) {
        SCOPED_TRACE(boxes);
        SetUp();
        ControlData::varBox = boxes;
        SceneMaps* hub = enterHub();
        ASSERT_TRUE(hub);
        const eng::Rect badge = hub->boxCountBadge()->getBoundingBox();
        const eng::Rect count = hub->boxCountLabel()->getBoundingBox();
        EXPECT_EQ(hub->boxCountLabel()->getString(), std::to_string(boxes));
        EXPECT_GE(count.minX(), badge.minX());
        EXPECT_LE(count.maxX(), badge.maxX());
    }
}

TEST_F(MapsTest, AnExperienceBelowItsLevelReadsFromZero) {
    // Taken as it stands, -5 would give a label that begins with a minus sign. Only the part
    // before the slash is checked, so the test does not depend on the span of the level.
    ControlData::varExpGame = -5;
    SceneMaps* hub = enterHub();
    ASSERT_TRUE(hub);
    EXPECT_EQ(hub->expLabel()->getString().substr(0, 2), "0/");
}

// Hidden above the screen the bonus box is still a node a touch there could reach: it answers
// only while it is on show.
TEST_F(MapsTest, TheHiddenBonusBoxTakesNoTouch) {
    // The host is set through a static call and would outlast the test, so it is taken away again
    // at the end.
    TradeHelper::setHost(TradeHost::create("grant"));
    // Ten seconds is short of the 300 s wait but still a valid time, so the tick keeps the box
    // hidden and leaves the stored time alone.
    eng::Services::store().setDouble("zh", now - 10.0);  // restarted ten seconds ago
    SceneMaps* hub = enterHub();
    ASSERT_TRUE(hub);
    ticks(1);
    ASSERT_FLOAT_EQ(hub->bonusBox()->getPositionY(), kHiddenY);
    const int before = profileSum();
    // Aims at the box's own position, x 680 and y 900, and not at the place where it stands when
    // on show.
    tap(hub->bonusBox()->getPositionX(), hub->bonusBox()->getPositionY());
    ticks(2);
    EXPECT_FALSE(hub->bonusLayer()->isVisible());
    EXPECT_EQ(profileSum(), before);
    EXPECT_EQ(eng::Services::store().getDouble("zh", 0.0), now - 10.0);
    TradeHelper::setHost(nullptr);
}

// A damaged experience total at either end of int shows as an empty or a full bar, never as an
// overflow on its way there.
TEST_F(MapsTest, DamagedExperienceFillsTheBarWithinItsEnds) {
    struct Case {
        int exp;
        float percent;
    };
    // INT_MIN would overflow when the start of a level is subtracted, INT_MAX when it is
    // multiplied up to a percentage. 499 of 500 is 99.8 percent and is expected as 99, because the
    // bar takes whole percents rounded down.
    for (const Case c : {Case{INT_MIN, 0.0f}, Case{-1, 0.0f}, Case{INT_MAX, 100.0f}, Case{499, 99.0f}}) {
        SCOPED_TRACE(c.exp);
        SetUp();
        // The total goes in through the store and the normal load, the way a damaged save would
        // reach the hub.
        eng::Services::store().setInt("zl", c.exp);
        ControlData::loadDataPlay();
        SceneMaps* hub = enterHub();
        ASSERT_TRUE(hub);
        EXPECT_FLOAT_EQ(hub->expBar()->getPercentage(), c.percent);
        TearDown();
    }
}

// The hub says in one line when progress cannot be saved, and only then.
TEST_F(MapsTest, TheHubSaysWhenProgressCannotBeSaved) {
    for (const bool failing : {false, true}) {
        SCOPED_TRACE(failing);
        SetUp();
        // The store is replaced after SetUp and before the hub is entered, so the hub is built on
        // the store under test.
        eng::Services::setStore(std::make_unique<eng::MemoryStore>(!failing));
        SceneMaps* hub = enterHub();
        ASSERT_TRUE(hub && hub->saveNotice());
        EXPECT_EQ(hub->saveNotice()->isVisible(), failing);
        // The text is there in both cases, so only the visibility tells the player that saving
        // fails.
        EXPECT_EQ(hub->saveNotice()->getString(), "Progress cannot be saved on this device");
        TearDown();
    }
}

}  // namespace
