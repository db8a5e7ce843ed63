#pragma once
// A full-screen layer that the desktop sandbox host lays over the running screen: a modal one for
// advertisements, purchases and dialogs (it takes every touch and the keys), or a passive one for
// notices and the banner.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Events.h"
#include "engine/core/Scene.h"
#include "game/data/ScreenLook.h"

namespace eng {
class Label;
class Menu;
class MenuItem;
}  // namespace eng

class TradeHostOverlay : public eng::Layer {
public:
    /// Above every panel a screen builds for itself.
    static constexpr int kZOrder = 10000;
    /// The game's interface font.
    static constexpr const char* kFont = screenlook::kFont;

    /// A named overlay; a modal one swallows every touch and keeps the screen's keys from it.
    TradeHostOverlay(std::string name, bool modal);
    /// Lays the overlay over the running scene (replacing one of the same name); null with no scene.
    static TradeHostOverlay* showOnRunningScene(std::unique_ptr<TradeHostOverlay> overlay, int zOrder = kZOrder);
    /// The overlay of that name on the running scene, or null.
    static TradeHostOverlay* findOnRunningScene(std::string_view name);

    /// A label in the game's font, centred at a point, added to the overlay.
    eng::Label* addLabel(std::string_view text, float size, eng::Vec2 at, eng::Color3B colour = {255, 255, 255});
    /// A button: the picture with a centred caption, darker while pressed; fires onPress.
    eng::MenuItem* addButton(const std::string& file, std::string_view caption, float captionSize, eng::Vec2 at,
                             std::function<void()> onPress);
    /// A button with faces of its own (normal and pressed), centred at a point; fires onPress.
    eng::MenuItem* addButton(std::unique_ptr<eng::Node> normal, std::unique_ptr<eng::Node> pressed, eng::Vec2 at,
                             std::function<void()> onPress);
    /// What the back key does while a modal overlay shows (nothing unless set).
    void setOnBack(std::function<void()> onBack) { onBack_ = std::move(onBack); }
    /// Takes the overlay away at the end of the frame; the screen gets its keys back at once.
    void close();
    /// True once close() has run.
    bool isClosed() const { return closed_; }

    /// Joins the running scene: a modal overlay switches the screen's key listeners off.
    void onEnter() override;
    /// Leaves it: the key listeners switched off are switched on again.
    void onExit() override;

private:
    void muteScreenKeys();
    void restoreScreenKeys();

    bool modal_;
    bool closed_ = false;
    eng::Menu* menu_ = nullptr;
    std::function<void()> onBack_;
    std::shared_ptr<eng::KeyListener> keys_;
    std::vector<std::weak_ptr<eng::KeyListener>> muted_;
};
