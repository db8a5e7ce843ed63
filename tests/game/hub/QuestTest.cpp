// The daily tasks screen: what each row shows, collecting a reward once, the go button's save and
// route, the saves on leaving and the daily reset on entry.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Director.h"
#include "engine/nodes/Button.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ScrollView.h"
#include "engine/nodes/Sprite.h"
#include "engine/services/Clock.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/Services.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/SkeletonNode.h"
#include "game/data/ControlData.h"
#include "game/hub/SceneLevel.h"
#include "game/hub/SceneMaps.h"
#include "game/hub/SceneQuest.h"
#include "game/shell/ControlAudio.h"
#include "game/shell/SceneLoad.h"
#include "tests/support/GameTestEnv.h"
#include "tests/support/TestEnv.h"

namespace {

// These tests put task progress and reward marks into ControlData, open the daily tasks screen on
// a fixed clock and compare its rows, the live balances and the stored keys. State has to be in
// place before open(), because the screen handles the daily reset and fills its list while it is
// being built. Touches and the back key go through the Director, as a player's would. What a touch
// saves is read before the next frame, while a change of screen is looked for after it.
constexpr double kStart = 1.7e9;
constexpr double kDay = 86400.0;
constexpr eng::Color3B kInk{42, 77, 92};
constexpr eng::Color3B kMagenta{255, 0, 255};
constexpr eng::Vec2 kClose{1168, 696};

/// Skeleton data without pictures that knows the animations the screens around this one play.
std::shared_ptr<const eng::SkeletonData> namedAnimations() {
    // The animations are empty but named, which is enough for a test to ask which one a node is
    // playing. A screen that starts playing another animation needs its name added here.
    static const char* kJson = R"({
        "bones": [{"name": "root"}], "slots": [],
        "skins": {"default": {}, "character_01": {}, "gun_00": {}},
        "animations": {"effect_tab_quest": {}, "idle": {}, "tutorial": {}, "move": {}, "effect_reward": {},
                       "effect_recent_zone": {}, "effect_recent_level": {}, "effect_recent_boss_level": {},
                       "effect_button_craft": {}, "effect_button_quest": {}}})";
    auto data = std::make_shared<eng::SkeletonData>();
    std::string error;
    // The atlas can stay empty because none of the skins holds an attachment that would need a
    // picture from it.
    eng::TextureAtlas atlas;
    EXPECT_TRUE(eng::parseSkeletonJson(kJson, atlas, 1.0f, *data, error)) << error;
    return data;
}

// The table tests call SetUp() and TearDown() once per row on top of the framework's own calls, so
// both must stand being run repeatedly on one object.
class QuestTest : public ::testing::Test {
protected:
    void SetUp() override {
        qmtest::resetGame();
        SceneLoad::isStartFirst = false;
        now = kStart;
        eng::setWallClockOverride([this] { return now; });
        const auto data = namedAnimations();
        // The file table is read in steps of three and the first entry of each group is the cache
        // key, so row 2 uses index 6. The rows share one data object, and it has to be cached
        // before a scene is created.
        for (int row = 0; row < ControlData::kSpineRowsFilled; ++row) {
            ControlData::skeleRendererCache[ControlData::arrFileSpineRender[3 * row]] = data;
        }
        // Today's tasks, unless a test says otherwise.
        eng::Services::store().setDouble("zzz", now - 60.0);
    }
    // The scenes go before the clock and the data they were using. The clock override captures
    // this fixture, so it must be removed before the object dies.
    void TearDown() override {
        eng::Director::instance().reset();
        eng::setWallClockOverride({});
        ControlData::reset();
    }

    // Column 0 is the progress and column 1, left alone here, is the goal. The flag means the
    // reward has not been collected yet and may be true long before the goal is reached. Only the
    // live arrays change, not the store.
    static void setTask(int task, int progress, bool rewardWaiting) {
        ControlData::arrMisionCheck[task][0] = progress;
        ControlData::arrMissionReceive[task] = rewardWaiting;
    }

    // The cast tells the tests which screen is up: it gives null when the running scene's first
    // child is of another type.
    template <class T>
    static T* running() {
        auto* scene = eng::Director::instance().getRunningScene();
        if (!scene || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<T*>(scene->getChildren().front().get());
    }

    // A null result is possible, since the check in here only records a failure; callers therefore
    // assert the pointer before using it.
    static SceneQuest* open() {
        eng::Director::instance().runWithScene(SceneQuest::createScene());
        qmtest::runFrames(5);  // the 0.1 s build timer
        SceneQuest* quest = running<SceneQuest>();
        EXPECT_TRUE(quest && quest->isBuilt());
        return quest;
    }

    // Rows are found by their tag, which is the task's index. An index without a row gives null,
    // and tapRow() does not check for that.
    static eng::Button* row(SceneQuest* quest, int task) {
        return dynamic_cast<eng::Button*>(quest->listMission->getInner()->getChildByTag(task));
    }

    static void tap(eng::Vec2 p) {
        eng::Director::instance().touchBegan(0, p);
        eng::Director::instance().touchEnded(0, p);
    }
    static void tapRow(SceneQuest* quest, int task) { tap(row(quest, task)->getWorldPosition()); }

    // The odd default makes a key that was never written differ from a real zero.
    static int stored(const char* key) { return eng::Services::store().getInt(key, -12345); }
    static int storedProgress(int task) { return stored(("zp" + std::to_string(task)).c_str()); }
    // The key is read twice with opposite defaults. A stored value answers the same both times,
    // whereas a missing key returns true and then false, which is reported as no value.
    static std::optional<bool> storedWaiting(int task) {
        const std::string key = "zzx" + std::to_string(task);
        auto& s = eng::Services::store();
        if (s.getBool(key, true) != s.getBool(key, false)) return std::nullopt;  // never written
        return s.getBool(key, false);
    }

    // The clock reads this field at each call, so time stands still unless a test changes it.
    double now = kStart;
};

struct RowCase {
    int task;
    int progress;
    bool rewardWaiting;
    const char* status;
    const char* text;
    eng::Color3B colour;
    bool effect;
};

// Progress is judged first and the reward flag second. Task 1 at 499 of 500 shows the go button
// although its flag is false; at 500 the same flag gives the done picture, and a true flag would
// give the collect one.
TEST_F(QuestTest, RowsShowProgressAndState) {
    const RowCase cases[] = {
        {0, 9, true, "quest/btn_go.png", "9/10", kMagenta, false},
        {0, 12, true, "quest/btn_collect.png", "10/10", kInk, true},  // past the goal reads as the goal
        {1, 500, false, "quest/button_done.png", "500/500", kInk, false},
        {1, 499, false, "quest/btn_go.png", "499/500", kMagenta, false},
        {2, 0, true, "quest/btn_go.png", "0/500", kMagenta, false},
        {2, 1234, true, "quest/btn_collect.png", "500/500", kInk, true},
        {2, 12840, true, "quest/btn_collect.png", "500/500", kInk, true},
        {3, 5, true, "quest/btn_collect.png", "5/5", kInk, true},
        {3, 7, false, "quest/button_done.png", "5/5", kInk, false},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " task " + std::to_string(c.task));
        SetUp();
        setTask(c.task, c.progress, c.rewardWaiting);
        SceneQuest* quest = open();
        ASSERT_TRUE(quest);
        EXPECT_EQ(quest->imgStatus[c.task]->getFile(), c.status);
        EXPECT_EQ(quest->labelProgress[c.task]->getString(), c.text);
        EXPECT_EQ(quest->labelProgress[c.task]->getColor(), c.colour);
        EXPECT_LE(quest->labelProgress[c.task]->getBoundingBox().size.width, 150.0f) << "fits its plate";
        EXPECT_EQ(quest->skeleRowEffect[c.task]->isVisible(), c.effect);
        // The animation is expected on hidden effects too, so a row's state switches only the
        // visibility.
        EXPECT_EQ(quest->skeleRowEffect[c.task]->currentAnimation(), "effect_tab_quest");
        TearDown();
    }
}

// The pointer names the one balance that should grow; the test compares it with its own list to
// tell that balance from the other three.
struct CollectCase {
    int task;
    int* field;
    int amount;
};

TEST_F(QuestTest, AFinishedTaskPaysItsRewardOnceAndSavesItAtOnce) {
    const CollectCase cases[] = {
        {0, &ControlData::varBox, 1},
        {1, &ControlData::varGoldGame, 200},
        {2, &ControlData::varMoneyGame, 1000},
        {3, &ControlData::varSilverGame, 500},
    };
    int* const fields[] = {&ControlData::varBox, &ControlData::varGoldGame, &ControlData::varMoneyGame,
                           &ControlData::varSilverGame};
    for (const CollectCase& c : cases) {
        SCOPED_TRACE(c.task);
        SetUp();
        // Each task sits exactly at its goal with a reward waiting, so a touch that paid the wrong
        // row would show up in another balance.
        for (int i = 0; i < SceneQuest::kTasks; ++i) setTask(i, ControlData::arrMisionCheck[i][1], true);
        int before[4];
        // Balances are compared with their values before the screen opens, so the test does not
        // depend on what a fresh profile starts with.
        for (int f = 0; f < 4; ++f) before[f] = *fields[f];
        SceneQuest* quest = open();
        ASSERT_TRUE(quest);

        // The first touch collects; the second and third land on a row that is already done and
        // must neither pay again nor leave the screen.
        for (int touch = 0; touch < 3; ++touch) {
            tapRow(quest, c.task);
            qmtest::runFrames(1);
        }
        for (int f = 0; f < 4; ++f) EXPECT_EQ(*fields[f], before[f] + (fields[f] == c.field ? c.amount : 0));
        EXPECT_FALSE(ControlData::arrMissionReceive[c.task]);
        EXPECT_EQ(quest->imgStatus[c.task]->getFile(), "quest/button_done.png");
        EXPECT_FALSE(quest->skeleRowEffect[c.task]->isVisible());
        EXPECT_TRUE(running<SceneQuest>()) << "a finished task's row does not leave the screen";
        EXPECT_EQ(storedWaiting(c.task), false) << "the reward and its mark are saved together, at once";
        // Money is checked for each task, including those that pay boxes, gold or silver.
        EXPECT_EQ(stored("zz"), ControlData::varMoneyGame);

        // Leaving must write the four balances and must not bring the collected reward's mark
        // back.
        eng::Director::instance().keyReleased(eng::KeyCode::Back);
        EXPECT_EQ(stored("zzv"), ControlData::varBox);
        EXPECT_EQ(stored("zj"), ControlData::varGoldGame);
        EXPECT_EQ(stored("zz"), ControlData::varMoneyGame);
        EXPECT_EQ(stored("zk"), ControlData::varSilverGame);
        EXPECT_EQ(storedWaiting(c.task), false) << "the reward and its mark are saved together";
        TearDown();
    }
}

TEST_F(QuestTest, ARewardNeverWrapsAFullBalance) {
    setTask(2, 500, true);
    // The reward of 1000 would give 2147484000, which is 353 more than an int can hold, so the
    // balance has to stop at 2147483647.
    ControlData::varMoneyGame = 2147483000;
    SceneQuest* quest = open();
    ASSERT_TRUE(quest);
    tapRow(quest, 2);
    EXPECT_EQ(ControlData::varMoneyGame, 2147483647);
}

TEST_F(QuestTest, KeysOtherThanBackStay) {
    SceneQuest* quest = open();
    ASSERT_TRUE(quest);
    for (eng::KeyCode k : {eng::KeyCode::Other, eng::KeyCode::Enter, eng::KeyCode::Space, eng::KeyCode::A}) {
        eng::Director::instance().keyReleased(k);
    }
    // A replacement would take effect in this frame. Comparing the pointer also catches the screen
    // being replaced by a new copy of itself.
    qmtest::runFrames(1);
    EXPECT_EQ(running<SceneQuest>(), quest);
}

struct ExitCase {
    const char* name;
    std::function<void(SceneQuest*)> leave;
    bool toLevelSelect;
};

// Collecting task 1 adds 200 to the 222 gold, hence 422 in the store, while the other balances
// keep their starting numbers. Task 0 stands at 3 of 10, so its row is a go button and its reward
// is still marked as waiting.
TEST_F(QuestTest, EveryWayOutSavesTheProfileFirst) {
    const ExitCase cases[] = {
        {"go button of an unfinished task", [](SceneQuest* q) { tapRow(q, 0); }, true},
        {"close button", [](SceneQuest*) { tap(kClose); }, false},
        {"back key", [](SceneQuest*) { eng::Director::instance().keyReleased(eng::KeyCode::Back); }, false},
    };
    for (const ExitCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        ControlData::varMoneyGame = 111;
        ControlData::varGoldGame = 222;
        ControlData::varSilverGame = 333;
        ControlData::varExpGame = 444;
        ControlData::varBox = 5;
        setTask(0, 3, true);
        setTask(1, 700, true);
        SceneQuest* quest = open();
        ASSERT_TRUE(quest);
        tapRow(quest, 1);  // collect first, so that the save carries a reward and its mark

        c.leave(quest);
        // Written by this screen, before the next one has even been built.
        EXPECT_EQ(stored("zz"), 111);
        EXPECT_EQ(stored("zj"), 422);
        EXPECT_EQ(stored("zk"), 333);
        EXPECT_EQ(stored("zl"), 444);
        EXPECT_EQ(stored("zzv"), 5);
        EXPECT_EQ(storedProgress(0), 3);
        // Progress is stored as counted, 700, and not cut to the goal of 500 that the row shows.
        EXPECT_EQ(storedProgress(1), 700);
        EXPECT_EQ(storedWaiting(0), true);
        EXPECT_EQ(storedWaiting(1), false);

        // The new scene takes over in this frame: level select after the go button, the hub after
        // the other two exits.
        qmtest::runFrames(1);
        EXPECT_EQ(running<SceneLevel>() != nullptr, c.toLevelSelect);
        EXPECT_EQ(running<SceneMaps>() != nullptr, !c.toLevelSelect);
        TearDown();
    }
}

// The age is subtracted from the current time, so -1 puts the stored time one second ahead of the
// clock.
struct ResetCase {
    const char* name;
    std::optional<double> age;  // seconds since the stored reset time; none: never reset
    bool resets;
};

// A reset is due when no time is stored, when more than a day has passed, or when the stored time
// lies in the future. One second short of a day keeps the progress.
TEST_F(QuestTest, TheDailyResetRunsBeforeTheListIsShown) {
    const ResetCase cases[] = {
        {"never reset", std::nullopt, true},
        {"a day and a second ago", kDay + 1.0, true},
        {"a second short of a day", kDay - 1.0, false},
        {"in the future", -1.0, true},
    };
    for (const ResetCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // SetUp() has already stored a recent reset time, so the whole store is swapped for an
        // empty one.
        eng::Services::setStore(eng::makeMemoryStore());  // no "zzz" at all
        if (c.age) eng::Services::store().setDouble("zzz", now - *c.age);
        setTask(0, 12, true);
        setTask(1, 600, false);
        setTask(2, 40, true);
        setTask(3, 5, false);
        SceneQuest* quest = open();
        ASSERT_TRUE(quest);
        // The clock stands still, so a reset stores exactly this value and the doubles can be
        // compared with ==. The default of -1 cannot be mistaken for it.
        EXPECT_EQ(eng::Services::store().getDouble("zzz", -1.0) == now, c.resets);
        const char* const kept[] = {"10/10", "500/500", "40/500", "5/5"};
        const char* const cleared[] = {"0/10", "0/500", "0/500", "0/5"};
        for (int i = 0; i < SceneQuest::kTasks; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(quest->labelProgress[i]->getString(), c.resets ? cleared[i] : kept[i]);
            if (c.resets) {
                EXPECT_EQ(quest->imgStatus[i]->getFile(), "quest/btn_go.png");
                // Tasks 1 and 3 start with the flag false, so this shows that a reset makes their
                // rewards available again.
                EXPECT_TRUE(ControlData::arrMissionReceive[i]);
            }
        }
        TearDown();
    }
}

TEST_F(QuestTest, TheHubsDailyTaskButtonOpensTheScreen) {
    eng::Director::instance().runWithScene(SceneMaps::createScene());
    qmtest::runFrames(5);
    ASSERT_TRUE(running<SceneMaps>());
    tap({1220, 500});
    // The frames cover both the scene change and the new screen's build timer.
    qmtest::runFrames(5);
    SceneQuest* quest = running<SceneQuest>();
    ASSERT_TRUE(quest);
    EXPECT_TRUE(quest->isBuilt());
    EXPECT_EQ(eng::Director::instance().sceneCount(), 1u) << "replaced, not pushed";
}

}  // namespace

namespace {

// The list opens at its top with more tasks below than fit. After the jump to the end the marks
// must swap, without a frame in between.
TEST_F(QuestTest, ChevronsSayThatTheListScrollsToItsLastTask) {
    SceneQuest* quest = open();
    ASSERT_TRUE(quest);
    EXPECT_TRUE(quest->listMission->hasMoreBelow());
    quest->listMission->scrollToBottom();
    EXPECT_FALSE(quest->listMission->hasMoreBelow());
    EXPECT_TRUE(quest->listMission->hasMoreAbove());
}

}  // namespace
