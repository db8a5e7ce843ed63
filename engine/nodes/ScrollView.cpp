#include "engine/nodes/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Events.h"
#include "engine/render/Renderer.h"

namespace eng {

namespace {
// A touch has to travel this far (design points, vertically) before it counts as a drag.
constexpr float kDragThreshold = 10.0f;
// Release speed decays by e every 1 / kMomentumDecay seconds; below kMomentumStop it stops.
constexpr float kMomentumDecay = 6.0f;
constexpr float kMomentumStop = 10.0f;
constexpr float kMaxSpeed = 4000.0f;
// How much of the newest frame's speed goes into the release speed.
constexpr float kSpeedSmoothing = 0.6f;
}  // namespace

ScrollView::ScrollView(Size viewSize, Size innerSize) {
    setAnchorPoint({0, 0});
    setContentSize(viewSize);
    auto inner = std::make_unique<Node>();
    inner->setAnchorPoint({0, 0});
    inner->setContentSize(innerSize);
    inner_ = addChild(std::move(inner));
    scrollToTop();
}

ScrollView* ScrollView::enclosing(const Node* node) {
    for (Node* p = node ? node->getParent() : nullptr; p; p = p->getParent()) {
        if (auto* list = dynamic_cast<ScrollView*>(p)) return list;
    }
    return nullptr;
}

void ScrollView::setInnerSize(Size size) {
    // Keep the rows at the top of the view where they were.
    const float fromTop = inner_->getPositionY() - (getContentSize().height - inner_->getContentSize().height);
    inner_->setContentSize(size);
    inner_->setPosition(0, clampY(getContentSize().height - size.height + fromTop));
}

Size ScrollView::getInnerSize() const { return inner_->getContentSize(); }

void ScrollView::setInnerPosition(Vec2 p) {
    velocity_ = 0.0f;
    inner_->setPosition(0, clampY(p.y));
    showHints();
}

void ScrollView::setScrollHints(Node* above, Node* below) {
    hintAbove_ = above;
    hintBelow_ = below;
    showHints();
}

namespace {
// A little slack, so that a row ending exactly at the view's edge counts as shown.
constexpr float kHintSlack = 2.0f;
}  // namespace

bool ScrollView::hasMoreAbove() const {
    const float top = getContentSize().height - inner_->getPositionY() + kHintSlack;
    for (const auto& c : inner_->getChildren()) {
        if (c->isVisible() && c->getBoundingBox().maxY() > top) return true;
    }
    return false;
}

bool ScrollView::hasMoreBelow() const {
    const float bottom = -inner_->getPositionY() - kHintSlack;
    for (const auto& c : inner_->getChildren()) {
        if (c->isVisible() && c->getBoundingBox().minY() < bottom) return true;
    }
    return false;
}

void ScrollView::showHints() {
    if (hintAbove_) hintAbove_->setVisible(hasMoreAbove());
    if (hintBelow_) hintBelow_->setVisible(hasMoreBelow());
}

Vec2 ScrollView::getInnerPosition() const { return inner_->getPosition(); }

void ScrollView::scrollToTop() { setInnerPosition({0, getContentSize().height - inner_->getContentSize().height}); }

void ScrollView::scrollToBottom() { setInnerPosition({0, 0}); }

bool ScrollView::canScroll() const { return inner_->getContentSize().height > getContentSize().height; }

float ScrollView::clampY(float y) const {
    // From the top shown (viewH - innerH) to the bottom shown (0); a short list stays at the top.
    const float lo = getContentSize().height - inner_->getContentSize().height;
    const float hi = std::max(lo, 0.0f);
    return std::clamp(y, lo, hi);
}

Rect ScrollView::viewWorldRect() const {
    const Size s = getContentSize();
    return nodeToWorldTransform().applyRect({0, 0, s.width, s.height});
}

float ScrollView::dragTarget(Vec2 world) const {
    const Affine toLocal = nodeToWorldTransform().inverse();
    const float dy = toLocal.apply(world).y - toLocal.apply(start_).y;
    return clampY(startInnerY_ + dy);
}

void ScrollView::beginTouch(int id, Vec2 world) {
    if (touchId_ != -1) return;
    touchId_ = id;
    start_ = world;
    last_ = world;
    startInnerY_ = inner_->getPositionY();
    // Touching a gliding list stops it.
    velocity_ = 0.0f;
    movedSinceUpdate_ = 0.0f;
    dragging_ = false;
}

bool ScrollView::moveTouch(int id, Vec2 world) {
    if (id != touchId_) return false;
    last_ = world;
    if (!dragging_) {
        if (!canScroll() || std::fabs(world.y - start_.y) <= kDragThreshold) return false;
        dragging_ = true;
    }
    const float before = inner_->getPositionY();
    const float y = dragTarget(world);
    inner_->setPositionY(y);
    movedSinceUpdate_ += y - before;
    return true;
}

void ScrollView::endTouch(int id, Vec2 world) {
    if (id != touchId_) return;
    if (dragging_) {
        moveTouch(id, world);
    } else {
        velocity_ = 0.0f;
    }
    touchId_ = -1;
    dragging_ = false;
    movedSinceUpdate_ = 0.0f;
}

void ScrollView::update(float dt) {
    showHints();
    if (dt <= 0.0f) return;
    if (touchId_ != -1) {
        // While held, follow the finger's recent speed; a finger that stops lets it fall to zero.
        if (dragging_) {
            const float speed = movedSinceUpdate_ / dt;
            velocity_ =
                std::clamp(kSpeedSmoothing * speed + (1.0f - kSpeedSmoothing) * velocity_, -kMaxSpeed, kMaxSpeed);
        }
        movedSinceUpdate_ = 0.0f;
        return;
    }
    if (velocity_ == 0.0f) return;
    const float wanted = inner_->getPositionY() + velocity_ * dt;
    const float y = clampY(wanted);
    inner_->setPositionY(y);
    velocity_ *= std::exp(-kMomentumDecay * dt);
    // No bounce: an edge stops the glide.
    if (y != wanted || std::fabs(velocity_) < kMomentumStop) velocity_ = 0.0f;
}

void ScrollView::onEnter() {
    Node::onEnter();
    scheduleUpdate();
    if (listening_) return;
    listening_ = true;
    auto l = std::make_shared<TouchListener>();
    l->swallow = true;
    l->onBegan = [this](const Touch& t) {
        if (touchId_ != -1 || !isRunning() || !isVisibleInTree()) return false;
        if (!viewWorldRect().containsPoint(t.location)) return false;
        beginTouch(t.id, t.location);
        return true;
    };
    l->onMoved = [this](const Touch& t) { moveTouch(t.id, t.location); };
    l->onEnded = [this](const Touch& t) { endTouch(t.id, t.location); };
    l->onCancelled = [this](const Touch& t) {
        endTouch(t.id, t.location);
        velocity_ = 0.0f;
    };
    l->onWheel = [this](Vec2 at, float notches) {
        if (!isRunning() || !isVisibleInTree() || !canScroll() || !viewWorldRect().containsPoint(at)) return false;
        scrollByWheel(notches);
        return true;
    };
    addTouchListener(std::move(l));
}

void ScrollView::scrollByWheel(float notches) {
    // A notch towards the top shows rows nearer the top: the container moves down.
    velocity_ = 0.0f;
    const Vec2 p = getInnerPosition();
    setInnerPosition({p.x, p.y - notches * kWheelStep});
}

void ScrollView::onExit() {
    touchId_ = -1;
    dragging_ = false;
    velocity_ = 0.0f;
    movedSinceUpdate_ = 0.0f;
    Node::onExit();
}

void ScrollView::visitChildren(Renderer& renderer, const Affine& world, float opacity) {
    const Size s = getContentSize();
    const Rect view = world.applyRect({0, 0, s.width, s.height});
    renderer.pushClip(view);
    for (Node* k : sortedChildren()) {
        if (k->getLocalZOrder() < 0) continue;  // drawn by visit() before us, outside the clip
        if (k != inner_) {
            k->visit(renderer, world, opacity);
            continue;
        }
        if (!inner_->isVisible()) continue;
        // Rows wholly outside the view are skipped: a long list costs only what shows.
        const Affine innerWorld = world * inner_->nodeToParentTransform();
        const float innerOpacity = opacity * static_cast<float>(inner_->getOpacity()) / 255.0f;
        for (Node* row : inner_->sortedChildren()) {
            const Size rs = row->getContentSize();
            if (rs.width > 0.0f && rs.height > 0.0f) {
                const Rect r = innerWorld.applyRect(row->getBoundingBox());
                // A row that only touches the view's edge shows nothing either.
                if (r.maxX() <= view.minX() || r.minX() >= view.maxX() || r.maxY() <= view.minY() ||
                    r.minY() >= view.maxY()) {
                    continue;
                }
            }
            row->visit(renderer, innerWorld, innerOpacity);
        }
    }
    renderer.popClip();
}

}  // namespace eng
