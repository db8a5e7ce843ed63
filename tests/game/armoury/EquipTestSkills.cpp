// The skill panel of the equipment screen: what each row shows, upgrading for money, the top
// level, and the level saved at once while the money waits for the next save point.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Director.h"
#include "engine/core/Warning.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/Services.h"
#include "game/data/ControlData.h"
#include "tests/game/armoury/EquipTestKit.h"
#include "tests/support/TestEnv.h"

namespace {

using equiptest::EquipTest;
using equiptest::kSkillButtonAt;

// Colour of the "NEXT LEVEL" caption; kHighlight is for the skill's value and for "MAX LEVEL".
constexpr eng::Color3B kText{42, 77, 92};
constexpr eng::Color3B kHighlight{235, 14, 252};
// expectRow() wants the upgrade button here from level 10 on, so taps at its usual place no longer
// meet it.
constexpr eng::Vec2 kButtonAway{1500, 100};

std::string skillKey(int s) { return "zr" + std::to_string(s); }

// Skill s's row shows level L as it should.
void expectRow(SceneEquip* e, int s, int level) {
    // Names the skill and level in each failure below, since several tests share this helper.
    SCOPED_TRACE("skill " + std::to_string(s) + " at level " + std::to_string(level));
    EXPECT_EQ(e->skillLevelLabel(s)->getString(), "Level " + std::to_string(level) + "/10");
    // The level is the table index, so pass the level shown, not the one stored: a stored 14 is
    // checked as 10.
    const int value = ControlData::arrSkillInfo[s][level];
    EXPECT_EQ(e->skillValueLabel(s)->getString(), std::to_string(value) + (s == 0 ? "s" : ""));
    EXPECT_EQ(e->skillValueLabel(s)->getColor(), kHighlight);
    if (level >= 10) {
        EXPECT_EQ(e->skillNextLabel(s)->getString(), "MAX LEVEL");
        EXPECT_EQ(e->skillNextLabel(s)->getColor(), kHighlight);
        EXPECT_EQ(e->skillButton(s)->getPosition(), kButtonAway);
    } else {
        EXPECT_EQ(e->skillNextLabel(s)->getString(), "NEXT LEVEL");
        EXPECT_EQ(e->skillNextLabel(s)->getColor(), kText);
        EXPECT_EQ(e->skillButton(s)->getPosition(), kSkillButtonAt[s]);
        // The price shown is the one for leaving the current level. It is compared only below
        // level 10, where a next step exists.
        EXPECT_EQ(e->skillPriceLabel(s)->getString(), std::to_string(ControlData::arrSkillCost[s][level]));
    }
}

TEST_F(EquipTest, FreshProfileShowsBothSkillsAtLevelOne) {
    SceneEquip* e = openEquip();
    for (int s = 0; s < 2; ++s) expectRow(e, s, 1);
    // expectRow() compares with the tables themselves; these literals also fail when a table entry
    // changes.
    EXPECT_EQ(e->skillPriceLabel(0)->getString(), "1200");
    EXPECT_EQ(e->skillValueLabel(0)->getString(), "60s");
    EXPECT_EQ(e->skillPriceLabel(1)->getString(), "1200");
    EXPECT_EQ(e->skillValueLabel(1)->getString(), "150");
    EXPECT_STREQ(SceneEquip::arrSkillName[0], "Magnetic Shield");
    EXPECT_STREQ(SceneEquip::arrSkillName[1], "Bullet Rain");
}

// One tap on an upgrade button, by the money the player has and the level the skill is at.
struct UpgradeCase {
    const char* what;
    int skill;
    int level;  // stored before; 0 is a level the tables have too
    int money;
    int levelAfter;
    int moneyAfter;
};

// Joins the fixture's helpers with the case parameter, so each UpgradeCase runs as a test of its
// own with its own SetUp() and TearDown().
class EquipUpgrade : public EquipTest, public ::testing::WithParamInterface<UpgradeCase> {};

TEST_P(EquipUpgrade, PaysThePriceOfTheLevelItStartsFrom) {
    const UpgradeCase& p = GetParam();
    // Level and money are set before the screen opens, so that its first display is already built
    // from them.
    ControlData::setSkillLevel(p.skill, p.level);
    ControlData::varMoneyGame = p.money;
    SceneEquip* e = openEquip();
    expectRow(e, p.skill, p.level);
    tap(kSkillButtonAt[p.skill]);
    EXPECT_EQ(ControlData::varMoneyGame, p.moneyAfter);
    EXPECT_EQ(stored(skillKey(p.skill).c_str()), p.levelAfter);
    // With two skills, 1 - skill is the other one: 0 gives 1 and 1 gives 0.
    EXPECT_EQ(ControlData::getSkillLevel(1 - p.skill), 1) << "the other skill is untouched";
    if (p.levelAfter != p.level) {
        EXPECT_EQ(stored("zz"), p.moneyAfter) << "the price is saved with the level";
    } else {
        // Setting varMoneyGame above changes only the variable, so the key "zz" stays absent
        // unless the tap itself saves.
        EXPECT_EQ(stored("zz"), kAbsent) << "a refused upgrade saves nothing";
    }
    qmtest::runFrames(80);  // past the notice of a refused upgrade
    expectRow(e, p.skill, p.levelAfter);
}

// The price is the difference of the two money columns: 1200 from level 1, 500 from level 0, 10000
// from level 9 and 4900 from level 4. "One short" and "at the top" keep both level and money.
INSTANTIATE_TEST_SUITE_P(Taps, EquipUpgrade,
                         ::testing::Values(UpgradeCase{"exact money", 0, 1, 1200, 2, 0},
                                           UpgradeCase{"one short", 0, 1, 1199, 1, 1199},
                                           UpgradeCase{"from zero", 1, 0, 800, 1, 300},
                                           UpgradeCase{"to the top", 1, 9, 25000, 10, 15000},
                                           UpgradeCase{"at the top", 0, 10, 25000, 10, 25000},
                                           UpgradeCase{"rain, plenty", 1, 4, 5000, 5, 100}),
                         [](const auto& tp) {
                             // GoogleTest takes only letters, digits and underscores in a test
                             // name, so "rain, plenty" becomes "rainplenty". Two cases must not
                             // become equal once stripped.
                             std::string name;
                             for (char ch : std::string(tp.param.what)) {
                                 if (ch != ' ' && ch != ',') name += ch;
                             }
                             return name;
                         });

TEST_F(EquipTest, AShieldClimbsToTheTopAndThenCannotBeRaised) {
    ControlData::varMoneyGame = 100000;
    SceneEquip* e = openEquip();
    int paid = 0;
    for (int level = 1; level < 10; ++level) {
        tap(kSkillButtonAt[0]);
        // The loop's level is the one being left, so prices 1 to 9 are added up and the last tap
        // reaches level 10.
        paid += ControlData::arrSkillCost[0][level];
        ASSERT_EQ(stored("zr0"), level + 1);
    }
    EXPECT_EQ(ControlData::varMoneyGame, 100000 - paid);
    expectRow(e, 0, 10);
    EXPECT_EQ(e->skillValueLabel(0)->getString(), "15s");
    // These taps land where the button stood before the top level; neither level nor money may
    // move.
    for (int i = 0; i < 3; ++i) tap(kSkillButtonAt[0]);
    EXPECT_EQ(stored("zr0"), 10);
    EXPECT_EQ(ControlData::varMoneyGame, 100000 - paid);
    expectRow(e, 1, 1);
}

TEST_F(EquipTest, ALevelStoredBeyondTheTopIsShownAtTheTopAndNeverRaised) {
    ControlData::setSkillLevel(1, 14);
    ControlData::varMoneyGame = 100000;
    SceneEquip* e = openEquip();
    expectRow(e, 1, 10);
    // Hands the touch straight to the layer at the button's parked place, so the refusal must come
    // from the screen and not from the button being out of reach.
    e->onTouchBegan(eng::Touch{0, kButtonAway, kButtonAway, kButtonAway});
    EXPECT_EQ(stored("zr1"), 14);
    EXPECT_EQ(ControlData::varMoneyGame, 100000);
}

// A store whose writes all fail and keep nothing.
class RefusingStore : public eng::KeyValueStore {
public:
    // Reads answer the caller's default, as if no key had ever been written.
    int getInt(std::string_view, int def) override { return def; }
    bool getBool(std::string_view, bool def) override { return def; }
    double getDouble(std::string_view, double def) override { return def; }
    bool setInt(std::string_view, int) override { return false; }
    bool setBool(std::string_view, bool) override { return false; }
    bool setDouble(std::string_view, double) override { return false; }
};

TEST_F(EquipTest, AnUpgradeThatCannotBeSavedCostsNothing) {
    ControlData::varMoneyGame = 5000;
    SceneEquip* e = openEquip();
    // Swapped in only after the screen is open, so the screen is built with the working store and
    // just the upgrade's save fails.
    eng::Services::setStore(std::make_unique<RefusingStore>());
    eng::WarningCapture warnings;
    tap(kSkillButtonAt[1]);
    const std::string err = warnings.text();
    EXPECT_NE(err.find("could not be saved"), std::string::npos) << err;
    // 5000 would cover the price of 1200, so money is not the reason for the refusal.
    EXPECT_EQ(ControlData::varMoneyGame, 5000);
    EXPECT_EQ(e->skillNextLabel(1)->getString(), "Could not be saved: try again");
    qmtest::runFrames(80);  // the notice gives way to the row again
    expectRow(e, 1, 1);
}

}  // namespace

namespace {

// Each case: money, the button looks payable, a tap says why nothing happened.
TEST_F(EquipTest, AnUpgradeThePlayerCannotPayForLooksItAndSaysWhy) {
    const struct {
        int money;
        bool payable;
    } cases[] = {{1199, false}, {0, false}, {1200, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.money);
        // GoogleTest has already run SetUp() once and runs TearDown() once more at the end. The
        // calls in the loop give each case a new profile, or the level bought in one case would
        // carry over to the next.
        SetUp();
        ControlData::varMoneyGame = c.money;
        SceneEquip* e = openEquip();
        EXPECT_EQ(e->skillButton(0)->getColor() == eng::colors::kWhite, c.payable);
        tap(kSkillButtonAt[0]);
        // A paid upgrade leaves the caption as it was; only a refused one replaces it for a while.
        EXPECT_EQ(e->skillNextLabel(0)->getString(), c.payable ? "NEXT LEVEL" : "Not enough money");
        EXPECT_EQ(ControlData::getSkillLevel(0), c.payable ? 2 : 1);
        qmtest::runFrames(80);  // two seconds later the row shows itself again
        EXPECT_EQ(e->skillNextLabel(0)->getString(), "NEXT LEVEL");
        // The display must follow the wallet: 1200 becomes 0 after the paid case, while 1199 and 0
        // stay.
        EXPECT_EQ(e->currencies().value(0)->getString(), std::to_string(ControlData::varMoneyGame));
        TearDown();
    }
}

// Long numbers stay in their places: the player level before the heart, a count in its cell.
TEST_F(EquipTest, LongNumbersAreNarrowedToTheirRoom) {
    eng::Services::store().setInt("zb", 1234567);
    ControlData::setSupportNum(0, 123456);
    eng::Services::store().setInt("zi", -1);
    SceneEquip* e = openEquip();
    EXPECT_LE(e->statLabel(0)->getBoundingBox().maxX(), 180.0f);
    // Slot 3 holds the support items, whose cells carry the count set above.
    tapSlot(3);
    const eng::Rect count = e->cellCount(0)->getBoundingBox();
    // The text must still have all six digits, so the number is made narrower and not cut short.
    EXPECT_EQ(e->cellCount(0)->getString(), "123456");
    EXPECT_LE(count.maxX(), 120.0f) << "inside the 120-point cell";
}

}  // namespace
