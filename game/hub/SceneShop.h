#pragma once
// The shop, pushed over the hub: twelve packs of money, gold and silver sold through the host's
// purchase service. Touching a pack asks the host to buy it; the host's report of a purchase that
// went through credits the pack touched last and saves the profile at once.

#include <memory>

#include "engine/core/Events.h"
#include "engine/core/Scene.h"
#include "engine/core/Types.h"
#include "game/shell/TradeListeners.h"

namespace eng {
class Button;
class MenuItem;
class ScrollView;
}  // namespace eng

/// The shop screen: one layer alone in its scene.
class SceneShop : public eng::Layer, public TradePurchaseListener {
public:
    /// Packs on sale.
    static constexpr int kPacks = 12;
    /// Packs of each currency (money 0..3, gold 4..7, silver 8..11).
    static constexpr int kPacksPerCurrency = 4;
    /// The currency a pack credits.
    enum class Currency { Money, Gold, Silver };

    /// Picture of each pack.
    static const char* const arrItemName[kPacks];
    /// Amount and price (dollars) of each pack.
    static const float arrItemCost[kPacks][2];

    /// A new scene holding one initialised shop layer; empty when the layer fails to initialise.
    static std::unique_ptr<eng::Scene> createScene();

    /// Does nothing (scheduled every 0.06 s).
    void update(float dt) override;
    /// Arms the 0.1 s "initStart" timer.
    bool init() override;
    /// Claims nothing: the packs and the close button take their own touches.
    bool onTouchBegan(const eng::Touch& touch) override;
    /// Does nothing.
    void onTouchMoved(const eng::Touch& touch) override;
    /// Does nothing.
    void onTouchEnded(const eng::Touch& touch) override;
    /// Any key release (the back key) closes the shop.
    void onKeyReleased(eng::KeyCode key) override;

    /// Builds the screen: backdrop, panel, title, close button and the list of packs.
    void initStart();
    /// A pack was touched (its tag is the pack): remember it and ask the host to buy it.
    void buttonItem(eng::Button* sender);
    /// The host reports a successful purchase: credits the pack asked for last and saves.
    void didPurchaseItem() override;
    /// Closes the shop, back to the screen beneath.
    void buttonClose(eng::MenuItem* sender);

    /// Where pack i sits in the list: four columns, three rows.
    static eng::Vec2 getLocation(int i);
    /// The currency pack i credits.
    static Currency currencyOf(int pack);
    /// Credits one bought pack and saves it at once (a pack outside the table credits nothing).
    static void creditPack(int pack);
    /// Writes what a pack holds and costs ("+3000 money for $0.99"); nothing for a pack not sold.
    static void describePack(int pack, char* out, int size);
    /// True once initStart() has built the screen.
    bool isBuilt() const { return listItem != nullptr; }
    /// True from a request to the host until its purchase has been credited.
    bool isPurchasePending() const;

    // ---- State ----------------------------------------------------------------------------------

    /// The pack touched last (0 until one is touched).
    int varSelectedItem = 0;
    /// The scrolling list of packs (owned by the scene graph).
    eng::ScrollView* listItem = nullptr;

private:
    /// Credits nothing that was never asked for, and one purchase only once.
    /// Set by the close; a report arriving later in that frame credits nothing.
    bool isClosed_ = false;
};
