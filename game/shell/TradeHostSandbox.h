#pragma once
// The desktop host: stands in for the phone's activity with overlays drawn over the running
// screen. An advertisement is a short full-screen placeholder that can be watched to the end for
// the reward or closed; a purchase is a confirm dialog that charges no money; notices fade; store
// pages open in the browser; the network is always there.

#include <string_view>

#include "game/shell/TradeHost.h"

class TradeHostOverlay;

class TradeHostSandbox : public TradeHost {
public:
    /// Seconds an advertisement runs before its reward can be collected.
    static constexpr float kAdSeconds = 3.0f;
    /// Seconds a notice stays fully shown (plus its fades).
    static constexpr float kNoticeSeconds = 2.0f;
    /// Overlay names, as they appear in dumps of the running scene.
    static constexpr const char* kAdName = "SandboxAdvertisement";
    static constexpr const char* kPurchaseName = "SandboxPurchase";
    static constexpr const char* kDialogName = "SandboxDownloadDialog";
    static constexpr const char* kNoticeName = "SandboxNotice";
    static constexpr const char* kBannerName = "SandboxBanner";

    /// Shows, opens or answers what the host method asks for; unknown methods do nothing.
    void call(const TradeHostCall& call) override;
    /// "isConnected" answers true; anything else false.
    bool ask(const TradeHostCall& call) override;

    /// The rewarded advertisement over the running screen.
    static TradeHostOverlay* showAdvertisement();
    /// The purchase confirmation of a shop pack.
    static TradeHostOverlay* showPurchase(int pack);
    /// The offer to open the developer's other games.
    static TradeHostOverlay* showDownloadDialog();
    /// A notice near the bottom of the screen that fades away; takes no touches.
    static TradeHostOverlay* showNotice(std::string_view text);
    /// The banner strip at the bottom edge, shown or taken away.
    static void showBanner(bool show);
};
