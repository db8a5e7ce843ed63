// The game ended right after each player action, as a phone swiping it away would: the profile
// file is copied as a kill would leave it (the store still open, nothing flushed on the way out),
// everything in memory is dropped, and the copy is loaded again. It must hold the whole action,
// exactly as the game showed it: never half of it, never nothing, never a reward twice.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <memory>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/Warning.h"
#include "engine/nodes/Button.h"
#include "engine/nodes/ScrollView.h"
#include "engine/services/Clock.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/Services.h"
#include "engine/skeleton/SkeletonData.h"
#include "game/armoury/SceneCraft.h"
#include "game/battle/ScenePlay.h"
#include "game/data/ControlData.h"
#include "game/hub/SceneMaps.h"
#include "game/hub/SceneQuest.h"
#include "game/hub/SceneShop.h"
#include "game/screens/ScreenFactory.h"
#include "game/shell/TradeHelper.h"
#include "game/shell/TradeHost.h"
#include "tests/game/battle/ScenePlayTestAccess.h"
#include "tests/support/GameTestEnv.h"
#include "tests/support/TestEnv.h"

namespace fs = std::filesystem;

namespace {

// The one time from which the saved times are counted. The clock returns it unchanged, so a time
// saved during an action can be compared for exact equality.
constexpr double kNow = 1.7e9;

using Profile = std::map<std::string, double>;

// Every saved value as the game sees it: the mirrored fields from memory, the rest from the store.
Profile readProfile() {
    // Reading the mirrored values from memory is what gives the comparison its force: a field
    // changed in memory but not saved differs from what the reloaded copy gives. The defaults
    // stand for keys that have no entry, and read the same before and after the kill.
    auto& s = eng::Services::store();
    Profile p{{"zz", ControlData::varMoneyGame},    {"zj", ControlData::varGoldGame},
              {"zk", ControlData::varSilverGame},   {"zl", ControlData::varExpGame},
              {"zzv", ControlData::varBox},         {"zt", s.getInt("zt", 0)},
              {"zy", s.getInt("zy", -1)},           {"zu", s.getInt("zu", 0)},
              {"zi", s.getInt("zi", 0)},            {"zzx", s.getInt("zzx", 0)},
              {"zzz", s.getDouble("zzz", 0)},       {"zh", s.getDouble("zh", 0)}};
    for (int i = 0; i < 4; ++i) {
        p["zp" + std::to_string(i)] = ControlData::arrMisionCheck[i][0];
        p["zzx" + std::to_string(i)] = ControlData::arrMissionReceive[i];
        p["zo" + std::to_string(i)] = s.getInt("zo" + std::to_string(i), 0);
    }
    // Entry 0 of this group and of the next defaults to 5 and the others to 0, so a fresh profile
    // reads as owning the first of each.
    for (int g = 0; g < 16; ++g) p["zw" + std::to_string(g)] = s.getInt("zw" + std::to_string(g), g == 0 ? 5 : 0);
    for (int b = 0; b < 5; ++b) p["ze" + std::to_string(b)] = s.getInt("ze" + std::to_string(b), b == 0 ? 5 : 0);
    for (int k = 0; k < 2; ++k) p["zr" + std::to_string(k)] = s.getInt("zr" + std::to_string(k), 1);
    for (int w = 0; w < 9; ++w) p["zzc" + std::to_string(w)] = s.getInt("zzc" + std::to_string(w), 0);
    return p;
}

std::string differences(const Profile& want, const Profile& got) {
    std::string out;
    for (const auto& [key, value] : want) {
        // Both maps come from readProfile, which fills in the same keys each time; at() would
        // throw on a map that lacked one.
        if (got.at(key) != value) out += key + " " + std::to_string(got.at(key)) + " (not " + std::to_string(value) + ") ";
    }
    return out;
}

template <class T>
T* runningScreen() {
    // Null when nothing runs, the scene is empty or the screen is not a T. With eng::Node as T, as
    // the SkillUpgrade case uses it, any screen will do.
    auto* scene = eng::Director::instance().getRunningScene();
    return scene && !scene->getChildren().empty() ? dynamic_cast<T*>(scene->getChildren().front().get()) : nullptr;
}

template <class T>
T* open(ScreenId id) {
    // Earlier scenes are dropped first, so the screen starts with nothing beneath it. The frames
    // then let it finish building before it is touched.
    eng::Director::instance().reset();
    eng::Director::instance().runWithScene(createScreen(id));
    qmtest::runFrames(6);
    return runningScreen<T>();
}

void tap(eng::Vec2 p) {
    eng::Director::instance().touchBegan(0, p);
    eng::Director::instance().touchEnded(0, p);
}

// Wins or loses a battle of world 0, level 0 whose kills paid this much.
void endBattle(bool victory, int money, int experience) {
    auto* play = open<ScenePlay>(ScreenId::Battle);
    ASSERT_TRUE(play && access(play).robot);
    // The battle's tally and the player's balance are set separately, as kills would leave them:
    // the money is already in the profile, and the tally is what the ending reads. On a victory
    // the tally is paid as well, so 40 from kills makes 80 in all.
    access(play).varMoneyBattle = money;
    access(play).varExpBattle = experience;
    ControlData::add(ControlData::varMoneyGame, money);
    ControlData::add(ControlData::varExpGame, experience);
    if (victory) {
        access(play).isGameOver = true;
    } else {
        access(play).isDefeat = true;
    }
    // Runs the ending at once instead of waiting for the battle to reach it, so the flag for the
    // outcome has to be set before this call.
    play->initGameover(victory);
}

struct KillCase {
    const char* name;
    std::function<void()> action;
    /// What the action must have paid or taken, from the profile before and after it.
    std::function<void(const Profile&, const Profile&)> check = [](const Profile&, const Profile&) {};
};

// Makes GoogleTest print a case by its name; without it the test listing would show the raw bytes
// of the struct.
void PrintTo(const KillCase& c, std::ostream* os) { *os << c.name; }

class ProfileKillTest : public qmtest::GameTest, public testing::WithParamInterface<KillCase> {
protected:
    void SetUp() override {
        qmtest::GameTest::SetUp();
        dir_ = qmtest::makeTempDir();
        eng::setWallClockOverride([] { return kNow; });
        // A real database in a directory of its own, because the test is about what has reached
        // the disk. It has to be in place before the values below are written and loaded.
        eng::Services::setStore(eng::openSqliteStore(dir_));
        warnings_ = std::make_unique<eng::WarningCapture>();  // the stand-in figures have no animations
        TradeHelper::setHost(TradeHost::create("silent"));
        for (int row = 0; row < ControlData::kSpineRowsFilled; ++row) {
            // Empty skeletons under the row numbers as names, enough for the screens to find a
            // figure without reading its files.
            ControlData::skeleRendererCache[std::to_string(row)] = std::make_shared<eng::SkeletonData>();
        }
        // A player some way in: rich, with a finished task, one box and the bonus box on show.
        auto& s = eng::Services::store();
        // The values go into the store and are then loaded, so memory and disk agree when the test
        // starts and any later difference comes from the action. 500 finishes task 1, and the time
        // in zh, 1000 seconds back, leaves the bonus box due.
        s.setInt("zz", 900000);
        s.setInt("zj", 90000);
        s.setInt("zk", 90000);
        s.setInt("zl", 600000);
        s.setInt("zzv", 1);
        s.setInt("zp1", 500);
        s.setDouble("zzz", kNow - 100.0);
        s.setDouble("zh", kNow - 1000.0);
        s.setInt("zo2", 3);
        ControlData::loadDataPlay();
    }
    void TearDown() override {
        warnings_.reset();
        TradeHelper::setHost(nullptr);
        // Screens are dropped while the store still exists. The store is closed next, and only
        // then is its directory deleted, so no open database loses its files.
        eng::Director::instance().reset();
        eng::Services::setStore(nullptr);
        eng::setWallClockOverride({});
        qmtest::GameTest::TearDown();
        fs::remove_all(dir_);
    }

    // What a kill leaves: the files as they are on disk this moment, loaded by a new process.
    Profile killAndReload() {
        const fs::path copy = fs::path(dir_) / "after-kill";
        fs::create_directories(copy);
        // SQLite in write-ahead mode keeps recent commits in the -wal file until they are moved
        // into the database, so copying profile.db alone could lose the very action under test.
        // The log may be absent, hence the check.
        for (const char* name : {"profile.db", "profile.db-wal"}) {
            if (fs::exists(fs::path(dir_) / name)) fs::copy_file(fs::path(dir_) / name, copy / name);
        }
        // setStore returns the store it replaces. Holding on to it keeps the original open, and
        // the files were copied before this point, so nothing that happens on a close can reach
        // the copy.
        auto running = eng::Services::setStore(eng::openSqliteStore(copy.string()));
        eng::Director::instance().reset();
        // Wipes the values in memory before loading, so a value that was never saved cannot
        // survive in memory and pass for a loaded one.
        ControlData::reset();
        ControlData::loadDataPlay();
        Profile after = readProfile();
        // Puts the original store back for TearDown and closes the one opened on the copy.
        eng::Services::setStore(std::move(running));
        return after;
    }

    std::string dir_;
    std::unique_ptr<eng::WarningCapture> warnings_;
};

TEST_P(ProfileKillTest, AGameEndedRightAfterTheActionKeepsAllOfIt) {
    const Profile before = readProfile();
    ASSERT_NO_FATAL_FAILURE(GetParam().action());
    const Profile shown = readProfile();
    // Guards against an empty success: an action that did nothing would survive any kill
    // unchanged.
    ASSERT_NE(shown, before) << "the action changed nothing";
    GetParam().check(before, shown);
    const Profile after = killAndReload();
    // Checks the whole profile, not just what the action was meant to change, so a half-saved
    // action or a reward given again on loading fails here.
    EXPECT_EQ(after, shown) << differences(shown, after);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, ProfileKillTest,
    testing::Values(
        KillCase{"CraftStep",
                 [] {
                     auto* craft = open<SceneCraft>(ScreenId::Craft);
                     ASSERT_TRUE(craft && craft->list());
                     // Scrolls the list to -1464 so that row 1 is in view. The button's world
                     // position is read after this, since it moves with the list.
                     craft->list()->setInnerPosition({0, -1604.0f + 140.0f});
                     tap(craft->rowButton(1)->getWorldPosition());
                     tap({548, 160});
                     ASSERT_EQ(ControlData::getGunLevel(1), 1) << "no step taken";
                 }},
        KillCase{"SkillUpgrade",
                 [] {
                     ASSERT_TRUE(open<eng::Node>(ScreenId::Equip));
                     tap({744, 238});
                     // The skill level reads 1 when nothing is saved, so 2 means exactly one
                     // upgrade.
                     ASSERT_EQ(ControlData::getSkillLevel(0), 2) << "no upgrade";
                 }},
        KillCase{"Crate",
                 [] {
                     auto* hub = open<SceneMaps>(ScreenId::Hub);
                     ASSERT_TRUE(hub);
                     tap({460, 672});
                     ASSERT_TRUE(hub->bonusLayer()->isVisible()) << "the crate did not open";
                 }},
        KillCase{"BonusBoxAdvert",
                 [] {
                     auto* hub = open<SceneMaps>(ScreenId::Hub);
                     ASSERT_TRUE(hub && hub->isBonusDue());
                     callFunRewardsAds(true);
                     // The first answer restarts the box, so the second finds no bonus due.
                     callFunRewardsAds(true);  // asked twice: paid once
                     ASSERT_TRUE(hub->bonusLayer()->isVisible());
                 },
                 [](const Profile& before, const Profile& after) {
                     EXPECT_EQ(after.at("zh"), kNow) << "the box restarts";
                     int rewards = 0;
                     // Which reward comes up is not fixed here, so the check counts how many of
                     // the seven possible values changed. One change means one reward, whichever
                     // it was.
                     for (const char* key : {"zj", "zk", "zl", "zo0", "zo1", "zo2", "zo3"}) {
                         rewards += after.at(key) != before.at(key);
                     }
                     EXPECT_EQ(rewards, 1);
                 }},
        KillCase{"TaskCollection",
                 [] {
                     auto* quest = open<SceneQuest>(ScreenId::Quest);
                     ASSERT_TRUE(quest);
                     auto* row = dynamic_cast<eng::Button*>(quest->listMission->getInner()->getChildByTag(1));
                     ASSERT_TRUE(row);
                     quest->buttonMission(row);
                     // The second press on the same finished task must pay nothing; the check
                     // below expects 200 gold, not 400.
                     quest->buttonMission(row);
                     ASSERT_FALSE(ControlData::arrMissionReceive[1]);
                 },
                 [](const Profile& before, const Profile& after) {
                     EXPECT_EQ(after.at("zj") - before.at("zj"), 200) << "task 1 pays 200 gold, once";
                 }},
        KillCase{"DailyReset",
                 [] {
                     // 90000 seconds is 25 hours, more than a day past kNow, so opening the hub
                     // has a new day to handle.
                     eng::setWallClockOverride([] { return kNow + 90000.0; });
                     ASSERT_TRUE(open<SceneMaps>(ScreenId::Hub));
                 }},
        KillCase{"ShopCredit",
                 [] {
                     auto* shop = open<SceneShop>(ScreenId::Shop);
                     ASSERT_TRUE(shop);
                     eng::Button pack("shop/tis.png");
                     pack.setTag(3);
                     // The handler is called directly with a button that is in no scene, and the
                     // same button is given another tag for the second pack. Packs 3 and 9 are now
                     // waiting, in that order.
                     shop->buttonItem(&pack);
                     pack.setTag(9);
                     shop->buttonItem(&pack);
                     callFunBuyedItems(true);
                     callFunBuyedItems(true);
                     callFunBuyedItems(true);  // one report too many: credits nothing
                 },
                 [](const Profile& before, const Profile& after) {
                     EXPECT_EQ(after.at("zz") - before.at("zz"), 240000);
                     EXPECT_EQ(after.at("zk") - before.at("zk"), 12000);
                 }},
        KillCase{"BattleWon", [] { endBattle(true, 40, 30); },
                 [](const Profile& before, const Profile& after) {
                     EXPECT_EQ(after.at("zz") - before.at("zz"), 80) << "the kills' money, and again at the victory";
                     EXPECT_EQ(after.at("zzv") - before.at("zzv"), 1);
                     EXPECT_EQ(after.at("zzc0"), 1);
                     EXPECT_EQ(after.at("zp3") - before.at("zp3"), 1);
                 }},
        KillCase{"BattleLost", [] { endBattle(false, 40, 30); },
                 [](const Profile& before, const Profile& after) {
                     EXPECT_EQ(after.at("zz") - before.at("zz"), 40) << "the kills' money stays";
                     // endBattle added 30 experience before the ending, so an unchanged value
                     // means the defeat took it back.
                     EXPECT_EQ(after.at("zl"), before.at("zl")) << "their experience does not";
                     EXPECT_EQ(after.at("zp3") - before.at("zp3"), 1);
                 }},
        KillCase{"DoubleReward",
                 [] {
                     // A failed ASSERT inside endBattle returns from that function alone; this
                     // wrapper stops the case before rewards are asked for on a battle that never
                     // ended.
                     ASSERT_NO_FATAL_FAILURE(endBattle(true, 40, 30));
                     callFunRewardsAds(true);
                     callFunRewardsAds(true);
                 },
                 [](const Profile& before, const Profile& after) {
                     // 80 from the victory and 50 from the advert make 130. Paying the second
                     // answer too would make 180.
                     EXPECT_EQ(after.at("zz") - before.at("zz"), 80 + 50) << "the double reward (40 + 10), once";
                 }}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
