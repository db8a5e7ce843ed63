#pragma once
// A vertical scrolling list with clipping.

#include <memory>

#include "engine/core/Node.h"

namespace eng {

struct Touch;

/// A clipped view of size `viewSize` (anchored at its bottom-left corner) over an inner
/// container of size `innerSize`. The inner container's y runs from viewH - innerH (top of the
/// list shown) to 0 (bottom shown). Dragging scrolls; a release keeps a little momentum.
class ScrollView : public Node {
public:
    ScrollView(Size viewSize, Size innerSize);
    static std::unique_ptr<ScrollView> create(Size viewSize, Size innerSize) {
        return std::make_unique<ScrollView>(viewSize, innerSize);
    }
    /// The container that holds the rows; add children here.
    Node* getInner() const { return inner_; }
    void setInnerSize(Size size);
    Size getInnerSize() const;
    /// Moves the inner container (clamped to the scroll range).
    void setInnerPosition(Vec2 p);
    Vec2 getInnerPosition() const;
    void scrollToTop();
    void scrollToBottom();
    /// The view rectangle in world (design) points.
    Rect viewWorldRect() const;
    /// True while a drag is moving the list.
    bool isDragging() const { return dragging_; }
    /// Scroll speed left over from a released drag (points per second, up positive).
    float getVelocity() const { return velocity_; }
    /// True when the inner container is taller than the view, so there is something to scroll.
    bool canScroll() const;
    /// Nodes (owned elsewhere in the same scene) shown only while shown rows lie above or below
    /// the view: a hint that the list scrolls. Either may be null.
    void setScrollHints(Node* above, Node* below);
    /// Some visible row lies, at least in part, above the view.
    bool hasMoreAbove() const;
    /// Some visible row lies, at least in part, below the view.
    bool hasMoreBelow() const;
    /// The nearest scroll view among a node's ancestors, or null.
    static ScrollView* enclosing(const Node* node);

    // Buttons inside the list hand their touches over through these.
    void beginTouch(int id, Vec2 world);
    /// Answers true once the touch has become a drag (the button should cancel its press).
    bool moveTouch(int id, Vec2 world);
    void endTouch(int id, Vec2 world);
    /// Scrolls by mouse-wheel notches (positive towards the top of the list), stopping any momentum.
    void scrollByWheel(float notches);
    /// Points one wheel notch scrolls.
    static constexpr float kWheelStep = 60.0f;

    void update(float dt) override;
    void onEnter() override;
    /// Drops a drag in progress and the momentum (the director drops claims when the scene stops).
    void onExit() override;
    const char* kindName() const override { return "ScrollView"; }

protected:
    void visitChildren(Renderer& renderer, const Affine& world, float opacity) override;

private:
    float clampY(float y) const;
    void showHints();
    /// Where the inner container should be for a touch now at `world`.
    float dragTarget(Vec2 world) const;
    Node* inner_ = nullptr;
    bool dragging_ = false;
    int touchId_ = -1;
    Vec2 start_;
    Vec2 last_;
    float startInnerY_ = 0.0f;
    float velocity_ = 0.0f;
    float movedSinceUpdate_ = 0.0f;  // inner movement by the finger since the last update, for the release speed
    bool listening_ = false;
    Node* hintAbove_ = nullptr;
    Node* hintBelow_ = nullptr;
};

}  // namespace eng
