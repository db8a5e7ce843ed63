/*
 * Builds named layers over the running scene, with labels and captioned buttons, and controls who
 * receives input while they show. A modal overlay takes the touches its own buttons leave and, on
 * entering the scene, disables the other enabled key listeners in the node tree, remembering them
 * in muted_. Closing or leaving the scene enables those listeners again. The closed_ flag ties
 * this together: once set, button presses, the back key, lookup by name and muting all ignore the
 * overlay.
 */
#include "game/shell/TradeHostOverlay.h"

#include "engine/core/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Sprite.h"

namespace {

// The picture with its caption centred on it; the caption rides along when the item swaps faces.
std::unique_ptr<eng::Node> makeFace(const std::string& file, std::string_view caption, float size, bool pressed) {
    auto face = eng::Sprite::create(file);
    const eng::Size s = face->getContentSize();
    auto label = eng::Label::create(caption, TradeHostOverlay::kFont, size);
    label->setPosition(s.width * 0.5f, s.height * 0.5f);
    label->setOutline({20, 32, 44}, 2);
    if (pressed) {
        face->setColor({170, 170, 170});
        label->setColor({215, 215, 215});
    }
    face->addChild(std::move(label));
    return face;
}

void collectKeyListeners(eng::Node& node, std::vector<std::shared_ptr<eng::KeyListener>>& out) {
    for (const auto& l : node.keyListeners()) out.push_back(l);
    for (const auto& child : node.getChildren()) collectKeyListeners(*child, out);
}

}  // namespace

TradeHostOverlay::TradeHostOverlay(std::string name, bool modal) : modal_(modal) {
    setName(std::move(name));
    // A passive overlay stops here without touch or key listeners, so a handler given to setOnBack
    // never runs for it.
    if (!modal_) return;
    // Claims every touch that the overlay's own buttons leave, so the screen beneath gets none.
    auto touches = std::make_shared<eng::TouchListener>();
    touches->onBegan = [](const eng::Touch&) { return true; };
    touches->swallow = true;
    addTouchListener(std::move(touches));
    keys_ = std::make_shared<eng::KeyListener>();
    keys_->onReleased = [this](eng::KeyCode key) {
        // Back only runs the handler; the overlay stays open unless that handler closes it.
        if (key == eng::KeyCode::Back && !closed_ && onBack_) onBack_();
    };
    addKeyListener(keys_);
    menu_ = add(eng::Menu::create(), 10);
    menu_->setPosition(0, 0);
}

TradeHostOverlay* TradeHostOverlay::showOnRunningScene(std::unique_ptr<TradeHostOverlay> overlay, int zOrder) {
    eng::Scene* scene = eng::Director::instance().getRunningScene();
    if (!scene || !overlay) return nullptr;
    // The old overlay must give the keys back before the new one enters. Otherwise the new one
    // would skip them as already disabled, and the old one's exit would switch them on beneath it.
    if (auto* old = findOnRunningScene(overlay->getName())) old->close();
    overlay->setPosition(0, 0);
    return scene->add(std::move(overlay), zOrder);
}

TradeHostOverlay* TradeHostOverlay::findOnRunningScene(std::string_view name) {
    eng::Scene* scene = eng::Director::instance().getRunningScene();
    if (!scene) return nullptr;
    for (const auto& child : scene->getChildren()) {
        auto* overlay = dynamic_cast<TradeHostOverlay*>(child.get());
        // A closed overlay can remain among the children until its removal completes, so the flag
        // decides, not its presence.
        if (overlay && !overlay->closed_ && overlay->getName() == name) return overlay;
    }
    return nullptr;
}

eng::Label* TradeHostOverlay::addLabel(std::string_view text, float size, eng::Vec2 at, eng::Color3B colour) {
    auto label = eng::Label::create(text, kFont, size);
    label->setPosition(at);
    label->setColor(colour);
    return add(std::move(label), 5);
}

eng::MenuItem* TradeHostOverlay::addButton(const std::string& file, std::string_view caption, float captionSize,
                                           eng::Vec2 at, std::function<void()> onPress) {
    return addButton(makeFace(file, caption, captionSize, false), makeFace(file, caption, captionSize, true), at,
                     std::move(onPress));
}

eng::MenuItem* TradeHostOverlay::addButton(std::unique_ptr<eng::Node> normal, std::unique_ptr<eng::Node> pressed,
                                           eng::Vec2 at, std::function<void()> onPress) {
    // A modal overlay got its menu in the constructor; a passive one gets it with its first
    // button.
    if (!menu_) {
        menu_ = add(eng::Menu::create(), 10);
        menu_->setPosition(0, 0);
    }
    auto item = std::make_unique<eng::MenuItem>(std::move(normal), std::move(pressed), nullptr,
                                                [this, onPress = std::move(onPress)](eng::MenuItem*) {
                                                    // One answer per overlay, however fast the taps.
                                                    if (!closed_ && onPress) onPress();
                                                });
    item->setAnchorPoint({0.5f, 0.5f});
    item->setPosition(at);
    return menu_->addItem(std::move(item));
}

void TradeHostOverlay::close() {
    if (closed_) return;
    // Set first, so a repeated call returns early. The later onExit() finds muted_ already empty
    // and changes nothing.
    closed_ = true;
    restoreScreenKeys();
    removeFromParent();
}

void TradeHostOverlay::onEnter() {
    Layer::onEnter();
    if (modal_ && !closed_) muteScreenKeys();
}

void TradeHostOverlay::onExit() {
    restoreScreenKeys();
    Layer::onExit();
}

void TradeHostOverlay::muteScreenKeys() {
    // Every key listener reaches the whole scene, so a modal overlay switches the screen's off for
    // as long as it shows: the back key must close the overlay, not the hub behind it.
    eng::Node* root = this;
    while (root->getParent()) root = root->getParent();
    std::vector<std::shared_ptr<eng::KeyListener>> all;
    collectKeyListeners(*root, all);
    for (const auto& l : all) {
        // The overlay's own listener stays on for the back key. Listeners already off are not
        // recorded: of one enabled and one disabled screen listener, only the first is muted and
        // later restored.
        if (l == keys_ || !l->enabled) continue;
        l->enabled = false;
        muted_.push_back(l);
    }
}

void TradeHostOverlay::restoreScreenKeys() {
    for (const auto& weak : muted_) {
        // The weak pointer skips a listener destroyed while the overlay was showing.
        if (auto l = weak.lock()) l->enabled = true;
    }
    muted_.clear();
}
