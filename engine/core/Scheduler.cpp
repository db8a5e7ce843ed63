/*
 * Keeps the nodes' timers and update hooks in one flat list and fires them in insertion order on
 * each tick. While a tick runs, new schedules go to a second list and cancelled ones are only
 * marked dead, so the entry being executed keeps its place in memory; compact() then erases the
 * dead and appends the newcomers. Outside a tick, additions go straight into entries_.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Node.h"

namespace eng {

void Scheduler::add(Node* node, std::string name, std::function<void(float)> fn, float interval, bool once) {
    // The replacement starts with no elapsed time and goes to the end of the running order.
    remove(node, name);
    Entry e{node, std::move(name), std::move(fn), interval, 0.0f, once, false, false};
    (ticking_ ? added_ : entries_).push_back(std::move(e));
}

void Scheduler::addUpdate(Node* node) {
    // Both lists are searched, or a second call within one tick would queue a second hook and run
    // update() twice a frame.
    auto isMine = [node](const Entry& e) { return !e.dead && e.node == node && e.isUpdate; };
    if (std::any_of(entries_.begin(), entries_.end(), isMine) || std::any_of(added_.begin(), added_.end(), isMine)) {
        return;
    }
    Entry e{node, {}, {}, 0.0f, 0.0f, false, true, false};
    (ticking_ ? added_ : entries_).push_back(std::move(e));
}

void Scheduler::remove(Node* node, std::string_view name) {
    for (auto* list : {&entries_, &added_}) {
        for (auto& e : *list) {
            if (!e.dead && e.node == node && !e.isUpdate && e.name == name) e.dead = true;
        }
    }
}

void Scheduler::removeAll(Node* node) {
    for (auto* list : {&entries_, &added_}) {
        for (auto& e : *list) {
            if (e.node == node) e.dead = true;
        }
    }
}

bool Scheduler::has(const Node* node, std::string_view name) const {
    for (const auto* list : {&entries_, &added_}) {
        for (const auto& e : *list) {
            if (!e.dead && e.node == node && !e.isUpdate && e.name == name) return true;
        }
    }
    return false;
}

void Scheduler::tick(float dt) {
    ticking_ = true;
    // Index loop: callbacks may add (to added_) or remove (mark dead), never reallocate entries_.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = entries_[i];
        // A node must be removed before it is destroyed, since it is dereferenced here; dead
        // entries are tested first and may outlive theirs. A stopped node's timers keep their
        // elapsed time.
        if (e.dead || !e.node->isRunning()) continue;
        if (e.isUpdate) {
            e.node->update(dt);
            continue;
        }
        if (e.interval <= 0.0f) {
            // Marked before the call, so has() already answers false inside the callback.
            if (e.once) e.dead = true;
            e.fn(dt);
            continue;
        }
        e.elapsed += dt;
        // Fires at most once per tick: with an interval of 0.1 and a dt of 0.25, one call is made
        // and 0.15 is left for the next tick.
        if (e.elapsed >= e.interval) {
            // The remainder carries over so that long runs keep the exact rate.
            e.elapsed -= e.interval;
            if (e.once) e.dead = true;
            // Safe even if the callback replaces its own schedule: dead entries live until compact().
            e.fn(e.interval);
        }
    }
    ticking_ = false;
    compact();
}

void Scheduler::compact() {
    std::erase_if(entries_, [](const Entry& e) { return e.dead; });
    for (auto& e : added_) {
        if (!e.dead) entries_.push_back(std::move(e));
    }
    added_.clear();
}

void Scheduler::clear() {
    entries_.clear();
    added_.clear();
}

}  // namespace eng
