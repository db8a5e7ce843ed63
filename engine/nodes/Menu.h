#pragma once
// Menus of picture buttons: an item shows its normal picture, or its pressed one while a touch
// that began on it is held over it; it fires when that touch ends on it.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Scene.h"

namespace eng {

class MenuItem;
using MenuCallback = std::function<void(MenuItem*)>;

/// A button of a Menu, made from a normal, a pressed and an optional disabled image node.
class MenuItem : public Node {
public:
    MenuItem(std::unique_ptr<Node> normal, std::unique_ptr<Node> pressed, std::unique_ptr<Node> disabled,
             MenuCallback callback);
    /// Picture files for the states; an empty pressed file reuses the normal picture.
    static std::unique_ptr<MenuItem> create(const std::string& normalFile, const std::string& pressedFile,
                                            MenuCallback callback, const std::string& disabledFile = {});
    /// The normal picture, and the same picture at the given opacity while pressed.
    static std::unique_ptr<MenuItem> createFaded(const std::string& file, uint8_t pressedOpacity, MenuCallback callback);

    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void setCallback(MenuCallback callback) { callback_ = std::move(callback); }
    /// Replaces the state images.
    void setNormalImage(std::unique_ptr<Node> image);
    void setPressedImage(std::unique_ptr<Node> image);
    Node* getNormalImage() const { return normal_; }
    Node* getPressedImage() const { return pressed_; }
    /// Shows the pressed state.
    virtual void selected();
    /// Back to the normal state.
    virtual void unselected();
    /// Fires the callback.
    virtual void activate();
    bool isSelected() const { return selected_; }
    /// The item's rectangle in world (design) points.
    Rect worldRect() const;
    const char* kindName() const override { return "MenuItem"; }

private:
    void refreshImages();
    Node* normal_ = nullptr;
    Node* pressed_ = nullptr;
    Node* disabled_ = nullptr;
    MenuCallback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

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
    const char* kindName() const override { return "Menu"; }

private:
    MenuItem* itemAt(Vec2 world) const;
    bool enabled_ = true;
    MenuItem* active_ = nullptr;
    int activeTouch_ = -1;
    bool listening_ = false;
};

}  // namespace eng
