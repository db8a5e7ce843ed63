#pragma once
// A button of a Menu: normal, pressed and optional disabled image nodes and a callback.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Node.h"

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
    static std::unique_ptr<MenuItem> createFaded(const std::string& file, uint8_t pressedOpacity,
                                                 MenuCallback callback);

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
    void describe(NodeDump& out) const override;

private:
    void refreshImages();
    Node* normal_ = nullptr;
    Node* pressed_ = nullptr;
    Node* disabled_ = nullptr;
    MenuCallback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

}  // namespace eng
