#pragma once
// Engine-internal: per-frame updates, interval schedules and one-shot timers of nodes.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Node;

/// Runs the timers of running nodes in the order they were scheduled. Schedules added during a
/// tick first run in the next tick; removals take effect at once.
class Scheduler {
public:
    /// Adds (or replaces, by node and name) a schedule. interval 0 runs every frame.
    void add(Node* node, std::string name, std::function<void(float)> fn, float interval, bool once);
    /// Adds the node's update() hook (once per node).
    void addUpdate(Node* node);
    /// Cancels one named schedule of a node.
    void remove(Node* node, std::string_view name);
    /// Cancels everything of a node.
    void removeAll(Node* node);
    /// True when the node has a live schedule of that name.
    bool has(const Node* node, std::string_view name) const;
    /// Advances every live schedule of a running node by dt.
    void tick(float dt);
    /// Drops everything.
    void clear();

private:
    struct Entry {
        Node* node;
        std::string name;
        std::function<void(float)> fn;
        float interval;
        float elapsed;
        bool once;
        bool isUpdate;
        bool dead;
    };
    void compact();
    std::vector<Entry> entries_;
    std::vector<Entry> added_;
    bool ticking_ = false;
};

}  // namespace eng
