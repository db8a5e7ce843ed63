#pragma once
// A vertical scrolling list with clipping.

#include <memory>

#include "engine/core/Node.h"

namespace eng {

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

    // Buttons inside the list hand their touches over through these.
    void beginTouch(int id, Vec2 world);
    /// Answers true once the touch has become a drag (the button should cancel its press).
    bool moveTouch(int id, Vec2 world);
    void endTouch(int id, Vec2 world);

    void update(float dt) override;
    void onEnter() override;
    const char* kindName() const override { return "ScrollView"; }

protected:
    void visitChildren(Renderer& renderer, const Affine& world, float opacity) override;

private:
    float clampY(float y) const;
    Node* inner_ = nullptr;
    bool dragging_ = false;
    int touchId_ = -1;
    Vec2 start_;
    Vec2 last_;
    float startInnerY_ = 0.0f;
    float velocity_ = 0.0f;
    bool listening_ = false;
};

}  // namespace eng
