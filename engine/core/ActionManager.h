#pragma once
// Engine-internal: runs every node's actions in the order they were started.

#include <memory>
#include <vector>

#include "engine/core/Action.h"

namespace eng {

class Node;

class ActionManager {
public:
    /// Starts an action on a node; answers it.
    Action* add(Node* node, std::unique_ptr<Action> action);
    /// Stops one action.
    void remove(Action* action);
    /// Stops every action of a node.
    void removeAll(Node* node);
    /// Live actions of a node.
    size_t count(const Node* node) const;
    /// Steps every live action of a running node.
    void tick(float dt);
    void clear();

private:
    struct Entry {
        Node* node;
        std::unique_ptr<Action> action;
        bool dead;
    };
    void compact();
    std::vector<Entry> entries_;
    std::vector<Entry> added_;
    bool ticking_ = false;
};

}  // namespace eng
