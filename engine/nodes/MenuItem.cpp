/*
 * Keeps up to three state images as children of a button and shows the one that fits its enabled
 * and selected flags. Each change of a flag or an image ends in refreshImages, which derives
 * visibility afresh from the current state. The normal image also sets the content size, from
 * which worldRect gets the area that responds to touches.
 */
#include "engine/nodes/MenuItem.h"

#include "engine/nodes/Sprite.h"

namespace eng {

namespace {
// State images sit at the item's origin and cover its content rectangle.
Node* placeImage(Node& item, std::unique_ptr<Node> image) {
    // A null image is allowed and leaves that state without a picture of its own.
    if (!image) return nullptr;
    image->setAnchorPoint({0, 0});
    image->setPosition(0, 0);
    return item.addChild(std::move(image));
}
}  // namespace

MenuItem::MenuItem(std::unique_ptr<Node> normal, std::unique_ptr<Node> pressed, std::unique_ptr<Node> disabled,
                   MenuCallback callback)
    : callback_(std::move(callback)) {
    normal_ = placeImage(*this, std::move(normal));
    pressed_ = placeImage(*this, std::move(pressed));
    disabled_ = placeImage(*this, std::move(disabled));
    if (normal_) setContentSize(normal_->getContentSize());
    refreshImages();
}

std::unique_ptr<MenuItem> MenuItem::create(const std::string& normalFile, const std::string& pressedFile,
                                           MenuCallback callback, const std::string& disabledFile) {
    return std::make_unique<MenuItem>(
        Sprite::create(normalFile), Sprite::create(pressedFile.empty() ? normalFile : pressedFile),
        disabledFile.empty() ? nullptr : Sprite::create(disabledFile), std::move(callback));
}

std::unique_ptr<MenuItem> MenuItem::createFaded(const std::string& file, uint8_t pressedOpacity,
                                                MenuCallback callback) {
    auto pressed = Sprite::create(file);
    pressed->setOpacity(pressedOpacity);
    return std::make_unique<MenuItem>(Sprite::create(file), std::move(pressed), nullptr, std::move(callback));
}

void MenuItem::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // Disabling drops a press in progress, so enabling the item again shows the normal image
    // rather than the pressed one.
    if (!enabled_) selected_ = false;
    refreshImages();
}

void MenuItem::setNormalImage(std::unique_ptr<Node> image) {
    // The old image must leave the children before its pointer is overwritten, or it would stay
    // there with refreshImages no longer controlling it.
    if (normal_) normal_->removeFromParent();
    normal_ = placeImage(*this, std::move(image));
    // Without a normal image the size falls back to a default Size, even if a pressed image
    // exists.
    setContentSize(normal_ ? normal_->getContentSize() : Size{});
    refreshImages();
}

void MenuItem::setPressedImage(std::unique_ptr<Node> image) {
    if (pressed_) pressed_->removeFromParent();
    pressed_ = placeImage(*this, std::move(image));
    refreshImages();
}

void MenuItem::selected() {
    selected_ = true;
    refreshImages();
}

void MenuItem::unselected() {
    selected_ = false;
    refreshImages();
}

void MenuItem::activate() {
    if (enabled_ && callback_) callback_(this);
}

Rect MenuItem::worldRect() const {
    const Size s = getContentSize();
    return nodeToWorldTransform().applyRect({0, 0, s.width, s.height});
}

void MenuItem::refreshImages() {
    // Exactly one image shows; a missing state image falls back to the normal one.
    Node* shown = normal_;
    // The two conditions exclude each other through enabled_. For example, a disabled item without
    // a disabled image shows the normal one, even if selected_ is set.
    if (!enabled_ && disabled_) shown = disabled_;
    if (enabled_ && selected_ && pressed_) shown = pressed_;
    for (Node* n : {normal_, pressed_, disabled_}) {
        if (n) n->setVisible(n == shown);
    }
}

void MenuItem::describe(NodeDump& out) const {
    if (!enabled_) {
        out.extra = "disabled";
    } else if (selected_) {
        out.extra = "selected";
    }
}

}  // namespace eng
