/*
 * Steps actions in start order while letting callbacks add or stop actions in mid-tick. Additions
 * made during a tick wait in added_ and removals only set a flag; compact() settles both
 * afterwards.
 */
#include "engine/core/ActionManager.h"

#include <algorithm>

#include "engine/core/Node.h"

namespace eng {

Action* ActionManager::add(Node* node, std::unique_ptr<Action> action) {
    Action* raw = action.get();
    // Starts at once, even during a tick, but then gets its first step on the next one.
    action->start(node);
    (ticking_ ? added_ : entries_).push_back({node, std::move(action), false});
    return raw;
}

void ActionManager::remove(Action* action) {
    for (auto* list : {&entries_, &added_}) {
        for (auto& e : *list) {
            // Erasing here could destroy an action from inside its own step().
            if (e.action.get() == action) e.dead = true;
        }
    }
}

void ActionManager::removeAll(Node* node) {
    for (auto* list : {&entries_, &added_}) {
        for (auto& e : *list) {
            if (e.node == node) e.dead = true;
        }
    }
}

size_t ActionManager::count(const Node* node) const {
    size_t n = 0;
    for (const auto* list : {&entries_, &added_}) {
        for (const auto& e : *list) {
            if (!e.dead && e.node == node) ++n;
        }
    }
    return n;
}

void ActionManager::tick(float dt) {
    ticking_ = true;
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        // The reference stays valid because add() doesn't touch entries_ while ticking.
        Entry& e = entries_[i];
        // Actions of a node that isn't running pause and keep their progress.
        if (e.dead || !e.node->isRunning()) continue;
        e.action->step(dt);
        // A callback inside the action may have stopped it already.
        if (e.action->isDone()) e.dead = true;
    }
    ticking_ = false;
    compact();
}

void ActionManager::compact() {
    // Keeps the order of the survivors.
    std::erase_if(entries_, [](const Entry& e) { return e.dead; });
    for (auto& e : added_) {
        if (!e.dead) entries_.push_back(std::move(e));
    }
    added_.clear();
}

void ActionManager::clear() {
    entries_.clear();
    added_.clear();
}

}  // namespace eng
