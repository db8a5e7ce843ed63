/*
 * Turns touches into presses of the menu's child items, one touch at a time. onBegan claims a
 * touch and picks the item, onMoved keeps its pressed look in step with the finger, and onEnded
 * clears the state and may fire the item. Inside a ScrollView the same touch is also fed to that
 * list, and once it becomes a drag the press is dropped while the list keeps following it.
 */
#include "engine/nodes/Menu.h"

#include <climits>

#include "engine/core/Events.h"
#include "engine/nodes/ScrollView.h"

namespace eng {

Menu::Menu() = default;

MenuItem* Menu::addItem(std::unique_ptr<MenuItem> item, int zOrder, int tag) {
    return add(std::move(item), zOrder, tag);
}

void Menu::onEnter() {
    Layer::onEnter();
    // onExit leaves listening_ set, so entering again does not add a second listener.
    if (listening_) return;
    listening_ = true;
    addTouchListener(makeSwallowingListener([this](const Touch& t) { return onBegan(t); },
                                            [this](const Touch& t) { onMoved(t); },
                                            [this](const Touch& t, bool cancelled) { onEnded(t, cancelled); }));
}

void Menu::onExit() {
    if (holds(active_)) active_->unselected();
    active_ = nullptr;
    activeTouch_ = -1;
    list_ = nullptr;
    handedToList_ = false;
    Layer::onExit();
}

// Compares addresses without dereferencing item, so the answer is sound even if the item was
// destroyed during the touch.
bool Menu::holds(const MenuItem* item) const {
    if (!item) return false;
    for (const auto& c : getChildren()) {
        if (c.get() == item) return true;
    }
    return false;
}

MenuItem* Menu::itemAt(Vec2 world) const {
    // Topmost first: the highest z-order, and among equals the one added last (drawn last).
    MenuItem* best = nullptr;
    int bestZ = INT_MIN;
    for (const auto& c : getChildren()) {
        auto* item = dynamic_cast<MenuItem*>(c.get());
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        // Only a strictly lower z-order is skipped, so with z-orders 1, 0, 1 all under the point,
        // the third child wins.
        if (item->getLocalZOrder() < bestZ || !item->worldRect().containsPoint(world)) continue;
        best = item;
        bestZ = item->getLocalZOrder();
    }
    return best;
}

bool Menu::onBegan(const Touch& touch) {
    if (activeTouch_ != -1 || !enabled_ || !isRunning() || !isVisibleInTree()) return false;
    ScrollView* list = ScrollView::enclosing(this);
    // Items scrolled out of a list's view are hidden by its clipping, not gone: they must not react.
    if (list && !list->viewWorldRect().containsPoint(touch.location)) return false;
    MenuItem* item = itemAt(touch.location);
    if (!item) return false;
    active_ = item;
    activeTouch_ = touch.id;
    list_ = list;
    handedToList_ = false;
    item->selected();
    if (list_) list_->beginTouch(touch.id, touch.location);
    return true;
}

void Menu::onMoved(const Touch& touch) {
    if (touch.id != activeTouch_) return;
    if (list_) {
        const bool drag = list_->moveTouch(touch.id, touch.location);
        if (handedToList_) return;
        if (drag) {
            // The finger is scrolling the list, not pressing the item.
            handedToList_ = true;
            if (holds(active_)) active_->unselected();
            active_ = nullptr;
            return;
        }
    }
    // The item was removed during the touch. activeTouch_ stays set so that onEnded still matches
    // this touch and resets the rest.
    if (!holds(active_)) {
        active_ = nullptr;
        return;
    }
    const bool over = active_->isEnabled() && active_->worldRect().containsPoint(touch.location);
    if (over && !active_->isSelected()) active_->selected();
    if (!over && active_->isSelected()) active_->unselected();
}

void Menu::onEnded(const Touch& touch, bool cancelled) {
    if (touch.id != activeTouch_) return;
    // Copies are taken and the members reset first, so the menu is ready for a new touch before
    // the callback runs.
    MenuItem* item = active_;
    ScrollView* list = list_;
    const bool handed = handedToList_;
    active_ = nullptr;
    activeTouch_ = -1;
    list_ = nullptr;
    handedToList_ = false;
    // Needed even after a plain press, since the list refuses new touches until its current one
    // ends.
    if (list) list->endTouch(touch.id, touch.location);
    if (handed || !holds(item)) return;
    const bool over = item->worldRect().containsPoint(touch.location);
    item->unselected();
    // The callback may remove the menu or change the scene: nothing of ours is touched after it.
    if (!cancelled && over && item->isEnabled() && enabled_ && isVisibleInTree()) item->activate();
}

}  // namespace eng
