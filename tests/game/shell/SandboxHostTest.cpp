// The desktop sandbox host: the advertisement and purchase overlays over the running screen, how
// they answer, that they take every touch and the keys, notices, the banner and the store pages.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/MenuItem.h"
#include "engine/services/Url.h"
#include "game/shell/TradeHelper.h"
#include "game/shell/TradeHostOverlay.h"
#include "game/shell/TradeHostSandbox.h"
#include "tests/game/shell/HostTestKit.h"
#include "tests/support/TestEnv.h"
#include "tests/support/UrlRecorder.h"

namespace {

using hosttest::ProbeLayer;

// The label with this text under a node, or null.
eng::Label* findLabel(eng::Node& node, const std::string& text) {
    // Depth first, the node itself before its children, and the whole text must match. Hidden
    // labels count too, so finding one does not prove that it shows.
    if (auto* label = dynamic_cast<eng::Label*>(&node); label && label->getString() == text) return label;
    for (const auto& child : node.getChildren()) {
        if (auto* found = findLabel(*child, text)) return found;
    }
    return nullptr;
}

// The menu item whose face carries this caption, or null.
eng::MenuItem* findButton(eng::Node& node, const std::string& caption) {
    // A caption sits somewhere below its item, so the search finds the label and climbs to the
    // nearest MenuItem. With no such caption the loop does not start and the answer is null.
    for (eng::Node* n = findLabel(node, caption); n; n = n->getParent()) {
        if (auto* item = dynamic_cast<eng::MenuItem*>(n)) return item;
    }
    return nullptr;
}

void tap(eng::Vec2 p) {
    eng::Director::instance().touchBegan(0, p);
    eng::Director::instance().touchEnded(0, p);
}

// Puts a ProbeLayer under the sandbox host's overlays and measures what gets past them.
// screenTouches_ and screenKeys_ count input that reaches the screen; the probe's looks() counts
// answers that search for a screen. An advertisement's answer adds a look whether true or false, a
// purchase only when true.
class SandboxHostTest : public testing::Test {
protected:
    void SetUp() override {
        qmtest::resetEngine();
        probe_ = hosttest::runProbe();
        auto touches = std::make_shared<eng::TouchListener>();
        touches->onBegan = [this](const eng::Touch&) {
            ++screenTouches_;
            // Claims the touch, as a screen would; only the begin is counted, so one tap adds one.
            return true;
        };
        probe_->addTouchListener(touches);
        auto keys = std::make_shared<eng::KeyListener>();
        keys->onReleased = [this](eng::KeyCode) { ++screenKeys_; };
        probe_->addKeyListener(keys);
        TradeHelper::setHost(TradeHost::create("sandbox"));
        browser_ = std::make_unique<qmtest::UrlRecorder>();
    }
    void TearDown() override {
        browser_.reset();
        TradeHelper::setHost(nullptr);
        eng::Director::instance().reset();
    }

    static TradeHostOverlay* overlay(const char* name) { return TradeHostOverlay::findOnRunningScene(name); }
    static void tapButton(TradeHostOverlay* on, const std::string& caption) {
        // A failed ASSERT leaves only this helper; the test itself goes on with its next line.
        ASSERT_NE(on, nullptr);
        eng::MenuItem* item = findButton(*on, caption);
        ASSERT_NE(item, nullptr) << caption;
        const eng::Rect r = item->worldRect();
        tap({r.midX(), r.midY()});
    }
    // What the browser was handed, one address a line.
    std::string opened() const {
        std::string lines;
        for (const std::string& url : browser_->urls()) lines += url + "\n";
        return lines;
    }

    ProbeLayer* probe_ = nullptr;
    int screenTouches_ = 0;
    int screenKeys_ = 0;
    std::unique_ptr<qmtest::UrlRecorder> browser_;
};

TEST_F(SandboxHostTest, TheAdvertisementTakesEveryTouchAndCloseEndsItWithoutReward) {
    TradeHelper::showIntertitial();
    TradeHostOverlay* ad = overlay(TradeHostSandbox::kAdName);
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(eng::Director::instance().getRunningScene()->getChildren().front().get(), probe_)
        << "the screen stays the scene's first child";
    // The last point is where the reward button appears once the advertisement has been watched;
    // tapped this early it must do nothing.
    for (const eng::Vec2 p : {eng::Vec2{640, 420}, eng::Vec2{20, 20}, eng::Vec2{1270, 20}, eng::Vec2{640, 112}}) {
        tap(p);
    }
    qmtest::runFrames(40);
    EXPECT_EQ(screenTouches_, 0);
    EXPECT_EQ(probe_->looks(), 0) << "no answer yet";

    tapButton(ad, "Close");
    EXPECT_EQ(probe_->looks(), 1) << "answered at once, with false";
    EXPECT_EQ(overlay(TradeHostSandbox::kAdName), nullptr);
    tap({640, 420});
    EXPECT_EQ(screenTouches_, 1) << "the screen has its touches back";
    qmtest::runFrames(1);
    EXPECT_EQ(eng::Director::instance().getRunningScene()->getChildren().size(), 1u);
}

TEST_F(SandboxHostTest, WatchedToTheEndTheRewardIsCollected) {
    TradeHelper::showIntertitial();
    TradeHostOverlay* ad = overlay(TradeHostSandbox::kAdName);
    ASSERT_NE(ad, nullptr);
    // Adding a half rounds to the nearest whole, where a float quotient of, say, 99.9999 would
    // otherwise be cut to 99. The two runs below add up to exactly this count, so they pin down
    // the frame on which the button appears.
    const int frames = static_cast<int>(TradeHostSandbox::kAdSeconds / eng::kFrameStep + 0.5f);
    qmtest::runFrames(frames - 1);
    EXPECT_EQ(findButton(*ad, "Collect reward"), nullptr);
    ASSERT_NE(findLabel(*ad, "Reward in 1 s"), nullptr);
    qmtest::runFrames(1);
    ASSERT_NE(findButton(*ad, "Collect reward"), nullptr);
    // Close is hidden but stays in the tree, which is why findButton() still returns it.
    EXPECT_FALSE(findButton(*ad, "Close")->isVisible()) << "watched: the reward is the way out";
    EXPECT_EQ(probe_->looks(), 0);
    tapButton(ad, "Collect reward");
    EXPECT_EQ(probe_->looks(), 1);
    // No frame has run since the first tap, so ad still points to a live node here.
    tapButton(ad, "Collect reward");  // the overlay is on its way out: no second answer
    EXPECT_EQ(probe_->looks(), 1);
}

// Looks go from 0 to 1 and stay there: the first Back ends the advertisement with an answer, the
// second meets no overlay and reaches the screen, the third cancels the purchase, which searches
// for nothing.
TEST_F(SandboxHostTest, TheBackKeyClosesAnOverlayAndNotTheScreen) {
    TradeHelper::showIntertitial();
    eng::Director::instance().keyReleased(eng::KeyCode::Back);
    EXPECT_EQ(screenKeys_, 0);
    EXPECT_EQ(probe_->looks(), 1);
    EXPECT_EQ(overlay(TradeHostSandbox::kAdName), nullptr);
    eng::Director::instance().keyReleased(eng::KeyCode::Back);
    EXPECT_EQ(screenKeys_, 1);

    TradeHelper::callBuyItem(5);
    eng::Director::instance().keyReleased(eng::KeyCode::Back);
    EXPECT_EQ(screenKeys_, 1);
    EXPECT_EQ(probe_->looks(), 1) << "backing out of a purchase is a failed purchase";
    EXPECT_EQ(overlay(TradeHostSandbox::kPurchaseName), nullptr);
}

TEST_F(SandboxHostTest, APurchaseIsConfirmedOrCancelled) {
    struct Case {
        const char* button;
        int looks;  // a true purchase looks for the shop
    };
    for (const Case& c : {Case{"Buy", 1}, Case{"Cancel", 0}}) {
        // Looks add up over both cases, so each is measured from its own start: Buy goes from 0 to
        // 1, Cancel stays at 1 and gives 0.
        const int before = probe_->looks();
        // Products count from 0 and the dialog from 1, so 7 reads as pack 8.
        TradeHelper::callBuyItem(7);
        TradeHostOverlay* dialog = overlay(TradeHostSandbox::kPurchaseName);
        ASSERT_NE(dialog, nullptr);
        EXPECT_NE(findLabel(*dialog, "Sandbox purchase: no money is charged"), nullptr);
        EXPECT_NE(findLabel(*dialog, "Shop pack 8 of 12"), nullptr);
        tap({640, 600});
        EXPECT_EQ(screenTouches_, 0);
        tapButton(dialog, c.button);
        EXPECT_EQ(probe_->looks() - before, c.looks) << c.button;
        EXPECT_EQ(overlay(TradeHostSandbox::kPurchaseName), nullptr) << c.button;
        qmtest::runFrames(1);
    }
}

TEST_F(SandboxHostTest, AProductTheShopDoesNotSellFailsOnTheNextFrame) {
    // Twelve packs are numbered 0 to 11, which makes 12 the first number past the end. The failure
    // shows as no dialog and no look.
    TradeHelper::callBuyItem(12);
    EXPECT_EQ(overlay(TradeHostSandbox::kPurchaseName), nullptr);
    qmtest::runFrames(2);
    EXPECT_EQ(probe_->looks(), 0);
}

TEST_F(SandboxHostTest, ANoticeFadesAwayAndTakesNoTouches) {
    TradeHelper::showToast("Saved \xE2\x9C\x93", false);
    TradeHostOverlay* notice = overlay(TradeHostSandbox::kNoticeName);
    ASSERT_NE(notice, nullptr);
    EXPECT_NE(findLabel(*notice, "Saved \xE2\x9C\x93"), nullptr);
    tap({640, 120});
    EXPECT_EQ(screenTouches_, 1);
    // The notice is still opaque after 40 frames and gone after 110. Its pointer must not be used
    // after the second run, so the last check looks it up by name.
    qmtest::runFrames(40);
    EXPECT_EQ(notice->getOpacity(), 255);
    qmtest::runFrames(70);
    EXPECT_EQ(overlay(TradeHostSandbox::kNoticeName), nullptr);
}

TEST_F(SandboxHostTest, TheBannerComesAndGoes) {
    TradeHelper::showBanner(true);
    EXPECT_NE(overlay(TradeHostSandbox::kBannerName), nullptr);
    TradeHelper::showBanner(false);
    EXPECT_EQ(overlay(TradeHostSandbox::kBannerName), nullptr);
}

TEST_F(SandboxHostTest, StorePagesOpenTheBuildsAddresses) {
    EXPECT_TRUE(TradeHelper::isOnline());
    TradeHelper::showRate();
    TradeHelper::showDownload();
    TradeHelper::openURI();
    // Declining must hand nothing to the browser: of the four requests in this test only three
    // leave an address.
    tapButton(overlay(TradeHostSandbox::kDialogName), "Not now");
    TradeHelper::openURI();
    tapButton(overlay(TradeHostSandbox::kDialogName), "Open store");
    const std::string got = opened();
    auto times = [&](const std::string& line) {
        int n = 0;
        // The newline in the search keeps an address from matching the start of a longer one: "a"
        // is not counted in "ab".
        for (size_t at = got.find(line + "\n"); at != std::string::npos; at = got.find(line + "\n", at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(std::count(got.begin(), got.end(), '\n'), 3) << got;
    EXPECT_EQ(times(TradeHelper::storePageUrl()), 1) << got;
    EXPECT_EQ(times(TradeHelper::developerPageUrl()), 2) << got;
}

}  // namespace
