#pragma once
// The bridge to the host application: advertisements, purchases, store pages, notices and the
// network check, and the two callbacks through which the host reports back.

#include <functional>
#include <memory>
#include <string>

namespace eng {
class Node;
}

class TradeHost;

class TradeHelper {
public:
    /// Shows a rewarded full-screen advertisement ("showIntertitial").
    static void showIntertitial();
    /// Starts the purchase of shop pack 0..11 ("showBuyItem").
    static void callBuyItem(int pack);
    /// Shows ("showAdmob") or hides ("hideAdMod") the banner.
    static void showBanner(bool show);
    /// Shows a short notice ("showText"); the second argument is ignored.
    static void showToast(const char* text, bool longer);
    /// Opens the game's store page ("openRate").
    static void showRate();
    /// Opens the developer's store page ("openDownload").
    static void showDownload();
    /// Asks the host to offer the download dialog ("showDialogDownload").
    static void openURI();
    /// The host's network check ("isConnected").
    static bool isOnline();
    /// Whether a rewarded advertisement can be shown (asks "isConnected" too).
    static bool isRewardedAdsLoaded();

    /// Credits one bought pack; the shop, which owns the packs, installs it before it asks.
    using PurchaseCredit = void (*)(int pack);
    /// Installs the function that credits a bought pack.
    static void setPurchaseCredit(PurchaseCredit credit);
    /// Writes what a pack holds and costs ("+3000 money for $0.99") into `out`; the shop installs it
    /// with its credit function so that a purchase dialog can name the pack.
    using PackText = void (*)(int pack, char* out, int size);
    /// Installs the function that describes a pack.
    static void setPackText(PackText text);
    /// What a pack holds and costs, or an empty text when no shop has described its packs.
    static std::string packText(int pack);
    /// Purchases asked for and not answered yet (each answer settles the oldest).
    static int purchasesInFlight();
    /// Forgets the purchases in flight (a new host, or between tests).
    static void resetPurchases();

    /// Installs the host that answers (the desktop sandbox unless told otherwise); the purchases
    /// in flight with the old host are forgotten.
    static void setHost(std::unique_ptr<TradeHost> host);
    /// The installed host.
    static TradeHost& host();

    /// The game's store page (build setting QM_STORE_URL).
    static const char* storePageUrl();
    /// The developer's store page (build setting QM_DEVELOPER_URL).
    static const char* developerPageUrl();

    /// Runs the handler with the running screen: the running scene's first child, or its second
    /// when the first is a camera node; does nothing when there is none.
    static void withRunningScreen(const std::function<void(eng::Node&)>& handler);

    /// True on the thread that runs the game's main loop (the one that installed the host).
    static bool isMainThread();
    /// Hands work from any thread to the main loop; it runs at the start of a coming frame.
    static void runOnMainLoop(std::function<void()> work);
    /// Runs the work handed over so far, in order (main loop only).
    static void drainMainLoop();
};

// Both callbacks run the screen's handler at once on the main loop; called on any other thread they
// hand themselves over to the main loop first.

/// The host reports a purchase: true when it went through. The host answers each request once and
/// in order, so the report settles the oldest request in flight: a success credits that pack
/// exactly once, whichever screen runs, and a report with no request in flight credits nothing.
/// A success then reaches the running screen when it is a TradePurchaseListener (the shop).
void callFunBuyedItems(bool purchased);
/// The host reports an advertisement: true when the reward was earned. Reaches the running screen
/// when it is a TradeRewardListener (the hub or the battle).
void callFunRewardsAds(bool rewarded);
