// The rating prompt and its counter "zq".

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/core/Scene.h"
#include "game/shell/TradeHelper.h"
#include "tests/game/hub/MapsTestFixture.h"
#include "tests/support/UrlRecorder.h"

namespace {

using mapstest::MapsTest;

// These tests store a value under "zq", build a hub and check whether the rating prompt comes up
// and what the counter holds before and after an answer. The counter moves as the hub is built, so
// the stored value must be set before enterHub(). The prompt's buttons are pressed by touching
// fixed design points, and the outcome is read back from the hub and the store.
enum class Answer { None, Accept, Decline };

// One row traces one visit. With 10 stored the prompt opens and the counter is already 11 before
// any button is pressed; declining leaves 11, accepting moves it to 20.
struct RateCase {
    int stored;       // "zq" at entry
    bool prompt;      // the prompt comes up
    int afterEntry;   // "zq" once the hub is built
    Answer answer;    // the button pressed
    int afterAnswer;  // "zq" after it
};

// The prompt comes up at exactly 10 and 15. The values 11, 14, 16, 20 and -3 show that a counter
// past an ask, or below zero, neither moves nor prompts.
TEST_F(MapsTest, RatePromptCounter) {
    const RateCase cases[] = {
        {0, false, 1, Answer::None, 1},  // entries are counted up to the first ask
        {9, false, 10, Answer::None, 10},   {10, true, 11, Answer::Decline, 11}, {10, true, 11, Answer::Accept, 20},
        {11, false, 11, Answer::None, 11},  {14, false, 14, Answer::None, 14},   {15, true, 16, Answer::Decline, 16},
        {15, true, 16, Answer::Accept, 20}, {16, false, 16, Answer::None, 16},   {20, false, 20, Answer::None, 20},
        {-3, false, -3, Answer::None, -3},
    };
    for (const RateCase& c : cases) {
        SCOPED_TRACE(c.stored);
        // Each row needs its own clean profile, so the fixture's setup and teardown are run again
        // by hand inside the loop.
        SetUp();
        eng::Services::store().setInt("zq", c.stored);
        SceneMaps* hub = enterHub();
        ASSERT_TRUE(hub);
        EXPECT_EQ(hub->isRateOpen(), c.prompt);
        EXPECT_EQ(hub->rateLayer() != nullptr, c.prompt);
        EXPECT_EQ(storedInt("zq"), c.afterEntry);
        if (c.answer != Answer::None) {
            const eng::Vec2 at = c.answer == Answer::Accept ? mapstest::kRateOk : mapstest::kRateNo;
            tap(at.x, at.y);
            // No frame runs between the tap and these checks, so the prompt has to close within
            // the touch itself.
            EXPECT_FALSE(hub->isRateOpen());
            EXPECT_EQ(hub->rateLayer(), nullptr);
        }
        EXPECT_EQ(storedInt("zq"), c.afterAnswer);
        TearDown();
    }
}

TEST_F(MapsTest, AcceptOpensTheStorePage) {
    qmtest::UrlRecorder browser;
    eng::Services::store().setInt("zq", 10);
    ASSERT_TRUE(enterHub());
    tap(mapstest::kRateOk.x, mapstest::kRateOk.y);
    EXPECT_EQ(browser.urls(), std::vector<std::string>{TradeHelper::storePageUrl()});
}

TEST_F(MapsTest, DeclinedPromptDoesNotComeBack) {
    eng::Services::store().setInt("zq", 10);
    ASSERT_TRUE(enterHub());
    tap(mapstest::kRateNo.x, mapstest::kRateNo.y);
    // Declining left the counter at 11, a value that neither prompts nor counts, so three more
    // entries must leave it there.
    for (int entry = 0; entry < 3; ++entry) {
        SceneMaps* hub = enterHub();
        ASSERT_TRUE(hub);
        EXPECT_FALSE(hub->isRateOpen());
    }
    EXPECT_EQ(storedInt("zq"), 11);
}

TEST_F(MapsTest, OpenPromptBlocksTheHubButNotTheBackKey) {
    eng::Services::store().setInt("zq", 10);
    // One box is in stock, so a crate touch that got through the prompt would have something to
    // open.
    ControlData::varBox = 1;
    ControlData::varGoldGame = 77;
    SceneMaps* hub = enterHub();
    ASSERT_TRUE(hub);
    ASSERT_TRUE(hub->isRateOpen());
    tap(mapstest::kCrate.x, mapstest::kCrate.y);
    EXPECT_EQ(ControlData::varBox, 1);
    EXPECT_FALSE(hub->bonusLayer()->isVisible());
    for (const eng::Vec2 at : {mapstest::kQuit, mapstest::kBattle, mapstest::kShop, eng::Vec2{230, 740}}) {
        tap(at.x, at.y);
        // A scene change waits for the frame boundary, so without this frame a button that wrongly
        // reacted would go unnoticed.
        qmtest::runFrames(1);
        EXPECT_EQ(running<SceneMaps>(), hub);
        EXPECT_EQ(eng::Director::instance().sceneCount(), 1u);
        EXPECT_FALSE(eng::Director::instance().hasEnded());
    }
    eng::Director::instance().keyReleased(eng::KeyCode::Back);
    EXPECT_TRUE(eng::Director::instance().hasEnded());
    EXPECT_EQ(storedInt("zj"), 77);
}

}  // namespace
