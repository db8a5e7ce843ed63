#pragma once
// The shop, pushed over the hub. For now it shows its background, answers the back key and takes
// the host's purchase report; the packs, the close button and the crediting come with the shop
// screen itself.

#include <memory>

#include "engine/core/Events.h"
#include "engine/core/Scene.h"

class SceneShop : public eng::Layer {
public:
    /// A new scene holding one initialised shop layer; empty when the layer fails to initialise.
    static std::unique_ptr<eng::Scene> createScene();
    /// Arms the 0.1 s "initStart" timer.
    bool init() override;
    /// Builds the screen: the hub's backdrop, dimmed, and the shop panel.
    void initStart();
    /// Any key release pops the shop back to the screen beneath.
    void onKeyReleased(eng::KeyCode key);
    /// The host reports a successful purchase of the selected pack. Nothing is credited yet: the
    /// shop's own issue fills this in with the pack tables.
    void didPurchaseItem();
};
