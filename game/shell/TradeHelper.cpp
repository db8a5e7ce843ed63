#include "game/shell/TradeHelper.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "game/shell/TradeHost.h"
#include "game/shell/TradeListeners.h"

#ifndef QM_STORE_URL
#define QM_STORE_URL "https://play.google.com/store/apps/details?id=org.quellmark.app"
#endif
#ifndef QM_DEVELOPER_URL
#define QM_DEVELOPER_URL "https://play.google.com/store/apps/developer?id=Quellmark+Studio"
#endif

namespace {

std::unique_ptr<TradeHost>& installedHost() {
    static std::unique_ptr<TradeHost> host;
    return host;
}

// Static initialisation runs on the process's main thread; setHost() names the game's thread for
// hosts (such as an embedding activity) that start the game elsewhere.
std::atomic<std::thread::id> g_mainThread{std::this_thread::get_id()};

std::mutex g_queueMutex;
std::vector<std::function<void()>> g_queue;
// Lets the per-frame pump skip the lock when nothing is waiting, which is every battle frame.
std::atomic<bool> g_queueFilled{false};

// The queue is drained at the start of every frame by a hook laid on the director once, on the
// main loop, before the host can answer from anywhere else. Main loop only.
void armPump() {
    static bool armed = false;
    if (armed) return;
    armed = true;
    eng::Director::instance().addFrameStartHook([] { TradeHelper::drainMainLoop(); });
}

void callHost(const TradeHostMethod& method, TradeHostArg arg = {}) {
    armPump();
    TradeHelper::host().call({method.name, method.descriptor, arg});
}

bool askHost(const TradeHostMethod& method) {
    armPump();
    return TradeHelper::host().ask({method.name, method.descriptor, {}});
}

// The packs asked for, oldest first; main loop only. Kept for the process: a request whose answer
// comes after the shop closed is still credited.
std::deque<int>& purchaseRequests() {
    static std::deque<int> requests;
    return requests;
}

TradeHelper::PurchaseCredit g_purchaseCredit = nullptr;
TradeHelper::PackText g_packText = nullptr;

// Our engine has no camera node; a node that calls itself one gets the camera rule all the same.
bool isCamera(const eng::Node& node) { return std::string_view(node.kindName()) == "Camera"; }

}  // namespace

void TradeHelper::showIntertitial() { callHost(TradeHost::kShowIntertitial); }

void TradeHelper::callBuyItem(int pack) {
    // Counted before the host is asked: a host may answer from inside the call.
    purchaseRequests().push_back(pack);
    callHost(TradeHost::kShowBuyItem, static_cast<int32_t>(pack));
}

void TradeHelper::setPurchaseCredit(PurchaseCredit credit) { g_purchaseCredit = credit; }

void TradeHelper::setPackText(PackText text) { g_packText = text; }

std::string TradeHelper::packText(int pack) {
    if (g_packText == nullptr) return {};
    char text[64] = {};
    g_packText(pack, text, static_cast<int>(sizeof text));
    return text;
}

int TradeHelper::purchasesInFlight() { return static_cast<int>(purchaseRequests().size()); }

void TradeHelper::resetPurchases() { purchaseRequests().clear(); }

void TradeHelper::showBanner(bool show) {
    if (show) {
        callHost(TradeHost::kShowAdmob, true);
    } else {
        callHost(TradeHost::kHideAdMod, false);
    }
}

void TradeHelper::showToast(const char* text, bool /*longer*/) {
    // No text, no notice; the host gets the bytes exactly as given and converts them itself.
    if (!text) return;
    callHost(TradeHost::kShowText, std::string_view(text));
}

void TradeHelper::showRate() { callHost(TradeHost::kOpenRate); }

void TradeHelper::showDownload() { callHost(TradeHost::kOpenDownload); }

void TradeHelper::openURI() { callHost(TradeHost::kShowDialogDownload); }

bool TradeHelper::isOnline() { return askHost(TradeHost::kIsConnected); }

bool TradeHelper::isRewardedAdsLoaded() { return askHost(TradeHost::kIsConnected); }

void TradeHelper::setHost(std::unique_ptr<TradeHost> host) {
    installedHost() = std::move(host);
    resetPurchases();
    g_mainThread = std::this_thread::get_id();
    armPump();
}

TradeHost& TradeHelper::host() {
    auto& host = installedHost();
    if (!host) host = TradeHost::create("sandbox");
    return *host;
}

const char* TradeHelper::storePageUrl() { return QM_STORE_URL; }

const char* TradeHelper::developerPageUrl() { return QM_DEVELOPER_URL; }

void TradeHelper::withRunningScreen(const std::function<void(eng::Node&)>& handler) {
    eng::Scene* scene = eng::Director::instance().getRunningScene();
    if (!scene) return;
    // The children are owned by the scene (unique_ptr), so the copy taken here holds plain
    // pointers to the two that can matter. They stay valid until the handler has returned: a node
    // removed meanwhile is only destroyed at the end of the frame, and a scene replacement takes
    // effect at the frame boundary, so a handler may remove its screen or replace the scene
    // without pulling the node it runs on out from under itself.
    const auto& children = scene->getChildren();
    eng::Node* const first = children.empty() ? nullptr : children[0].get();
    eng::Node* const second = children.size() >= 2 ? children[1].get() : nullptr;
    if (!first) return;
    eng::Node* screen = first;
    if (isCamera(*first) && children.size() >= 2) {
        if (!second) return;
        screen = second;
    }
    handler(*screen);
}

bool TradeHelper::isMainThread() { return std::this_thread::get_id() == g_mainThread.load(); }

void TradeHelper::runOnMainLoop(std::function<void()> work) {
    if (!work) return;
    {
        std::lock_guard<std::mutex> lock(g_queueMutex);
        g_queue.push_back(std::move(work));
        g_queueFilled = true;
    }
    if (isMainThread()) armPump();
}

void TradeHelper::drainMainLoop() {
    if (!g_queueFilled.load()) return;
    std::vector<std::function<void()>> work;
    {
        std::lock_guard<std::mutex> lock(g_queueMutex);
        work.swap(g_queue);
        g_queueFilled = false;
    }
    // Outside the lock: the work may hand over more work, which then waits for the next frame.
    for (auto& w : work) w();
}

void callFunBuyedItems(bool purchased) {
    if (!TradeHelper::isMainThread()) {
        TradeHelper::runOnMainLoop([purchased] { callFunBuyedItems(purchased); });
        return;
    }
    armPump();
    auto& requests = purchaseRequests();
    if (!requests.empty()) {
        const int pack = requests.front();
        requests.pop_front();
        if (purchased && g_purchaseCredit) g_purchaseCredit(pack);
    }
    // A failed or cancelled purchase reaches no screen at all.
    if (!purchased) return;
    TradeHelper::withRunningScreen([](eng::Node& screen) {
        if (auto* listener = dynamic_cast<TradePurchaseListener*>(&screen)) listener->didPurchaseItem();
    });
}

void callFunRewardsAds(bool rewarded) {
    if (!TradeHelper::isMainThread()) {
        TradeHelper::runOnMainLoop([rewarded] { callFunRewardsAds(rewarded); });
        return;
    }
    armPump();
    TradeHelper::withRunningScreen([rewarded](eng::Node& screen) {
        if (auto* listener = dynamic_cast<TradeRewardListener*>(&screen)) listener->didGetRewardedAds(rewarded);
    });
}
