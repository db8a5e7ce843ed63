// The craft screen driven as a player would: taps on its tabs, rows and button, the back key.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/Warning.h"
#include "engine/nodes/Button.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ScrollView.h"
#include "engine/nodes/Sprite.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/Services.h"
#include "engine/skeleton/SkeletonNode.h"
#include "game/data/ControlData.h"
#include "game/hub/SceneMaps.h"
#include "game/shell/SceneLoad.h"
#include "tests/game/armoury/CraftTestKit.h"
#include "tests/support/TestEnv.h"

namespace {

using crafttest::CraftTest;

// The four colours come in near pairs: kPriceOk and kRowText differ only in red, 38 against 42,
// and kPriceShort and kRowTooLow only in blue, 57 against 58. They are compared exactly, so one
// can't stand in for its neighbour.
constexpr eng::Color3B kPriceOk{38, 77, 92};
constexpr eng::Color3B kPriceShort{255, 58, 57};
constexpr eng::Color3B kRowText{42, 77, 92};
constexpr eng::Color3B kRowTooLow{255, 58, 58};
// Inner y of the list when it is scrolled to its top, the place a change of tab must bring it back
// to.
constexpr float kListTop = -1604.0f;

// The odd default marks a key that was never written. Tests that treat an absent level as level 0
// pass 0 instead.
int storedInt(const char* key, int def = -12345) { return eng::Services::store().getInt(key, def); }

std::string star(int level) { return "craft/is" + std::to_string(level) + ".png"; }

TEST_F(CraftTest, FreshProfileOpensOnTheGunTabWithTheStartingGunComplete) {
    SceneCraft* c = openCraft();
    EXPECT_EQ(c->tabCraft(), 0);
    EXPECT_EQ(c->itemSelect(), 0);
    EXPECT_EQ(fileOf(c->gunTab()), "craft/bg_on.png");
    EXPECT_EQ(fileOf(c->bodyTab()), "craft/bb_off.png");
    EXPECT_TRUE(c->gunPreview()->isVisible());
    EXPECT_FALSE(c->bodyPreview()->isVisible());
    EXPECT_EQ(c->gunPreview()->currentSkin(), "gun_00");
    for (int f = 9; f <= 14; ++f) EXPECT_TRUE(SceneLoad::arrIsClearFile[f]) << f;

    // Gun 0 is at level 5: five stars, crafted, and nothing more to do.
    EXPECT_EQ(fileOf(c->rowStars(0)), star(5));
    EXPECT_TRUE(c->rowCrafted(0)->isVisible());
    EXPECT_EQ(fileOf(c->actionButton()), "craft/ug01.png");
    // The tag tells the button's state throughout these tests: 0 when the step can be taken, 1
    // when it is refused. The picture changes with it, 00 against 01 at the end of its name.
    EXPECT_EQ(c->actionButton()->getTag(), 1);
    EXPECT_EQ(c->rowStat(0, 0)->getString(), "14");
    EXPECT_EQ(c->rowStat(0, 1)->getString(), "0.20");
    EXPECT_EQ(c->rowName(0)->getString(), "Barry Gun");
    // Nothing is left to pay for: the prices read MAX, steady and not in the colour of a short price.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(c->priceLabel(i)->getString(), "MAX") << i;
        EXPECT_NE(c->priceLabel(i)->getColor(), kPriceShort) << i;
        EXPECT_EQ(c->priceLabel(i)->numberOfRunningActions(), 0u) << i;
    }

    // Starts at 1 because row 0 is the gun that is already complete; the others are at level 0 and
    // not crafted.
    for (int row = 1; row < SceneCraft::kRows; ++row) {
        EXPECT_TRUE(c->rowButton(row)->isVisible()) << row;
        EXPECT_EQ(fileOf(c->rowStars(row)), star(0)) << row;
        EXPECT_FALSE(c->rowCrafted(row)->isVisible()) << row;
        EXPECT_EQ(fileOf(c->rowIcon(row)), ControlData::arrGunImgIcon[row]) << row;
        // Level 1 reaches no gun beyond the first, so nothing glows.
        EXPECT_FALSE(c->rowGlow(row)->isVisible()) << row;
        EXPECT_EQ(c->rowRequire(row)->getColor(), kRowTooLow) << row;
    }
    // The first number is the player's level, the second the one the gun needs.
    EXPECT_EQ(c->rowRequire(3)->getString(), "Require Level: 1/7");

    tapAction();
    EXPECT_FALSE(c->rewardLayer()->isVisible());
    EXPECT_EQ(ControlData::varMoneyGame, 200);
    // The default coming back shows that the refused tap did not even write the old level again.
    EXPECT_EQ(storedInt("zw0"), -12345) << "nothing written";
}

// Every step of one item from not crafted to level 5: the price paid is the table's entry for
// the level it starts from, the new level is saved at once, and the reward says what happened.
struct StepCase {
    // Tab 0 lists guns, stored under "zw" and the row number; tab 1 lists bodies, stored under
    // "ze" and the row number.
    int tab;
    int item;
    const char* key;
};

class CraftSteps : public CraftTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(CraftSteps, EachStepPaysItsPriceAndSavesTheLevel) {
    const StepCase& p = GetParam();
    // The wallet is filled before the screen opens and is large enough for all five steps, so no
    // step in the loop is refused for lack of money.
    makeRich();
    SceneCraft* c = openCraft();
    if (p.tab == 1) tapTab(1);
    tapRow(p.item);
    ASSERT_EQ(c->itemSelect(), p.item);
    EXPECT_TRUE(c->rowGlow(p.item)->isVisible());

    // costs[level] holds the money, gold and silver for going from that level to the next, in the
    // same order as the price labels.
    const auto& costs = p.tab == 1 ? ControlData::arrBodyCostUpgrade[p.item] : ControlData::arrGunCostUpgrade[p.item];
    for (int level = 0; level < 5; ++level) {
        SCOPED_TRACE("from level " + std::to_string(level));
        // From level 0 the button offers crafting, from levels 1 to 4 upgrading, each with a
        // picture of its own.
        EXPECT_EQ(fileOf(c->actionButton()), level == 0 ? "craft/bc00.png" : "craft/ug00.png");
        EXPECT_EQ(c->priceLabel(0)->getString(), std::to_string(costs[level][0]));
        // Taken anew in each round, because every step pays out of what the last one left.
        const int money = ControlData::varMoneyGame, gold = ControlData::varGoldGame;
        const int silver = ControlData::varSilverGame;

        tapAction();
        EXPECT_EQ(ControlData::varMoneyGame, money - costs[level][0]);
        EXPECT_EQ(ControlData::varGoldGame, gold - costs[level][1]);
        EXPECT_EQ(ControlData::varSilverGame, silver - costs[level][2]);
        EXPECT_EQ(storedInt(p.key), level + 1);
        EXPECT_EQ(c->levelSelect(), level + 1);
        EXPECT_EQ(fileOf(c->rowStars(p.item)), star(level + 1));
        EXPECT_TRUE(c->rowCrafted(p.item)->isVisible());

        // An assertion that ends the test, since the OK tap below makes sense only with the layer
        // open.
        ASSERT_TRUE(c->rewardLayer()->isVisible());
        EXPECT_EQ(c->rewardTitle()->getString(),
                  level == 0 ? "CONGRATULATIONS! YOU HAVE CRAFTED" : "CONGRATULATIONS! YOU HAVE UPGRADED");
        EXPECT_EQ(fileOf(c->rewardStars()), star(level + 1));
        EXPECT_EQ(fileOf(c->rewardIcon()),
                  p.tab == 1 ? ControlData::arrBodyImgIcon[p.item] : ControlData::arrGunImgIcon[p.item]);
        // The layer has to be closed before the next round: while it is open it takes the touches,
        // and the next tapAction() would only close it.
        tap({640, 232});  // OK
        EXPECT_FALSE(c->rewardLayer()->isVisible());
    }

    // Level 5 is the top: the button is off for good, the glow is gone, and nothing is paid.
    EXPECT_EQ(fileOf(c->actionButton()), "craft/ug01.png");
    EXPECT_EQ(c->actionButton()->getTag(), 1);
    EXPECT_FALSE(c->rowGlow(p.item)->isVisible());
    const int money = ControlData::varMoneyGame;
    tapAction();
    EXPECT_EQ(ControlData::varMoneyGame, money);
    EXPECT_EQ(storedInt(p.key), 5);
    EXPECT_FALSE(c->rewardLayer()->isVisible());
}

// The cases take guns from different ends of the list and the second and last of the five bodies,
// so the long scroll to a far row is covered too.
INSTANTIATE_TEST_SUITE_P(Items, CraftSteps,
                         ::testing::Values(StepCase{0, 1, "zw1"}, StepCase{0, 12, "zw12"}, StepCase{0, 15, "zw15"},
                                           StepCase{1, 1, "ze1"}, StepCase{1, 4, "ze4"}));

TEST_F(CraftTest, CraftingTheFirstAssaultGunCostsItsListedPrice) {
    // Gun 1 is crafted for 100 money, 50 gold and 100 silver at level 3.
    ControlData::varMoneyGame = 150;
    // Gold is exactly the price, so having just enough must pass: 50 - 50 leaves 0, while money
    // goes from 150 to 50 and silver from 130 to 30.
    ControlData::varGoldGame = 50;
    ControlData::varSilverGame = 130;
    ControlData::varLevelGame = 3;
    SceneCraft* c = openCraft();
    tapRow(1);
    tapAction();
    EXPECT_EQ(ControlData::varMoneyGame, 50);
    EXPECT_EQ(ControlData::varGoldGame, 0);
    EXPECT_EQ(ControlData::varSilverGame, 30);
    EXPECT_EQ(storedInt("zw1"), 1);
    EXPECT_EQ(c->rowStat(1, 0)->getString(), "12");
    EXPECT_EQ(c->rowStat(1, 1)->getString(), "0.18");
}

// Gun 1's crafting price is 100, 50, 100; one currency one short of it.
struct ShortCase {
    int currency;  // 0 money, 1 gold, 2 silver, -1 none short
};

class CraftShort : public CraftTest, public ::testing::WithParamInterface<ShortCase> {};

TEST_P(CraftShort, OneCurrencyShortBlinksRedAndDisablesTheStep) {
    const int shortOf = GetParam().currency;
    // Pointers to the three currencies in the order of the price table, so one index serves
    // wallet, price and label.
    int* wallet[3] = {&ControlData::varMoneyGame, &ControlData::varGoldGame, &ControlData::varSilverGame};
    // With currency 1 short the wallet is 100, 49, 100. With -1 no index matches, so all three
    // hold the exact price and the step is allowed.
    for (int i = 0; i < 3; ++i) *wallet[i] = ControlData::arrGunCostUpgrade[1][0][i] - (i == shortOf ? 1 : 0);
    // Level 3 is what gun 1 needs, so the wallet alone decides the outcome.
    ControlData::varLevelGame = 3;
    SceneCraft* c = openCraft();
    tapRow(1);

    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(c->priceLabel(i)->getColor(), i == shortOf ? kPriceShort : kPriceOk) << i;
        // The blink is the one action a price label runs; a price that can be paid must have none.
        EXPECT_EQ(c->priceLabel(i)->numberOfRunningActions(), i == shortOf ? 1u : 0u) << i;
    }
    const bool allowed = shortOf < 0;
    EXPECT_EQ(c->rowGlow(1)->isVisible(), allowed);
    EXPECT_EQ(fileOf(c->actionButton()), allowed ? "craft/bc00.png" : "craft/bc01.png");
    EXPECT_EQ(c->actionButton()->getTag(), allowed ? 0 : 1);

    tapAction();
    // Reads with default 0, so a key that was never written counts as not crafted.
    EXPECT_EQ(storedInt("zw1", 0), allowed ? 1 : 0);
    EXPECT_EQ(c->rewardLayer()->isVisible(), allowed);
    for (int i = 0; i < 3; ++i) {
        // A paid step empties the wallet, as it held the exact price; a refused one must leave all
        // three amounts alone, not just the short one.
        EXPECT_EQ(*wallet[i], allowed ? 0 : ControlData::arrGunCostUpgrade[1][0][i] - (i == shortOf ? 1 : 0)) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Currencies, CraftShort,
                         ::testing::Values(ShortCase{0}, ShortCase{1}, ShortCase{2}, ShortCase{-1}));

TEST_F(CraftTest, ABlinkingPriceThatBecomesAffordableShowsSteadyAndFull) {
    ControlData::varLevelGame = 3;
    const int price = ControlData::arrGunCostUpgrade[2][0][0];
    ControlData::varMoneyGame = price - 1;
    SceneCraft* c = openCraft();
    tapRow(2);
    ASSERT_EQ(c->priceLabel(0)->numberOfRunningActions(), 1u);
    // The blink must be stopped part-way for this test to mean anything; at full opacity the last
    // check would pass without any reset.
    qmtest::runFrames(12);  // into the dimming
    ASSERT_LT(c->priceLabel(0)->getOpacity(), 255);
    ControlData::varMoneyGame = price;
    // Changing the variable does not redraw the screen; selecting the row again makes it work out
    // the prices anew.
    tapRow(2);
    EXPECT_EQ(c->priceLabel(0)->getColor(), kPriceOk);
    EXPECT_EQ(c->priceLabel(0)->numberOfRunningActions(), 0u);
    // Stopping the blink alone would leave the label as dim as it was at that moment, so its
    // opacity has to be put back as well.
    EXPECT_EQ(c->priceLabel(0)->getOpacity(), 255);
}

// Gun 2 needs player level 5; the player has plenty of every currency.
struct LevelCase {
    int playerLevel;
    bool allowed;
};

class CraftRequiredLevel : public CraftTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(CraftRequiredLevel, TheRequiredLevelGatesTheStep) {
    const LevelCase& p = GetParam();
    makeRich();
    // Set after makeRich() so that this level is the one that counts.
    ControlData::varLevelGame = p.playerLevel;
    SceneCraft* c = openCraft();
    tapRow(2);
    EXPECT_EQ(c->rowRequire(2)->getString(), "Require Level: " + std::to_string(p.playerLevel) + "/5");
    EXPECT_EQ(c->rowRequire(2)->getColor(), p.allowed ? kRowText : kRowTooLow);
    EXPECT_EQ(c->rowGlow(2)->isVisible(), p.allowed);
    EXPECT_EQ(c->actionButton()->getTag(), p.allowed ? 0 : 1);
    // Too low a level reddens only the requirement line; the prices keep their normal colour
    // because the wallet covers them.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(c->priceLabel(i)->getColor(), kPriceOk);
    tapAction();
    EXPECT_EQ(storedInt("zw2", 0), p.allowed ? 1 : 0);
    EXPECT_EQ(ControlData::varMoneyGame, 1000000 - (p.allowed ? ControlData::arrGunCostUpgrade[2][0][0] : 0));
}

// Levels 4 and 5 stand on either side of the limit, so the exact level is enough; 30 shows that a
// higher one passes too.
INSTANTIATE_TEST_SUITE_P(Levels, CraftRequiredLevel,
                         ::testing::Values(LevelCase{4, false}, LevelCase{5, true}, LevelCase{30, true}));

TEST_F(CraftTest, ALevelBeyondTheTopInTheProfileReadsAsTheTop) {
    makeRich();
    // Written straight into the store, past the top of 5. The screen must limit the level when it
    // reads it, both for the stars and for the button.
    eng::Services::store().setInt("zw3", 9);
    SceneCraft* c = openCraft();
    tapRow(3);
    EXPECT_EQ(c->levelSelect(), 5);
    EXPECT_EQ(fileOf(c->rowStars(3)), star(5));
    EXPECT_EQ(c->actionButton()->getTag(), 1);
    tapAction();
    EXPECT_EQ(storedInt("zw3"), 9) << "the player's file is left as it is";
    EXPECT_EQ(ControlData::varMoneyGame, 1000000);
}

TEST_F(CraftTest, SwitchingTabsSelectsRowZeroAndScrollsToTheTop) {
    SceneCraft* c = openCraft();
    tapRow(12);
    ASSERT_EQ(c->itemSelect(), 12);
    EXPECT_EQ(c->gunPreview()->currentSkin(), "gun_12");
    tapRow(3);
    EXPECT_EQ(c->gunPreview()->currentSkin(), "gun_03");
    tapRow(9);
    // The list has to be away from its top before the tab changes, or the position check after the
    // switch would prove nothing.
    ASSERT_NE(c->list()->getInnerPosition().y, kListTop);

    tapTab(1);
    EXPECT_EQ(c->tabCraft(), 1);
    EXPECT_EQ(c->itemSelect(), 0);
    EXPECT_EQ(c->list()->getInnerPosition().y, kListTop);
    // The frame stands at y 2170 for row 0 and 140 lower for each further row, so row 4 gives 2170
    // - 560 = 1610.
    EXPECT_EQ(c->selectionBorder()->getPosition(), (eng::Vec2{190, 2170}));
    EXPECT_EQ(fileOf(c->bodyTab()), "craft/bb_on.png");
    EXPECT_EQ(fileOf(c->gunTab()), "craft/bg_off.png");
    EXPECT_TRUE(c->bodyPreview()->isVisible());
    EXPECT_FALSE(c->gunPreview()->isVisible());
    // Body skins count from 1 and gun skins from 0: row 0 is character_01 here but gun_00 on the
    // gun tab, and row 4 is character_05.
    EXPECT_EQ(c->bodyPreview()->currentSkin(), "character_01");
    for (int row = 0; row < SceneCraft::kRows; ++row) {
        // Both tabs share the same row nodes. The body tab fills five and must hide the rest, glow
        // included, or guns would show through below the bodies.
        EXPECT_EQ(c->rowButton(row)->isVisible(), row < 5) << row;
        if (row >= 5) {
            EXPECT_FALSE(c->rowGlow(row)->isVisible()) << row;
        }
    }
    EXPECT_EQ(c->rowName(3)->getString(), "Dreadnaut");
    EXPECT_EQ(fileOf(c->rowIcon(3)), "craft/ib03.png");
    // Bodies have a single figure, so the second one is hidden here and has to come back with the
    // gun tab.
    EXPECT_FALSE(c->rowStat(0, 1)->isVisible());
    EXPECT_EQ(c->rowStat(0, 0)->getString(), "6000");

    tapRow(4);
    EXPECT_EQ(c->itemSelect(), 4);
    EXPECT_EQ(c->bodyPreview()->currentSkin(), "character_05");
    EXPECT_EQ(c->selectionBorder()->getPosition(), (eng::Vec2{190, 2170 - 140 * 4}));
    tapTab(1);  // the open tab: nothing changes
    EXPECT_EQ(c->itemSelect(), 4);

    tapTab(0);
    EXPECT_EQ(c->tabCraft(), 0);
    EXPECT_EQ(c->itemSelect(), 0);
    EXPECT_EQ(c->list()->getInnerPosition().y, kListTop);
    EXPECT_EQ(c->gunPreview()->currentSkin(), "gun_00");
    EXPECT_TRUE(c->rowStat(0, 1)->isVisible());
    EXPECT_TRUE(c->rowButton(15)->isVisible());
}

// Leaving by the back key or the back button saves the currencies spent and returns to the hub.
class CraftLeave : public CraftTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CraftLeave, LeavingSavesTheProfileAndOpensTheHub) {
    const bool byKey = GetParam();
    makeRich();
    // Values set only in memory; finding them in the store later shows that leaving saves the
    // whole profile and not just the currencies.
    ControlData::varExpGame = 777;
    ControlData::varBox = 3;
    ControlData::arrMisionCheck[1][0] = 42;
    openCraft();
    tapRow(1);
    tapAction();
    // Closes the reward layer, which would otherwise take the tap on the back button.
    tap({640, 232});
    ASSERT_EQ(storedInt("zw1"), 1);
    ASSERT_EQ(storedInt("zz"), ControlData::varMoneyGame) << "the price is saved with the step";

    if (byKey) {
        eng::Director::instance().keyReleased(eng::KeyCode::Back);
    } else {
        tap({1160, 60});
    }
    // A frame is run so that the change of scene has happened before the running scene is looked
    // at.
    qmtest::runFrames(1);
    // The three keys hold money, gold and silver in the order of the price table; each must be a
    // million less its part of gun 1's crafting price.
    EXPECT_EQ(storedInt("zz"), 1000000 - ControlData::arrGunCostUpgrade[1][0][0]);
    EXPECT_EQ(storedInt("zj"), 1000000 - ControlData::arrGunCostUpgrade[1][0][1]);
    EXPECT_EQ(storedInt("zk"), 1000000 - ControlData::arrGunCostUpgrade[1][0][2]);
    EXPECT_EQ(storedInt("zl"), 777);
    EXPECT_EQ(storedInt("zzv"), 3);
    EXPECT_EQ(storedInt("zp1"), 42);
    eng::Scene* scene = eng::Director::instance().getRunningScene();
    ASSERT_NE(scene, nullptr);
    ASSERT_FALSE(scene->getChildren().empty());
    EXPECT_NE(dynamic_cast<SceneMaps*>(scene->getChildren().front().get()), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Ways, CraftLeave, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             // Replaces the default numbering, so a failure names the way of
                             // leaving.
                             return param.param ? "BackKey" : "BackButton";
                         });

TEST_F(CraftTest, TheRewardLayerTakesTouchesUntilItIsClosed) {
    makeRich();
    SceneCraft* c = openCraft();
    tapRow(1);
    tapAction();
    ASSERT_TRUE(c->rewardLayer()->isVisible());
    // A tap on another row closes the layer and nothing beneath it reacts.
    tapRow(2);
    EXPECT_FALSE(c->rewardLayer()->isVisible());
    // Still row 1, so the tap that closed the layer was not passed on to row 2 beneath it.
    EXPECT_EQ(c->itemSelect(), 1);
    // A tap on the back button under the layer does not leave either.
    tapAction();
    ASSERT_TRUE(c->rewardLayer()->isVisible());
    tap({1160, 60});
    qmtest::runFrames(1);
    // The same object as before, so the screen was neither left nor opened again.
    EXPECT_EQ(runningCraft(), c);
    EXPECT_FALSE(c->rewardLayer()->isVisible());
}

TEST_F(CraftTest, TheStepChecksTheWalletAtTheMomentOfPaying) {
    makeRich();
    SceneCraft* c = openCraft();
    tapRow(6);
    ASSERT_EQ(c->actionButton()->getTag(), 0);
    // Money drops after the button was lit (the price of gun 6 is 900 money).
    ControlData::varMoneyGame = 899;
    // The button is still lit from the earlier selection, so the tap gets through and the price
    // must be checked again on paying: 899 against 900.
    tapAction();
    EXPECT_EQ(ControlData::varMoneyGame, 899);
    EXPECT_EQ(storedInt("zw6", 0), 0);
    EXPECT_FALSE(c->rewardLayer()->isVisible());
    // The refused tap also refreshes the screen, so the button and the price now show the wallet
    // as it is.
    EXPECT_EQ(c->actionButton()->getTag(), 1);
    EXPECT_EQ(c->priceLabel(0)->getColor(), kPriceShort);
}

// A store that keeps nothing: every write fails.
class RefusingStore : public eng::KeyValueStore {
public:
    // Reads give back the default, so a level asked for after the swap looks as if it had never
    // been saved.
    int getInt(std::string_view, int def) override { return def; }
    bool getBool(std::string_view, bool def) override { return def; }
    double getDouble(std::string_view, double def) override { return def; }
    bool setInt(std::string_view, int) override { return false; }
    bool setBool(std::string_view, bool) override { return false; }
    bool setDouble(std::string_view, double) override { return false; }
};

TEST_F(CraftTest, AStepWhoseLevelCannotBeSavedCostsNothingAndShowsNoReward) {
    makeRich();
    SceneCraft* c = openCraft();
    tapRow(1);
    // Swapped in after the row is selected: the button is already lit and the save is the only
    // thing that can fail.
    eng::Services::setStore(std::make_unique<RefusingStore>());
    eng::WarningCapture warnings;
    tapAction();
    const std::string err = warnings.text();
    EXPECT_NE(err.find("could not be saved"), std::string::npos) << err;
    // All three amounts stay whole, so a failed save may not leave a part of the price taken.
    EXPECT_EQ(ControlData::varMoneyGame, 1000000);
    EXPECT_EQ(ControlData::varGoldGame, 1000000);
    EXPECT_EQ(ControlData::varSilverGame, 1000000);
    EXPECT_FALSE(c->rewardLayer()->isVisible());
    EXPECT_EQ(c->levelSelect(), 0);
    EXPECT_EQ(c->actionButton()->getTag(), 0) << "the player may try again";
}

}  // namespace

namespace {

using crafttest::CraftTest;

// What the screen shows matches the state of the selected item.
TEST_F(CraftTest, TheSelectionFrameIsDrawnAboveEveryRowAndGlow) {
    crafttest::CraftTest::makeRich();
    SceneCraft* c = openCraft();
    tapRow(1);
    for (int row = 0; row < SceneCraft::kRows; ++row) {
        // A higher z-order is drawn later. The check covers every row, as a neighbour's glow could
        // cover the frame as well as the selected row's own.
        EXPECT_GT(c->selectionBorder()->getLocalZOrder(), c->rowGlow(row)->getLocalZOrder()) << row;
        EXPECT_GT(c->selectionBorder()->getLocalZOrder(), c->rowButton(row)->getLocalZOrder()) << row;
    }
}

TEST_F(CraftTest, AShortPriceDimsButNeverFadesOut) {
    ControlData::varMoneyGame = 0;
    SceneCraft* c = openCraft();
    tapRow(2);
    ASSERT_EQ(c->priceLabel(0)->numberOfRunningActions(), 1u);
    int lowest = 255;
    // The opacity is sampled after each frame, because a single look could miss the lowest point
    // of the blink.
    for (int f = 0; f < 40; ++f) {
        qmtest::runFrames(1);
        lowest = std::min<int>(lowest, c->priceLabel(0)->getOpacity());
    }
    EXPECT_LT(lowest, 255);
    EXPECT_GE(lowest, 80);
}

TEST_F(CraftTest, TheRewardStarsSitUnderTheItemIcon) {
    crafttest::CraftTest::makeRich();
    SceneCraft* c = openCraft();
    tapRow(1);
    tapAction();
    ASSERT_TRUE(c->rewardLayer()->isVisible());
    // The stars' upper edge may pass the icon's lower edge by one point at most, which leaves room
    // for rounding.
    EXPECT_LE(c->rewardStars()->getBoundingBox().maxY(), c->rewardIcon()->getBoundingBox().minY() + 1.0f);
}

TEST_F(CraftTest, TheScreenShowsWhatThePlayerHasAndWhatTheNextLevelGives) {
    SceneCraft* c = openCraft();
    // What a new player owns: money, gold and silver.
    const char* have[3] = {"200", "50", "100"};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(c->currencies().value(i)->getString(), have[i]) << i;
    // Each case: tab, row, the stats line.
    const struct {
        int tab;
        int row;
        const char* stats;
    } cases[] = {
        {0, 0, "ATK 14   SPD 0.20   MAX LEVEL"},
        {0, 2, "ATK 6 \u2192 8   SPD 0.28 \u2192 0.26"},
        {1, 0, nullptr},
    };
    for (const auto& k : cases) {
        tapTab(k.tab);
        tapRow(k.row);
        const std::string shown = c->nextStats()->getString();
        if (k.stats) {
            EXPECT_EQ(shown, k.stats) << k.tab << "/" << k.row;
        } else {
            // rfind() with position 0 can match only at the very start, so 0 means the text begins
            // with "HP ".
            EXPECT_EQ(shown.rfind("HP ", 0), 0u) << shown;
        }
    }
}

TEST_F(CraftTest, ChevronsSayWhichWayTheListScrolls) {
    SceneCraft* c = openCraft();
    // A newly opened list stands at its top, so there is more below only; at the bottom it is the
    // other way round.
    EXPECT_FALSE(c->list()->hasMoreAbove());
    EXPECT_TRUE(c->list()->hasMoreBelow());
    c->list()->scrollToBottom();
    EXPECT_TRUE(c->list()->hasMoreAbove());
    EXPECT_FALSE(c->list()->hasMoreBelow());
}

}  // namespace

namespace {

using crafttest::CraftTest;

// A press of the grey button says why nothing happened. Each case: player level, money, gold,
// silver, row, what is said.
TEST_F(CraftTest, TheGreyButtonSaysWhyTheStepIsRefused) {
    // In the second case the wallet is full and only the level refuses; in the last two the level
    // is high enough and the text lists each currency that is short, in wallet order.
    const struct {
        int level, money, gold, silver, row;
        const char* said;
    } cases[] = {
        {1, 200, 50, 100, 0, "Already at the top level"},
        {1, 1000000, 1000000, 1000000, 2, "Needs player level 5"},
        {30, 0, 1000000, 1000000, 2, "Not enough money"},
        {30, 0, 0, 0, 2, "Not enough money, gold, silver"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        // Called by hand around each case, besides GoogleTest's own calls before and after the
        // test body, so that the rounds are kept apart.
        SetUp();
        ControlData::varLevelGame = c.level;
        ControlData::varMoneyGame = c.money;
        ControlData::varGoldGame = c.gold;
        ControlData::varSilverGame = c.silver;
        SceneCraft* k = openCraft();
        tapRow(c.row);
        ASSERT_EQ(k->actionButton()->getTag(), 1);
        // The text must be hidden before the press, so that its appearance below is the work of
        // the tap and not of the selection.
        EXPECT_FALSE(k->refusal()->isVisible());
        tapAction();
        EXPECT_TRUE(k->refusal()->isVisible());
        EXPECT_EQ(k->refusal()->getString(), c.said);
        TearDown();
    }
}

}  // namespace
