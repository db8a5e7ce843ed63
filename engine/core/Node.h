#pragma once
// The scene-graph node: transform, colour, children, actions, timers and input listeners.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Types.h"

namespace eng {

class Action;
class Renderer;
struct TouchListener;
struct KeyListener;

/// Kind-specific fields that a node adds to an automation dump.
struct NodeDump {
    std::string file;  ///< picture or skeleton file, "" when none
    std::string text;  ///< label text, "" when none
    std::string extra; ///< anything else worth showing (animation name, percentage, ...)
};

/// Base of everything drawn. A parent owns its children; every other pointer to a node is a
/// plain observer that must not outlive the scene.
class Node {
public:
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // ----- tree -----
    /// Adds a child (owned) with a z-order and tag; answers the raw pointer.
    Node* addChild(std::unique_ptr<Node> child, int zOrder = 0, int tag = -1);
    /// Typed convenience: addChild(std::make_unique<T>(...)) keeping the type.
    template <class T>
    T* add(std::unique_ptr<T> child, int zOrder = 0, int tag = -1) {
        T* raw = child.get();
        addChild(std::move(child), zOrder, tag);
        return raw;
    }
    /// Detaches this node from its parent; it is destroyed at the end of the frame.
    void removeFromParent();
    /// Detaches every child; they are destroyed at the end of the frame.
    void removeAllChildren();
    /// The parent, or null.
    Node* getParent() const { return parent_; }
    /// Children in the order they were added (draw order sorts by z-order, then this order).
    const std::vector<std::unique_ptr<Node>>& getChildren() const { return children_; }
    /// First child with this tag, or null.
    Node* getChildByTag(int tag) const;
    /// First child with this name, or null.
    Node* getChildByName(std::string_view name) const;

    // ----- transform -----
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { position_.x = x; }
    void setPositionY(float y) { position_.y = y; }
    /// Anchor in fractions of the content size; (0.5, 0.5) is the centre.
    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    Vec2 getAnchorPoint() const { return anchor_; }
    /// Untransformed size of the node's own content.
    virtual void setContentSize(Size s) { contentSize_ = s; }
    Size getContentSize() const { return contentSize_; }
    void setScale(float s) { scaleX_ = s; scaleY_ = s; }
    void setScale(float sx, float sy) { scaleX_ = sx; scaleY_ = sy; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    /// Rotation in degrees, clockwise positive.
    void setRotation(float deg) { rotation_ = deg; }
    float getRotation() const { return rotation_; }
    /// Transform from this node's space to its parent's.
    Affine nodeToParentTransform() const;
    /// Transform from this node's space to the scene's (design points).
    Affine nodeToWorldTransform() const;
    /// A point of this node's space in design points.
    Vec2 convertToWorldSpace(Vec2 p) const;
    /// A design point in this node's space.
    Vec2 convertToNodeSpace(Vec2 world) const;
    /// Position of the anchor in design points.
    Vec2 getWorldPosition() const;
    /// The content rectangle in the parent's space (axis aligned).
    virtual Rect getBoundingBox() const;

    // ----- look -----
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    /// True when this node and all its ancestors are visible.
    bool isVisibleInTree() const;
    void setColor(Color3B c) { color_ = c; }
    Color3B getColor() const { return color_; }
    /// Opacity 0..255; children multiply it in unless cascading is switched off.
    void setOpacity(uint8_t o) { opacity_ = o; }
    uint8_t getOpacity() const { return opacity_; }
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    /// While this node shows, what is drawn before it stands still (a panel over a frozen screen):
    /// the renderer draws that from a picture it keeps, refreshed a few times a second.
    void setFreezesWhatIsBelow(bool on) { freezesBelow_ = on; }
    /// Opacity after the ancestors' (0..1).
    float displayedOpacity() const;
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return zOrder_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& getName() const { return name_; }

    // ----- timing -----
    /// Calls update(dt) once every frame while the node is in the running scene.
    void scheduleUpdate();
    /// Calls fn every `interval` seconds (0 = every frame) while the node runs; the clock
    /// carries the remainder over. A second schedule with the same name replaces the first.
    void schedule(std::function<void(float)> fn, float interval, std::string name);
    /// Calls fn once after delay seconds while the node runs.
    void scheduleOnce(std::function<void(float)> fn, float delay, std::string name);
    /// Cancels a named schedule or timer.
    void unschedule(std::string_view name);
    /// Cancels update() and every named schedule and timer of this node.
    void unscheduleAll();
    /// Per-frame hook for scheduleUpdate().
    virtual void update(float dt);

    // ----- actions -----
    /// Runs a timed action on this node; answers it (owned by the node).
    Action* runAction(std::unique_ptr<Action> action);
    /// Stops and drops every action of this node.
    void stopAllActions();
    /// Stops an action of this node.
    void stopAction(Action* action);
    /// Number of actions still running.
    size_t numberOfRunningActions() const;

    // ----- input -----
    /// Registers a touch listener with this node's scene-graph priority.
    void addTouchListener(std::shared_ptr<TouchListener> listener);
    /// Registers a key listener.
    void addKeyListener(std::shared_ptr<KeyListener> listener);
    /// Drops this node's listeners.
    void removeListeners();
    const std::vector<std::shared_ptr<TouchListener>>& touchListeners() const { return touchListeners_; }
    const std::vector<std::shared_ptr<KeyListener>>& keyListeners() const { return keyListeners_; }

    // ----- life -----
    /// True while the node is part of the running scene (its timers and actions advance).
    bool isRunning() const { return running_; }
    /// Called when the node joins the running scene (children after parent).
    virtual void onEnter();
    /// Called when the node leaves the running scene.
    virtual void onExit();

    // ----- drawing -----
    /// Draws this node and its children; parentTransform maps the parent's space to the world.
    void visit(Renderer& renderer, const Affine& parentTransform, float parentOpacity);
    /// Draws the node's own content with the given world transform and opacity (0..1).
    virtual void draw(Renderer& renderer, const Affine& world, float opacity);
    /// Kind name for dumps ("Node", "Sprite", ...).
    virtual const char* kindName() const { return "Node"; }
    /// Fills kind-specific fields of a dump (file, text, ...).
    virtual void describe(NodeDump& out) const;

    /// Children in draw order (z-order, then order of arrival).
    const std::vector<Node*>& sortedChildren();

protected:
    /// Whether visit() descends into children (scroll views clip and may skip).
    virtual void visitChildren(Renderer& renderer, const Affine& world, float opacity);

private:
    friend class Director;
    friend class Scheduler;
    friend class ActionManager;
    void setRunningRecursive(bool running);

    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<Node*> sorted_;
    bool sortDirty_ = true;
    uint64_t arrival_ = 0;

    Vec2 position_;
    Vec2 anchor_{0.5f, 0.5f};
    Size contentSize_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    bool visible_ = true;
    Color3B color_;
    uint8_t opacity_ = 255;
    bool cascadeOpacity_ = true;
    bool freezesBelow_ = false;
    int zOrder_ = 0;
    int tag_ = -1;
    std::string name_;
    bool running_ = false;

    std::vector<std::shared_ptr<TouchListener>> touchListeners_;
    std::vector<std::shared_ptr<KeyListener>> keyListeners_;
};

}  // namespace eng
