#pragma once
// Menus of picture buttons: an item shows its normal picture, or its pressed one while a touch
// that began on it is held over it; it fires when that touch ends on it.

#include <memory>

#include "engine/core/Scene.h"
#include "engine/nodes/MenuItem.h"

namespace eng {

class ScrollView;
struct Touch;

/// Holds menu items and handles their touches (claiming and swallowing those that begin on an
/// enabled, visible item). Anchored at its bottom-left corner, usually at (0, 0).
class Menu : public Layer {
public:
    Menu();
    static std::unique_ptr<Menu> create() { return std::make_unique<Menu>(); }
    /// Adds an item; answers it.
    MenuItem* addItem(std::unique_ptr<MenuItem> item, int zOrder = 0, int tag = -1);
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    void onEnter() override;
    /// Forgets a touch in progress (the director drops claims when the scene stops).
    void onExit() override;
    const char* kindName() const override { return "Menu"; }

private:
    MenuItem* itemAt(Vec2 world) const;
    bool onBegan(const Touch& touch);
    void onMoved(const Touch& touch);
    void onEnded(const Touch& touch, bool cancelled);
    /// True while `item` is still one of this menu's children.
    bool holds(const MenuItem* item) const;
    ScrollView* list_ = nullptr;  // nearest scrolling list above the menu, for the touch in progress
    bool handedToList_ = false;   // the touch became a drag of that list
    bool enabled_ = true;
    MenuItem* active_ = nullptr;
    int activeTouch_ = -1;
    bool listening_ = false;
};

}  // namespace eng
