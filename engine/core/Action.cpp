/*
 * Implements timed changes to a node, driven by start() and then step() once a frame. step()
 * answers a negative number while the action runs and the unused time once it is over, and
 * Sequence and RepeatForever rely on that to carry time across a boundary without losing it.
 * Interval actions turn elapsed time into progress and apply it through update(), which Ease bends
 * with a curve first. Start values are read from the node in start(), not when the action is made.
 */
#include "engine/core/Action.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"

namespace eng {

void Action::start(Node* target) { target_ = target; }

void IntervalAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0.0f;
    done_ = false;
}

float IntervalAction::step(float dt) {
    // A finished action uses no time, so it hands all of dt back.
    if (done_) return dt;
    elapsed_ += dt;
    // With a duration of 1, 0.75 elapsed and a dt of 0.5, elapsed_ becomes 1.25, update(1) sets
    // the end value and 0.25 is left over. The clamp to 1 makes the action land on its target
    // whatever the frame length. A duration of zero or less ends on the first step and keeps the
    // division below from seeing zero.
    if (duration_ <= 0.0f || elapsed_ >= duration_) {
        update(1.0f);
        done_ = true;
        return duration_ <= 0.0f ? dt : elapsed_ - duration_;
    }
    update(elapsed_ / duration_);
    return -1.0f;
}

namespace {

class MoveTo : public IntervalAction {
public:
    MoveTo(float d, Vec2 to, bool relative) : IntervalAction(d), to_(to), relative_(relative) {}
    void start(Node* t) override {
        IntervalAction::start(t);
        // Reading the position here lets a move inside a sequence begin where the previous step
        // left the node.
        from_ = t->getPosition();
        delta_ = relative_ ? to_ : to_ - from_;
    }
    // Sets the position from from_ each time, so other changes to the node's position during the
    // move are overwritten, and two moves running at once don't add up.
    void update(float t) override { target_->setPosition(from_ + delta_ * t); }
    // Built from the constructor's arguments alone, so the copy carries no progress or start
    // position.
    std::unique_ptr<Action> clone() const override { return std::make_unique<MoveTo>(duration_, to_, relative_); }

private:
    Vec2 to_, from_, delta_;
    bool relative_;
};

class FadeTo : public IntervalAction {
public:
    FadeTo(float d, uint8_t to) : IntervalAction(d), to_(to) {}
    void start(Node* t) override {
        IntervalAction::start(t);
        from_ = t->getOpacity();
    }
    void update(float t) override {
        const float v = static_cast<float>(from_) + (static_cast<float>(to_) - static_cast<float>(from_)) * t;
        // Back-out easing pushes t past 1. A fade from 0 to 255 at t = 1.08 gives 275, which would
        // wrap to 19 in a uint8_t without the clamp.
        target_->setOpacity(static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)));
    }
    std::unique_ptr<Action> clone() const override { return std::make_unique<FadeTo>(duration_, to_); }

private:
    uint8_t to_;
    uint8_t from_ = 255;
};

class ScaleTo : public IntervalAction {
public:
    ScaleTo(float d, float sx, float sy) : IntervalAction(d), toX_(sx), toY_(sy) {}
    void start(Node* t) override {
        IntervalAction::start(t);
        fromX_ = t->getScaleX();
        fromY_ = t->getScaleY();
    }
    void update(float t) override {
        target_->setScale(fromX_ + (toX_ - fromX_) * t, fromY_ + (toY_ - fromY_) * t);
    }
    std::unique_ptr<Action> clone() const override { return std::make_unique<ScaleTo>(duration_, toX_, toY_); }

private:
    float toX_, toY_, fromX_ = 1.0f, fromY_ = 1.0f;
};

class Delay : public IntervalAction {
public:
    explicit Delay(float d) : IntervalAction(d) {}
    // Nothing to apply: IntervalAction::step does the counting.
    void update(float) override {}
    std::unique_ptr<Action> clone() const override { return std::make_unique<Delay>(duration_); }
};

class CallFunc : public Action {
public:
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    void start(Node* t) override {
        Action::start(t);
        done_ = false;
    }
    float step(float dt) override {
        if (!done_) {
            // Marked done before the call, so code that asks from inside the callback already sees
            // it as finished.
            done_ = true;
            if (fn_) fn_();
        }
        // The call takes no time, so the next step of a sequence starts within the same frame.
        return dt;
    }
    bool isDone() const override { return done_; }
    std::unique_ptr<Action> clone() const override { return std::make_unique<CallFunc>(fn_); }

private:
    std::function<void()> fn_;
    bool done_ = false;
};

class Sequence : public Action {
public:
    explicit Sequence(std::vector<ActionPtr> steps) : steps_(std::move(steps)) {}
    void start(Node* t) override {
        Action::start(t);
        index_ = 0;
        // Only the first step is started. The others start when their turn comes, so that they
        // record the state their predecessor left.
        if (!steps_.empty()) steps_[0]->start(t);
    }
    float step(float dt) override {
        float left = dt;
        while (index_ < steps_.size()) {
            left = steps_[index_]->step(left);
            // With dt 0.5 and the steps delay 0.25, a callback and a one-second move, the delay
            // leaves 0.25, the callback passes it on and the move ends the frame a quarter done. A
            // remainder of exactly 0 also counts as finished, so a callback after it still runs in
            // this frame.
            if (left < 0.0f) return -1.0f;
            // The time the finished step did not use goes to the next one.
            ++index_;
            if (index_ < steps_.size()) steps_[index_]->start(target_);
        }
        return left;
    }
    bool isDone() const override { return index_ >= steps_.size(); }
    std::unique_ptr<Action> clone() const override {
        std::vector<ActionPtr> copy;
        copy.reserve(steps_.size());
        for (const auto& s : steps_) copy.push_back(s->clone());
        return std::make_unique<Sequence>(std::move(copy));
    }

private:
    std::vector<ActionPtr> steps_;
    size_t index_ = 0;
};

class RepeatForever : public Action {
public:
    explicit RepeatForever(ActionPtr inner) : inner_(std::move(inner)) {}
    void start(Node* t) override {
        Action::start(t);
        inner_->start(t);
    }
    float step(float dt) override {
        float left = inner_->step(dt);
        // Restart in place; a bounded number of laps per frame guards against zero-length bodies.
        for (int laps = 0; left >= 0.0f && laps < 16; ++laps) {
            // start() reads the node again on each lap, so a repeated moveBy carries on from where
            // it is, while a lone moveTo has nowhere left to go after its first lap. A body that
            // ends exactly on the frame is restarted but not stepped until the next one.
            inner_->start(target_);
            if (left <= 0.0f) break;
            left = inner_->step(left);
        }
        // Time still left after 16 laps is dropped, and the answer is negative because a repeat
        // never finishes.
        return -1.0f;
    }
    bool isDone() const override { return false; }
    std::unique_ptr<Action> clone() const override { return std::make_unique<RepeatForever>(inner_->clone()); }

private:
    ActionPtr inner_;
};

// Keeps its own clock and calls only start() and update() on the inner action, never its step(),
// so the inner elapsed time and done flag stay as start() left them.
class Ease : public IntervalAction {
public:
    using Curve = float (*)(float);
    Ease(std::unique_ptr<IntervalAction> inner, Curve curve)
        : IntervalAction(inner->duration()), inner_(std::move(inner)), curve_(curve) {}
    void start(Node* t) override {
        IntervalAction::start(t);
        inner_->start(t);
    }
    void update(float t) override { inner_->update(curve_(t)); }
    std::unique_ptr<Action> clone() const override {
        auto c = inner_->clone();
        // inner_ is an IntervalAction and its clone is of the same kind, so the downcast holds.
        // release() hands ownership to the new pointer.
        return std::make_unique<Ease>(std::unique_ptr<IntervalAction>(static_cast<IntervalAction*>(c.release())),
                                      curve_);
    }

private:
    std::unique_ptr<IntervalAction> inner_;
    Curve curve_;
};

ActionPtr makeEase(ActionPtr inner, Ease::Curve curve) {
    // Only actions with a duration can be eased; anything else runs as it is.
    auto* interval = dynamic_cast<IntervalAction*>(inner.get());
    // A sequence, for example, comes back uneased. Ownership leaves inner only after this test, so
    // nothing is lost on the early return.
    if (!interval) return inner;
    inner.release();
    return std::make_unique<Ease>(std::unique_ptr<IntervalAction>(interval), curve);
}

}  // namespace

namespace actions {

ActionPtr moveTo(float duration, Vec2 to) { return std::make_unique<MoveTo>(duration, to, false); }
ActionPtr moveBy(float duration, Vec2 by) { return std::make_unique<MoveTo>(duration, by, true); }
ActionPtr fadeIn(float duration) { return std::make_unique<FadeTo>(duration, 255); }
ActionPtr fadeOut(float duration) { return std::make_unique<FadeTo>(duration, 0); }
ActionPtr fadeTo(float duration, uint8_t opacity) { return std::make_unique<FadeTo>(duration, opacity); }
ActionPtr scaleTo(float duration, float scale) { return std::make_unique<ScaleTo>(duration, scale, scale); }
ActionPtr scaleTo(float duration, float sx, float sy) { return std::make_unique<ScaleTo>(duration, sx, sy); }
ActionPtr delay(float duration) { return std::make_unique<Delay>(duration); }
ActionPtr callFunc(std::function<void()> fn) { return std::make_unique<CallFunc>(std::move(fn)); }
ActionPtr sequence(std::vector<ActionPtr> steps) { return std::make_unique<Sequence>(std::move(steps)); }
ActionPtr repeatForever(ActionPtr inner) { return std::make_unique<RepeatForever>(std::move(inner)); }
ActionPtr easeBackOut(ActionPtr inner) { return makeEase(std::move(inner), &backOut); }
ActionPtr easeBounceOut(ActionPtr inner) { return makeEase(std::move(inner), &bounceOut); }

// Starts at 0 and ends at 1 but passes 1 on the way: at t = 0.5, u is -0.5 and the result is about
// 1.088.
float backOut(float t) {
    constexpr float overshoot = 1.70158f;
    const float u = t - 1.0f;
    return u * u * ((overshoot + 1.0f) * u + overshoot) + 1.0f;
}

// Four pieces of the same parabola, each shifted so that neighbours meet at 1. The second runs
// from 1 down to 0.75 and back, and the later dips reach only 0.9375 and 0.984375. At t = 1 the
// last piece gives 0.015625 + 0.984375 = 1.
float bounceOut(float t) {
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

}  // namespace actions
}  // namespace eng
