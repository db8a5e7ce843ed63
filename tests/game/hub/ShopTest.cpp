// The shop: the packs on show, asking the host for a pack, crediting what the host reports, and
// closing back to the hub.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/nodes/Button.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ScrollView.h"
#include "engine/nodes/Sprite.h"
#include "engine/services/Clock.h"
#include "engine/services/Services.h"
#include "engine/skeleton/SkeletonJson.h"
#include "game/data/ControlData.h"
#include "game/hub/SceneMaps.h"
#include "game/hub/SceneShop.h"
#include "game/shell/ControlAudio.h"
#include "game/shell/SceneLoad.h"
#include "game/shell/TradeHelper.h"
#include "game/shell/TradeHost.h"
#include "tests/support/GameTestEnv.h"
#include "tests/support/TestEnv.h"

namespace {

// The store hands this back for a key it has no entry for, so a test can tell a value that was
// never written from one that was. It stays unambiguous because no balance used in these tests is
// negative.
constexpr int kUnsaved = -12345;
// World position of the shop's close button. The tests touch it through the Director like a player
// would, so if the layout moves the button away from this point the closing tests stop closing
// anything.
constexpr eng::Vec2 kClose{1168, 716};

/// Records the packs the shop asks the host for; answers nothing by itself.
class PackRecorder : public TradeHost {
public:
    // The recorder itself is given away to TradeHelper, out of the test's reach, so it writes into
    // a vector the fixture owns. That vector has to outlive the recorder.
    explicit PackRecorder(std::vector<int>& packs) : packs_(packs) {}
    void call(const TradeHostCall& call) override {
        // The kind of call is checked before its argument is read: std::get throws if the argument
        // does not hold an int32_t, and calls of other kinds need not carry one.
        if (kShowBuyItem.is(call)) packs_.push_back(std::get<int32_t>(call.arg));
    }
    bool ask(const TradeHostCall&) override { return false; }

private:
    std::vector<int>& packs_;
};

class ShopTest : public ::testing::Test {
protected:
    // Tests that loop over cases call this by hand for each case, on top of the framework's own
    // call. It therefore has to give a fresh game even when no TearDown came in between, and must
    // not rely on running once per test.
    void SetUp() override {
        qmtest::resetGame();
        SceneLoad::isStartFirst = false;
        // A fixed time keeps whatever the hub works out from the clock the same on each run.
        eng::setWallClockOverride([] { return 1.7e9; });
        // The hub beneath the shop plays figures; they need data, not pictures.
        static const char* kJson = R"({
            "bones": [{"name": "root"}], "slots": [], "skins": {"default": {}, "character_01": {}, "gun_00": {}},
            "animations": {"idle": {}, "tutorial": {}, "effect_reward": {}, "effect_button_craft": {},
                           "effect_button_quest": {}}})";
        auto data = std::make_shared<eng::SkeletonData>();
        std::string error;
        eng::TextureAtlas atlas;
        ASSERT_TRUE(eng::parseSkeletonJson(kJson, atlas, 1.0f, *data, error)) << error;
        // The file table is flat, three entries to a row, and the first entry of a row is the
        // cache key: row 2 is read from index 6. Each filled row shares the one parsed skeleton,
        // which is enough because it names the skins and animations and nothing is drawn from it.
        for (int row = 0; row < ControlData::kSpineRowsFilled; ++row) {
            ControlData::skeleRendererCache[ControlData::arrFileSpineRender[3 * row]] = data;
        }
        packs.clear();
        TradeHelper::setHost(std::make_unique<PackRecorder>(packs));
        // Five different values, so a credit that lands on the wrong currency cannot match the
        // expected profile. They are set in memory only; the store has no entry for them until the
        // game saves, which is what the comparisons with kUnsaved depend on.
        ControlData::varMoneyGame = 100;
        ControlData::varGoldGame = 20;
        ControlData::varSilverGame = 30;
        ControlData::varExpGame = 40;
        ControlData::varBox = 2;
    }
    // The scenes go first, while the clock and the host they were using are still in place.
    // Replacing the host then lets go of the recorder and its reference to packs before the
    // fixture is destroyed.
    void TearDown() override {
        eng::Director::instance().reset();
        eng::setWallClockOverride({});
        TradeHelper::setHost(TradeHost::create("silent"));
        ControlData::reset();
    }

    template <class T>
    static T* running() {
        // A screen is the first child of its scene. The result is null when no scene runs, when
        // the scene is empty, or when the screen is of another type, so the call doubles as a
        // check of which screen is showing.
        auto* scene = eng::Director::instance().getRunningScene();
        if (!scene || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<T*>(scene->getChildren().front().get());
    }

    /// Runs a hub and pushes the shop over it, as the hub's shop button does.
    static SceneShop* openOverHub() {
        // Frames are run after each scene change so that the change is complete and the screen
        // built before it is looked at. The checks are EXPECT because ASSERT cannot be used in a
        // function that returns a value; callers have to assert the returned pointer themselves.
        auto& director = eng::Director::instance();
        director.runWithScene(SceneMaps::createScene());
        qmtest::runFrames(5);
        EXPECT_TRUE(running<SceneMaps>());
        director.pushScene(SceneShop::createScene());
        qmtest::runFrames(5);
        SceneShop* shop = running<SceneShop>();
        EXPECT_TRUE(shop && shop->isBuilt());
        return shop;
    }

    static eng::Button* pack(SceneShop* shop, int i) {
        // Each pack button carries its pack number as its tag. A number without a button gives
        // null, and touchPack uses the result unchecked, so it takes only 0 to kPacks - 1.
        return dynamic_cast<eng::Button*>(shop->listItem->getInner()->getChildByTag(i));
    }

    static void tap(eng::Vec2 p) {
        eng::Director::instance().touchBegan(0, p);
        eng::Director::instance().touchEnded(0, p);
    }

    /// Scrolls pack i's row into the list's view and touches the pack.
    static void touchPack(SceneShop* shop, int i) {
        // Moves the inner node so that the row lands at height 270 in the list: a row at y 900
        // gives 270 - 900 = -630, and 900 - 630 is 270 again. This has to come before the touch,
        // because the button's world position depends on the scroll position.
        shop->listItem->setInnerPosition({0, 270.0f - SceneShop::getLocation(i).y});
        tap(pack(shop, i)->getWorldPosition());
    }

    static int stored(const char* key) { return eng::Services::store().getInt(key, kUnsaved); }

    /// The five profile values as they stand in memory and in the store.
    static std::vector<int> profile() {
        // The order is shared with storedProfile() and with CreditCase::currency, which index or
        // compare by position. Changing it in one place means changing it in all three.
        return {ControlData::varMoneyGame, ControlData::varGoldGame, ControlData::varSilverGame,
                ControlData::varExpGame, ControlData::varBox};
    }
    static std::vector<int> storedProfile() {
        return {stored("zz"), stored("zj"), stored("zk"), stored("zl"), stored("zzv")};
    }

    std::vector<int> packs;
};

TEST_F(ShopTest, PacksShowTheirAmountPriceAndBadge) {
    SceneShop* shop = openOverHub();
    ASSERT_TRUE(shop);
    // Twelve packs in three groups of four, money, gold and silver. The prices repeat in each
    // group, so the price is looked up with i % 4: pack 6 shows +16000 and prices[2], $14.99.
    const char* const amounts[] = {"+3000",  "+18000", "+61000", "+240000", "+800",   "+5000",
                                   "+16000", "+52000", "+2000",  "+12000",  "+37000", "+120000"};
    const char* const prices[] = {"$0.99", "$4.99", "$14.99", "$49.99"};
    for (int i = 0; i < SceneShop::kPacks; ++i) {
        SCOPED_TRACE(i);
        eng::Button* button = pack(shop, i);
        ASSERT_TRUE(button);
        EXPECT_EQ(button->getPosition(), SceneShop::getLocation(i));
        std::vector<std::string> files;
        std::vector<std::string> texts;
        for (const auto& child : button->getChildren()) {
            if (auto* s = dynamic_cast<eng::Sprite*>(child.get())) files.push_back(s->getFile());
            if (auto* l = dynamic_cast<eng::Label*>(child.get())) texts.push_back(l->getString());
        }
        // Compared in child order, so this also fixes the order in which the pictures are added to
        // the button.
        std::vector<std::string> expectedFiles = {SceneShop::arrItemName[i], "shop/tab_prize.png",
                                                  "shop/button_buy.png"};
        // The last pack of each group, 3, 7 and 11, carries the badge, added after the other
        // pictures.
        if (i % 4 == 3) expectedFiles.push_back("shop/icon_hot.png");
        EXPECT_EQ(files, expectedFiles);
        EXPECT_EQ(texts, (std::vector<std::string>{amounts[i], prices[i % 4]}));
    }
    // The first row is in view when the shop opens.
    EXPECT_TRUE(shop->listItem->viewWorldRect().containsPoint(pack(shop, 0)->getWorldPosition()));
}

struct CreditCase {
    int pack;
    int currency;  // index into the profile: 0 money, 1 gold, 2 silver
    int amount;
};

TEST_F(ShopTest, ABoughtPackCreditsItsCurrencyAndSavesAtOnce) {
    const CreditCase cases[] = {
        {0, 0, 3000},  {1, 0, 18000}, {2, 0, 61000}, {3, 0, 240000}, {4, 1, 800},    {5, 1, 5000},
        {6, 1, 16000}, {7, 1, 52000}, {8, 2, 2000},  {9, 2, 12000},  {10, 2, 37000}, {11, 2, 120000},
    };
    for (const CreditCase& c : cases) {
        SCOPED_TRACE(c.pack);
        SetUp();
        SceneShop* shop = openOverHub();
        ASSERT_TRUE(shop);
        std::vector<int> expected = profile();
        expected[static_cast<size_t>(c.currency)] += c.amount;

        touchPack(shop, c.pack);
        EXPECT_EQ(packs, std::vector<int>{c.pack});
        EXPECT_EQ(stored("zz"), kUnsaved) << "nothing changes before the host answers";

        // The report says only whether a purchase went through, not which pack it was for. The
        // credit therefore depends on the shop having remembered the pack from the touch.
        callFunBuyedItems(true);
        EXPECT_EQ(profile(), expected);
        // The cases change one currency each, yet all five values are expected in the store: a
        // credit saves the whole profile, not just the balance it raised.
        EXPECT_EQ(storedProfile(), expected);
        TearDown();
    }
}

TEST_F(ShopTest, ACreditNeverWrapsAFullBalance) {
    // Only 647 below the largest int. Pack 11 adds 120000, which would pass the limit, so the
    // balance has to stop at 2147483647 both in memory and in the store.
    ControlData::varSilverGame = 2147483000;
    SceneShop* shop = openOverHub();
    ASSERT_TRUE(shop);
    touchPack(shop, 11);
    callFunBuyedItems(true);
    EXPECT_EQ(ControlData::varSilverGame, 2147483647);
    EXPECT_EQ(stored("zk"), 2147483647);
}

// One step of a purchase story: touch a pack, the host's report, closing the shop, or frames.
struct Step {
    enum Kind { Touch, Report, Close, Frames } kind;
    int value = 0;  // the pack, the report (1 true, 0 false) or the frame count
};

struct StoryCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<int> credit;  // money, gold, silver added
};

TEST_F(ShopTest, OnlyAReportedPurchaseOfAPackAskedForIsCredited) {
    using S = Step;
    // Reports are matched to packs in the order they were asked for. With 2 and 9 in flight, a
    // refusal uses up pack 2 and the success after it credits pack 9 with 12000 silver. A report
    // with no pack waiting credits nothing, which is why a repeated success pays once.
    const StoryCase cases[] = {
        {"touch 7, success", {{S::Touch, 7}, {S::Report, 1}}, {0, 52000, 0}},
        {"two in flight, one answer: the first asked is credited",
         {{S::Touch, 2}, {S::Touch, 9}, {S::Report, 1}},
         {61000, 0, 0}},
        {"two in flight, both answered: both credited",
         {{S::Touch, 2}, {S::Touch, 9}, {S::Report, 1}, {S::Report, 1}},
         {61000, 0, 12000}},
        {"two in flight, the first refused", {{S::Touch, 2}, {S::Touch, 9}, {S::Report, 0}, {S::Report, 1}}, {0, 0, 12000}},
        {"failure", {{S::Touch, 5}, {S::Report, 0}}, {0, 0, 0}},
        {"failure, then another pack succeeds",
         {{S::Touch, 5}, {S::Report, 0}, {S::Touch, 4}, {S::Report, 1}},
         {0, 800, 0}},
        {"success before any pack was touched", {{S::Report, 1}}, {0, 0, 0}},
        {"one purchase reported twice", {{S::Touch, 0}, {S::Report, 1}, {S::Report, 1}}, {3000, 0, 0}},
        {"two purchases", {{S::Touch, 0}, {S::Report, 1}, {S::Touch, 8}, {S::Report, 1}}, {3000, 0, 2000}},
        {"success in the frame the shop closes", {{S::Touch, 3}, {S::Close}, {S::Report, 1}}, {240000, 0, 0}},
        {"success after the shop has closed",
         {{S::Touch, 3}, {S::Close}, {S::Frames, 2}, {S::Report, 1}, {S::Report, 1}},
         {240000, 0, 0}},
    };
    for (const StoryCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        SceneShop* shop = openOverHub();
        ASSERT_TRUE(shop);
        std::vector<int> expected = profile();
        // Credits cover the first three profile values; experience and boxes are expected to stay
        // as they were.
        for (size_t i = 0; i < 3; ++i) expected[i] += c.credit[i];
        const bool credits = c.credit != std::vector<int>{0, 0, 0};

        for (const Step& step : c.steps) {
            switch (step.kind) {
                case S::Touch:
                    // This uses the shop pointer, so a story must not touch a pack once it has
                    // closed the shop and run frames: the shop may be gone by then. Reports need
                    // no shop and may come at any time.
                    touchPack(shop, step.value);
                    break;
                case S::Report:
                    callFunBuyedItems(step.value != 0);
                    break;
                case S::Close:
                    tap(kClose);
                    break;
                case S::Frames:
                    qmtest::runFrames(step.value);
                    break;
            }
        }
        EXPECT_EQ(profile(), expected);
        EXPECT_EQ(storedProfile(), credits ? expected : std::vector<int>(5, kUnsaved)) << "saved only on a credit";
        TearDown();
    }
}

TEST_F(ShopTest, AButtonWithoutAPackNumberAsksTheHostForNothing) {
    SceneShop* shop = openOverHub();
    ASSERT_TRUE(shop);
    // One below the first pack, the first number past the last pack, and one far beyond. The
    // button belongs to no scene, so the handler is called directly.
    for (const int tag : {-1, 12, 1000}) {
        SCOPED_TRACE(tag);
        eng::Button stray("shop/tis.png");
        stray.setTag(tag);
        shop->buttonItem(&stray);
        // The tag is noted even when it names no pack. What matters is that nothing becomes
        // pending, so the success reported next has nothing to credit.
        EXPECT_EQ(shop->varSelectedItem, tag);
        EXPECT_FALSE(shop->isPurchasePending());
        callFunBuyedItems(true);
    }
    EXPECT_TRUE(packs.empty());
    EXPECT_EQ(stored("zz"), kUnsaved);
    EXPECT_EQ(ControlData::varMoneyGame, 100);
}

TEST_F(ShopTest, GrantingHostCreditsOnTheNextFrameWithTheHubShowingItOnReturn) {
    TradeHelper::setHost(TradeHost::create("grant"));
    auto& director = eng::Director::instance();
    director.runWithScene(SceneMaps::createScene());
    qmtest::runFrames(5);
    SceneMaps* hub = running<SceneMaps>();
    ASSERT_TRUE(hub);
    // The shop button on the hub. Going through it, rather than pushing the shop directly, tests
    // that the hub itself pushes and does not replace its scene.
    tap({1220, 268});
    qmtest::runFrames(5);
    SceneShop* shop = running<SceneShop>();
    ASSERT_TRUE(shop);
    EXPECT_EQ(director.sceneCount(), 2u) << "pushed over the hub";

    touchPack(shop, 4);
    // This host does not answer inside the touch. Gold is still 20 here and becomes 20 + 800 = 820
    // one frame later.
    EXPECT_EQ(ControlData::varGoldGame, 20);
    qmtest::runFrames(1);
    EXPECT_EQ(ControlData::varGoldGame, 820);
    EXPECT_EQ(stored("zj"), 820);

    director.keyReleased(eng::KeyCode::Back);
    qmtest::runFrames(1);
    // Compares the pointer, so it has to be the same hub that was left, not a new one. Its label
    // was made when gold was 20 and must have been brought up to date on return.
    EXPECT_EQ(running<SceneMaps>(), hub);
    EXPECT_EQ(hub->currencyLabel(1)->getString(), "820");
}

TEST_F(ShopTest, KeysOtherThanBackStay) {
    ASSERT_TRUE(openOverHub());
    const eng::Scene* shopScene = eng::Director::instance().getRunningScene();
    for (eng::KeyCode k : {eng::KeyCode::Other, eng::KeyCode::Enter, eng::KeyCode::Space, eng::KeyCode::A}) {
        eng::Director::instance().keyReleased(k);
    }
    qmtest::runFrames(1);
    EXPECT_EQ(eng::Director::instance().getRunningScene(), shopScene);
    EXPECT_EQ(eng::Director::instance().sceneCount(), 2u);
}

struct CloseCase {
    const char* name;
    std::function<void()> close;
};

TEST_F(ShopTest, ClosingPopsBackToTheHubBeneath) {
    const CloseCase cases[] = {
        {"close button", [] { tap(kClose); }},
        {"back key", [] { eng::Director::instance().keyReleased(eng::KeyCode::Back); }},
        {"close button and back key in one frame",
         [] {
             tap(kClose);
             eng::Director::instance().keyReleased(eng::KeyCode::Back);
         }},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        ASSERT_TRUE(openOverHub());
        // Kept for its address alone. The scene may be destroyed when it is popped, so it is
        // compared afterwards but never followed.
        const eng::Scene* shopScene = eng::Director::instance().getRunningScene();
        c.close();
        qmtest::runFrames(1);
        // With the button and the key in one frame, a second pop would take the hub away too; one
        // scene left shows that the two requests closed the shop once.
        EXPECT_EQ(eng::Director::instance().sceneCount(), 1u);
        EXPECT_TRUE(running<SceneMaps>());
        EXPECT_NE(eng::Director::instance().getRunningScene(), shopScene);
        EXPECT_FALSE(eng::Director::instance().hasEnded());
        EXPECT_EQ(stored("zz"), kUnsaved) << "closing saves nothing";
        TearDown();
    }
}

TEST_F(ShopTest, AShopWithNothingBeneathClosesToTheHub) {
    // The shop is the only scene here, so a plain pop would leave nothing to run. Closing has to
    // start a hub instead of ending the Director.
    eng::Director::instance().runWithScene(SceneShop::createScene());
    qmtest::runFrames(5);
    ASSERT_TRUE(running<SceneShop>());
    eng::Director::instance().keyReleased(eng::KeyCode::Back);
    qmtest::runFrames(1);
    EXPECT_FALSE(eng::Director::instance().hasEnded());
    EXPECT_TRUE(running<SceneMaps>());
}

}  // namespace

namespace {

// A purchase dialog names what the pack holds and what it costs.
TEST_F(ShopTest, EveryPackIsDescribedForThePurchaseDialog) {
    // Pack numbers on either side of the valid range, 12 and -1, give an empty text.
    const struct {
        int pack;
        const char* text;
    } cases[] = {{0, "+3000 money for $0.99"}, {5, "+5000 gold for $4.99"}, {11, "+120000 silver for $49.99"},
                 {12, ""},                     {-1, ""}};
    SceneShop* shop = openOverHub();
    ASSERT_TRUE(shop);
    touchPack(shop, 0);  // installs the shop's description with its credit
    for (const auto& c : cases) EXPECT_EQ(TradeHelper::packText(c.pack), c.text) << c.pack;
}

TEST_F(ShopTest, ChevronsSayThatTheListScrollsToTheOtherPacks) {
    SceneShop* shop = openOverHub();
    ASSERT_TRUE(shop);
    EXPECT_TRUE(shop->listItem->hasMoreBelow());
    // At the top there is more below; at the bottom that turns round, so both ends of the scroll
    // range are checked.
    shop->listItem->scrollToBottom();
    EXPECT_FALSE(shop->listItem->hasMoreBelow());
    EXPECT_TRUE(shop->listItem->hasMoreAbove());
}

}  // namespace
