#pragma once
// Timed actions: moves, fades, scales, delays, callbacks, sequences, repeats and easing.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Types.h"

namespace eng {

class Node;

/// An action changes its target over time. Made by the factories below and handed to
/// Node::runAction, which owns it.
class Action {
public:
    virtual ~Action() = default;
    /// Binds the action to its node and records the start state.
    virtual void start(Node* target);
    /// Advances by dt seconds; answers the time left over once the action has finished
    /// (so sequences pass the remainder on), or a negative value while it runs.
    virtual float step(float dt) = 0;
    /// True once finished.
    virtual bool isDone() const = 0;
    /// A fresh copy in its initial state (for repeats).
    virtual std::unique_ptr<Action> clone() const = 0;
    /// The node it acts on.
    Node* target() const { return target_; }

protected:
    Node* target_ = nullptr;
};

/// An action with a duration, driven through update(t) with t from 0 to 1.
class IntervalAction : public Action {
public:
    explicit IntervalAction(float duration) : duration_(duration) {}
    void start(Node* target) override;
    float step(float dt) override;
    bool isDone() const override { return done_; }
    /// Applies progress t (0..1, possibly eased beyond for back-out easing).
    virtual void update(float t) = 0;
    float duration() const { return duration_; }

protected:
    float duration_;
    float elapsed_ = 0.0f;
    bool done_ = false;
};

using ActionPtr = std::unique_ptr<Action>;

namespace actions {
/// Moves to a position.
ActionPtr moveTo(float duration, Vec2 to);
/// Moves by an offset.
ActionPtr moveBy(float duration, Vec2 by);
/// Fades opacity to 255.
ActionPtr fadeIn(float duration);
/// Fades opacity to 0.
ActionPtr fadeOut(float duration);
/// Fades opacity to a value.
ActionPtr fadeTo(float duration, uint8_t opacity);
/// Scales uniformly to a value.
ActionPtr scaleTo(float duration, float scale);
/// Scales to separate x and y values.
ActionPtr scaleTo(float duration, float sx, float sy);
/// Waits.
ActionPtr delay(float duration);
/// Calls a function once (instantly).
ActionPtr callFunc(std::function<void()> fn);
/// Runs actions one after another.
ActionPtr sequence(std::vector<ActionPtr> steps);
/// Convenience: sequence(a, b, c, ...).
template <class... A>
ActionPtr sequenceOf(A&&... steps) {
    std::vector<ActionPtr> v;
    (v.push_back(std::forward<A>(steps)), ...);
    return sequence(std::move(v));
}
/// Repeats an action for ever.
ActionPtr repeatForever(ActionPtr inner);
/// Back-out easing (overshoots, then settles) of an interval action.
ActionPtr easeBackOut(ActionPtr inner);
/// Bounce-out easing of an interval action.
ActionPtr easeBounceOut(ActionPtr inner);

/// The easing curves themselves, t in 0..1.
float backOut(float t);
float bounceOut(float t);
}  // namespace actions

}  // namespace eng
