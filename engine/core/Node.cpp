/*
 * Implements the scene-graph tree: ownership of children, the transform chain, opacity and drawing
 * in z-order. Timers and actions are not kept in the node; those calls go to the Director's
 * Scheduler and ActionManager with the node as key. A detached node moves from its parent's list
 * to the Director's deferred deletion, so it outlives the call that removed it. Running state
 * spreads down a subtree, and draw order is a cached list rebuilt when a flag marks it stale.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Action.h"
#include "engine/core/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/core/Events.h"
#include "engine/core/Scheduler.h"
#include "engine/render/Renderer.h"

namespace eng {

namespace {
// Grows with every addChild in the process, so a child that is removed and added again counts as
// the newest among its siblings.
uint64_t g_arrival = 0;
}

Node::Node() = default;

Node::~Node() {
    // Children go first so that their timers and actions are gone before ours.
    children_.clear();
    // Both were given this raw pointer, so their entries must go before the node's memory does.
    auto& d = Director::instance();
    d.scheduler().removeAll(this);
    d.actionManager().removeAll(this);
}

Node* Node::addChild(std::unique_ptr<Node> child, int zOrder, int tag) {
    if (!child) return nullptr;
    Node* raw = child.get();
    raw->parent_ = this;
    raw->zOrder_ = zOrder;
    // The default -1 leaves alone a tag set earlier with setTag.
    if (tag != -1) raw->tag_ = tag;
    raw->arrival_ = ++g_arrival;
    children_.push_back(std::move(child));
    sortDirty_ = true;
    // Comes last, so onEnter already sees the parent, z-order and tag. Under a parent that isn't
    // running, the child enters later, together with it.
    if (running_) raw->setRunningRecursive(true);
    return raw;
}

void Node::removeFromParent() {
    Node* p = parent_;
    if (!p) return;
    auto it = std::find_if(p->children_.begin(), p->children_.end(),
                           [this](const std::unique_ptr<Node>& c) { return c.get() == this; });
    if (it == p->children_.end()) return;
    // Ownership leaves the slot before the erase; otherwise erasing would destroy this node inside
    // its own method.
    std::unique_ptr<Node> self = std::move(*it);
    p->children_.erase(it);
    p->sortDirty_ = true;
    parent_ = nullptr;
    // parent_ is already null here, so onExit cannot reach the former parent through getParent().
    if (running_) setRunningRecursive(false);
    Director::instance().deferDelete(std::move(self));
}

void Node::removeAllChildren() {
    while (!children_.empty()) children_.back()->removeFromParent();
}

Node* Node::getChildByTag(int tag) const {
    for (const auto& c : children_) {
        if (c->tag_ == tag) return c.get();
    }
    return nullptr;
}

Node* Node::getChildByName(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->name_ == name) return c.get();
    }
    return nullptr;
}

Affine Node::nodeToParentTransform() const {
    const float rad = degToRad(rotation_);
    const float cs = std::cos(rad);
    const float sn = std::sin(rad);
    // Clockwise rotation in a y-up space.
    Affine m;
    // At 90 degrees cs is 0 and sn is 1, so at scale 1 the local x axis maps to (0, -1), pointing
    // down: a clockwise turn.
    m.a = cs * scaleX_;
    m.b = -sn * scaleX_;
    m.c = sn * scaleY_;
    m.d = cs * scaleY_;
    // The translation puts the anchor exactly on position_. Unrotated at scale 1, a 100 by 50 node
    // with anchor (0.5, 0.5) at (200, 100) gets tx 150 and ty 75.
    const float ax = anchor_.x * contentSize_.width;
    const float ay = anchor_.y * contentSize_.height;
    m.tx = position_.x - (m.a * ax + m.c * ay);
    m.ty = position_.y - (m.b * ax + m.d * ay);
    return m;
}

Affine Node::nodeToWorldTransform() const {
    Affine m = nodeToParentTransform();
    // Each ancestor multiplies from the left, so a point passes through this node's transform
    // first and the root's last.
    for (const Node* p = parent_; p; p = p->parent_) m = p->nodeToParentTransform() * m;
    return m;
}

Vec2 Node::convertToWorldSpace(Vec2 p) const { return nodeToWorldTransform().apply(p); }

Vec2 Node::convertToNodeSpace(Vec2 world) const { return nodeToWorldTransform().inverse().apply(world); }

Vec2 Node::getWorldPosition() const {
    return convertToWorldSpace({anchor_.x * contentSize_.width, anchor_.y * contentSize_.height});
}

Rect Node::getBoundingBox() const {
    return nodeToParentTransform().applyRect({0, 0, contentSize_.width, contentSize_.height});
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->visible_) return false;
    }
    return true;
}

float Node::displayedOpacity() const {
    float o = static_cast<float>(opacity_) / 255.0f;
    for (const Node* p = parent_; p; p = p->parent_) {
        // An ancestor that doesn't cascade ends the walk, leaving out its own opacity and that of
        // everything above it.
        if (!p->cascadeOpacity_) break;
        o *= static_cast<float>(p->opacity_) / 255.0f;
    }
    return o;
}

void Node::setLocalZOrder(int z) {
    if (z == zOrder_) return;
    zOrder_ = z;
    // The sorted list lives in the parent, so it is the parent's flag that must be set.
    if (parent_) parent_->sortDirty_ = true;
}

void Node::scheduleUpdate() { Director::instance().scheduler().addUpdate(this); }

void Node::schedule(std::function<void(float)> fn, float interval, std::string name) {
    Director::instance().scheduler().add(this, std::move(name), std::move(fn), interval, false);
}

void Node::scheduleOnce(std::function<void(float)> fn, float delay, std::string name) {
    Director::instance().scheduler().add(this, std::move(name), std::move(fn), delay, true);
}

void Node::unschedule(std::string_view name) { Director::instance().scheduler().remove(this, name); }

void Node::unscheduleAll() { Director::instance().scheduler().removeAll(this); }

void Node::update(float) {}

Action* Node::runAction(std::unique_ptr<Action> action) {
    if (!action) return nullptr;
    return Director::instance().actionManager().add(this, std::move(action));
}

void Node::stopAllActions() { Director::instance().actionManager().removeAll(this); }

void Node::stopAction(Action* action) { Director::instance().actionManager().remove(action); }

size_t Node::numberOfRunningActions() const { return Director::instance().actionManager().count(this); }

void Node::addTouchListener(std::shared_ptr<TouchListener> listener) {
    if (listener) touchListeners_.push_back(std::move(listener));
}

void Node::addKeyListener(std::shared_ptr<KeyListener> listener) {
    if (listener) keyListeners_.push_back(std::move(listener));
}

void Node::removeListeners() {
    touchListeners_.clear();
    keyListeners_.clear();
}

void Node::onEnter() {}

void Node::onExit() {}

void Node::setRunningRecursive(bool running) {
    // Stops a second entry: a child added during onEnter has already entered through addChild when
    // the loop below reaches it.
    if (running_ == running) return;
    running_ = running;
    if (running) onEnter();
    // Index loop: onEnter may add children, which then enter through addChild.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->setRunningRecursive(running);
    // Leaving runs the other way round from entering: the children exit before their parent.
    if (!running) onExit();
}

const std::vector<Node*>& Node::sortedChildren() {
    // Adding, removing and z-order changes all set the flag, so raw pointers to removed children
    // are dropped before the list is used again.
    if (sortDirty_) {
        sorted_.clear();
        sorted_.reserve(children_.size());
        for (auto& c : children_) sorted_.push_back(c.get());
        std::stable_sort(sorted_.begin(), sorted_.end(), [](const Node* a, const Node* b) {
            return a->zOrder_ != b->zOrder_ ? a->zOrder_ < b->zOrder_ : a->arrival_ < b->arrival_;
        });
        sortDirty_ = false;
    }
    return sorted_;
}

void Node::visit(Renderer& renderer, const Affine& parentTransform, float parentOpacity) {
    if (!visible_) return;
    // Must precede the negative z-order children too, since they belong to this node and not to
    // what lies below it.
    if (freezesBelow_) renderer.freezeWhatIsQueued();
    const Affine world = parentTransform * nodeToParentTransform();
    const float own = parentOpacity * static_cast<float>(opacity_) / 255.0f;
    // With parentOpacity 1 and opacity 128, children get about 0.5 when cascading and 1 when not.
    const float forChildren = cascadeOpacity_ ? own : parentOpacity;
    const auto& kids = sortedChildren();
    size_t i = 0;
    // Negative z-orders sort first and are drawn behind the node's own content. They bypass
    // visitChildren, so an override of that affects only children from 0 up.
    for (; i < kids.size() && kids[i]->zOrder_ < 0; ++i) kids[i]->visit(renderer, world, forChildren);
    draw(renderer, world, own);
    visitChildren(renderer, world, forChildren);
}

void Node::visitChildren(Renderer& renderer, const Affine& world, float opacity) {
    const auto& kids = sortedChildren();
    for (Node* k : kids) {
        if (k->zOrder_ >= 0) k->visit(renderer, world, opacity);
    }
}

void Node::draw(Renderer&, const Affine&, float) {}

void Node::describe(NodeDump&) const {}

}  // namespace eng
