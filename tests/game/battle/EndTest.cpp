// The end of a battle: progression and rewards of a victory, the victory panel with its banner
// and buttons, the double reward, and the defeat.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/automation/Dump.h"
#include "engine/core/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/services/Random.h"
#include "engine/services/Services.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/SkeletonNode.h"
#include "game/battle/ObjectRobot.h"
#include "game/battle/ScenePlay.h"
#include "game/data/ControlData.h"
#include "game/shell/ControlAudio.h"
#include "game/shell/SceneLoad.h"
#include "game/shell/TradeHelper.h"
#include "game/shell/TradeHost.h"
#include "tests/game/battle/BattleTestKit.h"
#include "tests/game/battle/ScenePlayTestAccess.h"
#include "tests/support/GameTestEnv.h"
#include "tests/support/TestEnv.h"

namespace {

/// Counts the advertisements asked for and answers nothing itself.
class CountingHost : public TradeHost {
public:
    explicit CountingHost(int& ads) : ads_(ads) {}
    // The comparison adds 1 for a call of exactly this method name and 0 for other calls, so ads
    // counts requests and not their outcome.
    void call(const TradeHostCall& c) override { ads_ += c.method == "showIntertitial"; }
    bool ask(const TradeHostCall&) override { return false; }

private:
    // Refers to the fixture's counter, so the test can still read it after the host has been moved
    // into TradeHelper.
    int& ads_;
};

// Each test sets the profile, opens a battle with start() or win(), drives the ending directly and
// reads the result back from the scene. Two tests call SetUp and TearDown themselves to give each
// row of their table a new game, so both must stand being repeated.
class EndTest : public ::testing::Test {
protected:
    void SetUp() override {
        qmtest::resetGame();
        SceneLoad::isStartFirst = false;
        eng::seedRandom(7);
        battletest::fillBattleSkeletonCache();
        // The defeat figure knows its one animation.
        auto data = std::make_shared<eng::SkeletonData>();
        std::string error;
        ASSERT_TRUE(eng::parseSkeletonJson(R"({"bones": [{"name": "root"}], "animations": {"defeated": {}}})",
                                           eng::TextureAtlas{}, 1.0f, *data, error))
            << error;
        ControlData::skeleRendererCache["31"] = data;
        TradeHelper::setHost(std::make_unique<CountingHost>(ads));
        // A loaded profile: level 1 with a little experience.
        ControlData::varExpGame = 1;
        ControlData::varLevelGame = 1;
    }
    void TearDown() override { qmtest::clearGame(); }

    /// A running battle with no zombies to come.
    void start() {
        play = battletest::startBattle("");
        ASSERT_NE(play, nullptr);
        ASSERT_NE(access(play).robot, nullptr);
    }
    /// A running battle that is then won with the given kill rewards already paid.
    void win(int money, int experience) {
        ASSERT_NO_FATAL_FAILURE(start());
        access(play).varMoneyBattle = money;
        access(play).varExpBattle = experience;
        // The kills would have paid these totals during play; initGameover(true) then adds the
        // money once more and builds the panel.
        ControlData::varMoneyGame += money;
        ControlData::varExpGame += experience;
        access(play).isGameOver = true;
        play->initGameover(true);
        ASSERT_NE(access(play).layerEnd, nullptr);
    }
    std::vector<std::string> panelTexts() const {
        std::vector<std::string> texts;
        for (const auto& child : access(play).layerEnd->getChildren()) {
            if (auto* label = dynamic_cast<const eng::Label*>(child.get())) texts.push_back(label->getString());
        }
        return texts;
    }
    bool panelHasText(const std::string& text) const {
        for (const std::string& t : panelTexts()) {
            if (t == text) return true;
        }
        return false;
    }
    const eng::Node* panelNode(const std::string& file) const {
        for (const auto& child : access(play).layerEnd->getChildren()) {
            // Sprites and progress bars are separate types with a file name each, so both are
            // tried. The first match wins, and null means the panel shows no such picture.
            if (auto* s = dynamic_cast<const eng::Sprite*>(child.get()); s && s->getFile() == file) return s;
            if (auto* b = dynamic_cast<const eng::ProgressBar*>(child.get()); b && b->getFile() == file) return b;
        }
        return nullptr;
    }
    static void tap(eng::Vec2 p) {
        // Both halves use pointer 0 and the same point, and no frame runs between them, so callers
        // see what a button does at once.
        eng::Director::instance().touchBegan(0, p);
        eng::Director::instance().touchEnded(0, p);
    }

    ScenePlay* play = nullptr;
    int ads = 0;
};

// The frontier is the newest open world together with its newest open level. Winning there opens
// the next level, as 0/0 gives 0/1; winning level 14 opens the next world, as 3/14 gives world 4;
// world 8 has no successor, yet the win still earns the box. Winning anywhere else leaves the
// progress alone.
TEST_F(EndTest, AWinAdvancesTheProgressionOnlyFromTheFrontier) {
    struct Case {
        const char* name;
        int openWorld, openLevel;  // "zzx" and "zzc" of that world before the battle
        int world, level;          // the battle won
        bool progress;             // one box more and the "+1"
        int openWorldAfter, openLevelAfter;
    };
    const Case cases[] = {
        {"frontier level", 0, 0, 0, 0, true, 0, 1},
        {"frontier boss level", 2, 6, 2, 6, true, 2, 7},
        {"level 14 opens the next world", 3, 14, 3, 14, true, 4, 14},
        {"world 8 is the last", 8, 14, 8, 14, true, 8, 14},
        {"older level of the newest world", 2, 5, 2, 3, false, 2, 5},
        {"a level of an older world", 2, 5, 1, 5, false, 2, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // gtest has already run SetUp once; running it again gives the row a clean profile. It
        // must precede the store writes below, which the reset would wipe.
        SetUp();
        eng::Services::store().setInt("zzx", c.openWorld);
        ControlData::setWorldBossActiveLevel(c.openWorld, c.openLevel);
        ControlData::varBox = 4;
        ControlData::varMoneyGame = 500;
        ASSERT_NO_FATAL_FAILURE(start());
        // Set after start(), because startBattle puts both back to world 0, level 0.
        ControlData::varWorldInBoss = c.world;
        ControlData::varWorldInBossLevel = c.level;
        access(play).varMoneyBattle = 30;
        access(play).isGameOver = true;
        play->initGameover(true);

        EXPECT_EQ(ControlData::varBox, c.progress ? 5 : 4);
        EXPECT_EQ(eng::Services::store().getInt("zzx", -1), c.openWorldAfter);
        // Asked of the world that was open before the battle, so after 3/14 it still reads 14
        // although world 4 is now open.
        EXPECT_EQ(ControlData::getWorldBossActiveLevel(c.openWorld), c.openLevelAfter);
        // The selected level moves on with the progress, 6 to 7 for instance, but stays at 14, the
        // last of a world.
        EXPECT_EQ(ControlData::varWorldInBossLevel, c.progress && c.level < 14 ? c.level + 1 : c.level);
        // Every win pays the kill money a second time.
        EXPECT_EQ(ControlData::varMoneyGame, 530);
        EXPECT_EQ(panelHasText("+1"), c.progress);
        EXPECT_EQ(panelNode("end/ic02.png") != nullptr, c.progress);
        EXPECT_EQ(ControlData::arrMisionCheck[3][0], 1);
        TearDown();
    }
}

// Follows the balance through: 200 + 37 + 37 = 274 at the victory, then 274 + 47 = 321 for the
// double reward, which is granted once even if a second answer arrives.
TEST_F(EndTest, AWonBattlePaysItsMoneyTwiceAndTheDoubleRewardOnce) {
    ControlData::varMoneyGame = 200;
    ASSERT_NO_FATAL_FAILURE(win(37, 40));
    // 37 during the battle, 37 again at the victory.
    EXPECT_EQ(ControlData::varMoneyGame, 200 + 2 * 37);
    EXPECT_TRUE(panelHasText("+37"));
    EXPECT_TRUE(panelHasText("47"));  // what the double reward will add
    EXPECT_TRUE(panelHasText("+40"));
    qmtest::runFrames(1);
    EXPECT_EQ(access(play).labelMoney->getString(), "274");

    const int moneyTask = ControlData::arrMisionCheck[2][0];
    play->didGetRewardedAds(false);
    EXPECT_EQ(ControlData::varMoneyGame, 274);
    // A refused advertisement leaves the button at tag 1, still open for another try; a grant sets
    // tag 0 and greys it.
    EXPECT_EQ(access(play).btnDoubleReward->getTag(), 1);

    play->didGetRewardedAds(true);
    EXPECT_EQ(ControlData::varMoneyGame, 274 + 47);
    EXPECT_EQ(ControlData::arrMisionCheck[2][0], moneyTask + 47);
    EXPECT_EQ(access(play).labelMoney->getString(), "321");
    EXPECT_EQ(access(play).btnDoubleReward->getTag(), 0);
    EXPECT_EQ(access(play).btnDoubleReward->getColor(), eng::colors::kGray);

    // A second advertisement asked for before the first answer (two fingers) pays nothing more.
    play->didGetRewardedAds(true);
    EXPECT_EQ(ControlData::varMoneyGame, 321);
    EXPECT_EQ(ControlData::arrMisionCheck[2][0], moneyTask + 47);
}

// Both calls come while there is no victory panel, since a defeat builds none. The 20 earned must
// not be paid out in either case.
TEST_F(EndTest, AGrantedAdvertisementWithoutAVictoryPanelChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(start());
    ControlData::varMoneyGame = 300;
    access(play).varMoneyBattle = 20;
    play->didGetRewardedAds(true);  // during play
    EXPECT_EQ(ControlData::varMoneyGame, 300);
    access(play).isDefeat = true;
    play->initGameover(false);
    play->didGetRewardedAds(true);  // after a defeat
    EXPECT_EQ(ControlData::varMoneyGame, 300);
    EXPECT_EQ(ControlData::arrMisionCheck[2][0], 0);
}

// The kill rewards are treated differently: the 120 experience goes, 1000 - 120 = 880, but the
// money stays at 260.
TEST_F(EndTest, ADefeatTakesBackTheExperienceAndReturnsToTheHubAfterFiveSeconds) {
    ASSERT_NO_FATAL_FAILURE(start());
    ControlData::varExpGame = 1000;
    ControlData::varMoneyGame = 260;
    access(play).varExpBattle = 120;
    access(play).varMoneyBattle = 60;
    access(play).isDefeat = true;
    play->initGameover(false);
    EXPECT_EQ(ControlData::varExpGame, 880);
    EXPECT_EQ(ControlData::varMoneyGame, 260);
    EXPECT_EQ(ControlData::arrMisionCheck[3][0], 1);
    EXPECT_EQ(access(play).layerEnd, nullptr);

    const eng::SkeletonNode* figure = nullptr;
    for (const auto& child : play->getChildren()) {
        auto* s = dynamic_cast<const eng::SkeletonNode*>(child.get());
        if (s && s->currentAnimation() == "defeated") figure = s;
    }
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->getLocalZOrder(), 25);
    EXPECT_EQ(figure->getPosition(), (eng::Vec2{640, 384}));
    EXPECT_FALSE(figure->isLooping());

    // 4.9 s is 196 frames and 0.2 s is 8 more, which brackets the five-second mark between 4.9 s
    // and 5.1 s.
    qmtest::runFrames(battletest::framesFor(4.9f));
    EXPECT_EQ(eng::runningScreenName(), "ScenePlay");
    qmtest::runFrames(battletest::framesFor(0.2f));
    EXPECT_EQ(eng::runningScreenName(), "SceneMaps");
}

// The label shows the stored level plus one, so level 2 reads Lv.3, except at the top, where 30
// reads Lv.30. A level-up fills the bar and leaves the stored level as it was. A stored level too
// high for the experience is brought down, as 5 becomes 2 at 800.
TEST_F(EndTest, TheLevelBannerAndTheExperienceBar) {
    struct Case {
        const char* name;
        int levelBefore, exp;
        const char* banner;  // null: hidden
        int levelAfter;
        const char* levelText;
        float percent;
        bool boxMark;
    };
    const Case cases[] = {
        {"no level up", 2, 800, nullptr, 2, "Lv.3", 50.0f, false},
        {"level up", 1, 600, "end/text_level_up.png", 1, "Lv.2", 100.0f, true},
        {"top level", 30, 600000, "end/text_max_level.png", 30, "Lv.30", 100.0f, false},
        {"level above the experience is lowered", 5, 800, nullptr, 2, "Lv.3", 50.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        ControlData::varWorldInBoss = 0;
        // With no progress box on the panel, a "+1" can come only from the level-up.
        eng::Services::store().setInt("zzx", 1);  // world 0 is no frontier: no new progress
        ControlData::varLevelGame = c.levelBefore;
        ControlData::varExpGame = c.exp;
        ASSERT_NO_FATAL_FAILURE(win(0, 0));

        EXPECT_EQ(ControlData::varLevelGame, c.levelAfter);
        EXPECT_TRUE(panelHasText(c.levelText));
        const auto* bar = dynamic_cast<const eng::ProgressBar*>(panelNode("end/ege_l.png"));
        ASSERT_NE(bar, nullptr);
        EXPECT_FLOAT_EQ(bar->getPercentage(), c.percent);
        EXPECT_EQ(panelHasText("+1"), c.boxMark);

        const eng::Sprite* banner = nullptr;
        for (const auto& child : access(play).layerEnd->getChildren()) {
            auto* s = dynamic_cast<const eng::Sprite*>(child.get());
            if (s && (s->getFile() == "end/text_max_level.png" || s->getFile() == "end/text_level_up.png")) banner = s;
        }
        // The banner is built in each case and merely hidden when there is nothing to announce, so
        // it must be found before its visibility is checked.
        ASSERT_NE(banner, nullptr);
        if (c.banner) {
            EXPECT_TRUE(banner->isVisible());
            EXPECT_EQ(banner->getFile(), c.banner);
            EXPECT_EQ(banner->numberOfRunningActions(), 1u);  // blinking
        } else {
            EXPECT_FALSE(banner->isVisible());
        }
        TearDown();
    }
}

// The buttons react where they will end up, not where they are drawn: the tap at (456, 192) counts
// while the panel still sits 768 units up.
TEST_F(EndTest, ThePanelSlidesInAndItsButtonsAnswerAtTheirFinalPlacesAtOnce) {
    ASSERT_NO_FATAL_FAILURE(win(12, 30));
    EXPECT_EQ(access(play).layerEnd->getPosition(), (eng::Vec2{0, 768}));
    ASSERT_EQ(ads, 0);
    tap({456, 192});  // the double reward, while the panel is still above the screen
    EXPECT_EQ(ads, 1);
    tap({456, 192});
    EXPECT_EQ(ads, 2);
    play->didGetRewardedAds(true);
    tap({456, 192});  // granted: the button takes no more touches
    EXPECT_EQ(ads, 2);

    qmtest::runFrames(battletest::framesFor(0.9f));
    EXPECT_EQ(access(play).layerEnd->getPosition(), (eng::Vec2{0, 0}));
    EXPECT_EQ(access(play).layerEnd->getParent()->getLocalZOrder(), 50);
    EXPECT_EQ(access(play).layerEnd->getParent()->getOpacity(), 100);

    tap({640, 192});
    // Tag -1 marks the pressed button. The new scene is looked for only after the next frame, so
    // the battle is read before it.
    EXPECT_EQ(access(play).btnLevelSelect->getTag(), -1);
    EXPECT_EQ(SceneLoad::inSendScene, 6);
    qmtest::runFrames(1);
    EXPECT_EQ(eng::runningScreenName(), "SceneLoad");
}

TEST_F(EndTest, TheHubButtonLeavesThroughTheLoadingScene) {
    ASSERT_NO_FATAL_FAILURE(win(0, 0));
    tap({824, 192});
    EXPECT_EQ(access(play).btnHub->getTag(), -1);
    EXPECT_EQ(SceneLoad::inSendScene, 0);
    qmtest::runFrames(1);
    EXPECT_EQ(eng::runningScreenName(), "SceneLoad");
    for (int i = 51; i <= 56; ++i) EXPECT_TRUE(SceneLoad::arrIsClearFile[i]) << i;
}

TEST_F(EndTest, VictoryComesWhenTheFieldHasStayedClearForMoreThanTwoSeconds) {
    ASSERT_NO_FATAL_FAILURE(start());
    access(play).isWinBefore = true;
    access(play).timeWinBefore = 0.0f;
    // 78 frames make 1.95 s, just short of two seconds; four more make 2.05 s and the battle is
    // won.
    for (int i = 0; i < 78; ++i) play->updateWinBefore(battletest::kFrame);
    EXPECT_FALSE(access(play).isGameOver);
    for (int i = 0; i < 4; ++i) play->updateWinBefore(battletest::kFrame);
    EXPECT_TRUE(access(play).isGameOver);
    EXPECT_NE(access(play).layerEnd, nullptr);
    play->initWinBefore();
    EXPECT_FALSE(access(play).isWinBefore);
    EXPECT_FLOAT_EQ(access(play).timeWinBefore, 0.0f);
}

}  // namespace
