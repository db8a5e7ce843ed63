/*
 * Answers host calls with overlays drawn on the running scene. call() matches the request, checks
 * the type of its argument and picks a show function. Those hand a new overlay to
 * showOnRunningScene, give up when it returns null, and otherwise fill the overlay through the
 * returned pointer. The advertisement and the purchase later report an outcome through
 * callFunRewardsAds or callFunBuyedItems; the other overlays report nothing. The class keeps no
 * pointer to what it shows, so the banner is found again by name.
 */
#include "game/shell/TradeHostSandbox.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Action.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/services/Url.h"
#include "game/data/ScreenLook.h"
#include "game/shell/TradeHelper.h"
#include "game/shell/TradeHostOverlay.h"

namespace {

constexpr eng::Color3B kGold{255, 205, 64};
constexpr eng::Color3B kMuted{176, 196, 210};
constexpr const char* kPanel = "shop/tab_shop.png";
constexpr const char* kMainButton = "shop/button_buy.png";
// Also stretched into the frame behind the advertisement's progress bar, so a change of image
// shows there too.
constexpr const char* kSecondButton = "shop/tab_prize.png";
// The shop's packs, 0 to 11.
constexpr int kPacks = 12;

// Order -1 keeps the layer beneath the panel, which goes in at 0. The overlay takes ownership; the
// returned pointer is only borrowed.
eng::ColorLayer* addBackdrop(TradeHostOverlay& overlay, eng::Color4B colour) {
    auto dim = std::make_unique<eng::ColorLayer>(colour);
    dim->setPosition(0, 0);
    return overlay.add(std::move(dim), -1);
}

eng::Sprite* addPanel(TradeHostOverlay& overlay, eng::Vec2 at, float scale) {
    auto panel = eng::Sprite::create(kPanel);
    panel->setPosition(at);
    panel->setScale(scale);
    return overlay.add(std::move(panel), 0);
}

// "Close" and the round cross side by side, one touch area for both.
std::unique_ptr<eng::Node> makeCloseFace(bool pressed) {
    auto face = std::make_unique<eng::Node>();
    // A bare node carries both parts, so its size is set by hand; both parts sit at half its
    // height, 38 of 76.
    face->setContentSize({176, 76});
    auto label = eng::Label::create("Close", TradeHostOverlay::kFont, 28);
    label->setPosition(54, 38);
    label->setColor(pressed ? eng::Color3B{170, 170, 170} : kMuted);
    face->addChild(std::move(label));
    auto cross = eng::Sprite::create("img/button_cancel.png");
    cross->setPosition(136, 38);
    if (pressed) cross->setColor({170, 170, 170});
    face->addChild(std::move(cross));
    return face;
}

}  // namespace

void TradeHostSandbox::call(const TradeHostCall& call) {
    if (kShowIntertitial.is(call)) {
        showAdvertisement();
    } else if (kShowBuyItem.is(call)) {
        // get_if gives null when the argument holds another type, so a call with a matching name
        // but the wrong kind of argument is dropped here.
        if (const auto* pack = std::get_if<int32_t>(&call.arg)) showPurchase(*pack);
    } else if (kShowAdmob.is(call) || kHideAdMod.is(call)) {
        // Show and hide share this branch: the bool decides between them, not the name of the
        // method.
        if (const auto* show = std::get_if<bool>(&call.arg)) showBanner(*show);
    } else if (kShowText.is(call)) {
        if (const auto* text = std::get_if<std::string_view>(&call.arg)) showNotice(*text);
    } else if (kOpenRate.is(call)) {
        eng::openUrl(TradeHelper::storePageUrl());
    } else if (kOpenDownload.is(call)) {
        eng::openUrl(TradeHelper::developerPageUrl());
    } else if (kShowDialogDownload.is(call)) {
        showDownloadDialog();
    }
}

bool TradeHostSandbox::ask(const TradeHostCall& call) { return kIsConnected.is(call); }

TradeHostOverlay* TradeHostSandbox::showAdvertisement() {
    auto* ad = TradeHostOverlay::showOnRunningScene(std::make_unique<TradeHostOverlay>(kAdName, true));
    if (!ad) return nullptr;
    // Every way out reports once: the overlay ignores its buttons after close().
    auto finish = [ad](bool rewarded) {
        // Closing comes before the answer, so whatever the answer sets off already finds the
        // overlay closed.
        ad->close();
        callFunRewardsAds(rewarded);
    };

    addBackdrop(*ad, {8, 12, 20, 250});
    auto badge = std::make_unique<eng::ColorLayer>(eng::Color4B{245, 180, 40, 255}, eng::Size{206, 40});
    badge->setPosition(30, 706);
    // The pointer is kept because the badge gets its text only after the overlay has taken
    // ownership of it.
    auto* badgeLayer = ad->add(std::move(badge), 1);
    auto badgeText = eng::Label::create("Advertisement", TradeHostOverlay::kFont, 22);
    // The middle of the badge in the badge's own coordinates: half of 206 and half of 40.
    badgeText->setPosition(103, 20);
    badgeText->setColor({34, 26, 10});
    badgeLayer->addChild(std::move(badgeText));

    addPanel(*ad, {640, 420}, 1.5f);
    auto video = eng::Sprite::create("menu/bw_v.png");
    video->setPosition(640, 540);
    video->setScale(1.4f);
    ad->add(std::move(video), 2);
    ad->addLabel("Sandbox advertisement", 44, {640, 436});
    ad->addLabel("Watch it to the end to earn the reward", 26, {640, 384}, kMuted);

    auto track = eng::Sprite::create(kSecondButton);
    track->setPosition(640, 298);
    // Width and height are scaled apart to frame the bar, which shares this centre and lies one
    // order higher.
    track->setScale(1.86f, 0.92f);
    ad->add(std::move(track), 3);
    auto bar = eng::ProgressBar::create("menu/lv02.png");
    bar->setPosition(640, 298);
    bar->setPercentage(0);
    auto* progress = ad->add(std::move(bar), 4);
    // The text is fixed and agrees with kAdSeconds at 3; the countdown rewrites it from its first
    // frame.
    auto* countdown = ad->addLabel("Reward in 3 s", 28, {640, 238});

    auto* close = ad->addButton(makeCloseFace(false), makeCloseFace(true), {1164, 714}, [finish] { finish(false); });
    // Until the countdown ends, going back counts as closing early and earns nothing.
    ad->setOnBack([finish] { finish(false); });

    // The countdown runs on the overlay's own frames, so it stops with the game's loop.
    auto elapsed = std::make_shared<float>(0.0f);
    // An interval of 0 runs this every frame. The captures are copies, and copying the shared
    // pointer keeps one running total between calls.
    ad->schedule(
        [=](float dt) {
            *elapsed += dt;
            const float left = kAdSeconds - *elapsed;
            // After 1.2 s, for example, 1.8 s are left: the bar stands at 40 percent and the text,
            // rounded up, says 2 s. Rounding up means it does not show 0 while time remains.
            if (left > 0.0f) {
                progress->setPercentage(std::min(100.0f, *elapsed * 100.0f / kAdSeconds));
                char text[32];
                std::snprintf(text, sizeof text, "Reward in %d s", static_cast<int>(std::ceil(left)));
                countdown->setString(text);
                return;
            }
            // The finishing steps must happen once; if the timer kept running, each further frame
            // would add another collect button.
            ad->unschedule("countdown");
            progress->setPercentage(100);
            countdown->setString("Reward earned!");
            countdown->setColor(screenlook::kGreen);
            // Watched to the end: the reward is the only way out now.
            close->setVisible(false);
            close->setEnabled(false);
            auto* collect = ad->addButton(kMainButton, "Collect reward", 20, {640, 112}, [finish] { finish(true); });
            // The pulse also ends at 1.25, so each 0.9 s round starts where the last one stopped,
            // without a jump.
            collect->setScale(1.25f);
            collect->runAction(eng::actions::repeatForever(
                eng::actions::sequenceOf(eng::actions::scaleTo(0.45f, 1.33f), eng::actions::scaleTo(0.45f, 1.25f))));
            // Going back now pays out too, where before it gave the reward up.
            ad->setOnBack([finish] { finish(true); });
        },
        0.0f, "countdown");
    // The advertisement has only been set up at this point; its outcome comes later from a button,
    // or from going back.
    return ad;
}

TradeHostOverlay* TradeHostSandbox::showPurchase(int pack) {
    // Valid packs are 0 to 11, so -1 and 12 both end here.
    if (pack < 0 || pack >= kPacks) {
        // A store knows no such product: the purchase fails.
        answerOnNextFrame([] { callFunBuyedItems(false); });
        // Null here means that no dialog opened, yet the caller still gets its answer, a refusal
        // on the next frame.
        return nullptr;
    }
    auto* dialog = TradeHostOverlay::showOnRunningScene(std::make_unique<TradeHostOverlay>(kPurchaseName, true));
    if (!dialog) return nullptr;
    // Buy, Cancel and going back all leave through here, so the dialog is closed before the result
    // is reported.
    auto finish = [dialog](bool bought) {
        dialog->close();
        callFunBuyedItems(bought);
    };
    addBackdrop(*dialog, {0, 0, 0, 190});
    addPanel(*dialog, {640, 384}, 1.25f);
    dialog->addLabel("Sandbox purchase: no money is charged", 30, {640, 508}, kGold);
    // The shop names what the pack holds and what a store would charge for it.
    const std::string what = TradeHelper::packText(pack);
    // Without a text for the pack, its number stands in, counted from one: pack 0 reads "Shop pack
    // 1 of 12".
    dialog->addLabel(what.empty() ? "Shop pack " + std::to_string(pack + 1) + " of " + std::to_string(kPacks) : what,
                     40, {640, 440});
    dialog->addLabel("Buy hands the pack over at once", 24, {640, 388}, kMuted);
    dialog->addButton(kMainButton, "Buy", 32, {520, 292}, [finish] { finish(true); });
    dialog->addButton(kSecondButton, "Cancel", 28, {760, 292}, [finish] { finish(false); });
    dialog->setOnBack([finish] { finish(false); });
    return dialog;
}

TradeHostOverlay* TradeHostSandbox::showDownloadDialog() {
    auto* dialog = TradeHostOverlay::showOnRunningScene(std::make_unique<TradeHostOverlay>(kDialogName, true));
    if (!dialog) return nullptr;
    addBackdrop(*dialog, {0, 0, 0, 190});
    addPanel(*dialog, {640, 384}, 1.25f);
    dialog->addLabel("More games", 40, {640, 516}, kGold);
    dialog->addLabel("Open the developer's page in the store?", 28, {640, 432});
    // Nothing is reported to the game from this dialog. The page opens only after this
    // confirmation, unlike kOpenDownload, which opens the same page directly.
    dialog->addButton(kMainButton, "Open store", 28, {520, 300}, [dialog] {
        dialog->close();
        eng::openUrl(TradeHelper::developerPageUrl());
    });
    dialog->addButton(kSecondButton, "Not now", 28, {760, 300}, [dialog] { dialog->close(); });
    dialog->setOnBack([dialog] { dialog->close(); });
    return dialog;
}

TradeHostOverlay* TradeHostSandbox::showNotice(std::string_view text) {
    // One above kZOrder, while the banner goes one below it, so a notice is drawn over a banner.
    auto* notice = TradeHostOverlay::showOnRunningScene(std::make_unique<TradeHostOverlay>(kNoticeName, false),
                                                        TradeHostOverlay::kZOrder + 1);
    if (!notice) return nullptr;
    auto label = eng::Label::create(text, TradeHostOverlay::kFont, 26);
    label->setMaxLineWidth(900);
    label->setAlignment(eng::TextAlign::Center);
    // Measured only after the width limit and alignment are set, because wrapping at 900 decides
    // the size the plate is built from.
    const eng::Size s = label->getContentSize();
    auto plate =
        std::make_unique<eng::ColorLayer>(eng::Color4B{12, 20, 28, 225}, eng::Size{s.width + 56.0f, s.height + 28.0f});
    // A layer is placed by its lower left corner, so half the plate is taken off the centre. Text
    // of 300 by 32 gives a plate of 356 by 60 at (462, 90), centred on (640, 120) like the label.
    plate->setPosition(640.0f - (s.width + 56.0f) * 0.5f, 120.0f - (s.height + 28.0f) * 0.5f);
    notice->add(std::move(plate), 0);
    label->setPosition(640, 120);
    notice->add(std::move(label), 1);
    // Starts invisible, or the notice could flash at full strength before the fade in begins.
    notice->setOpacity(0);
    // The notice has no button, so this last step is what closes it, after 0.2 + 2.0 + 0.4 = 2.6
    // s.
    notice->runAction(eng::actions::sequenceOf(eng::actions::fadeIn(0.2f), eng::actions::delay(kNoticeSeconds),
                                               eng::actions::fadeOut(0.4f),
                                               eng::actions::callFunc([notice] { notice->close(); })));
    return notice;
}

void TradeHostSandbox::showBanner(bool show) {
    if (!show) {
        // Looked up by name in the running scene; when there is no banner, hiding does nothing.
        if (auto* banner = TradeHostOverlay::findOnRunningScene(kBannerName)) banner->close();
        return;
    }
    auto* banner = TradeHostOverlay::showOnRunningScene(std::make_unique<TradeHostOverlay>(kBannerName, false),
                                                        TradeHostOverlay::kZOrder - 1);
    if (!banner) return;
    auto strip = std::make_unique<eng::ColorLayer>(eng::Color4B{12, 20, 28, 230}, eng::Size{728, 60});
    // Centres the strip on x 640: 276 plus half of 728.
    strip->setPosition(276, 0);
    banner->add(std::move(strip), 0);
    banner->addLabel("Sandbox banner: no advertisement is loaded on the desktop", 22, {640, 30}, kMuted);
}
