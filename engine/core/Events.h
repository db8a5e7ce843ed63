#pragma once
// Input as the engine gives it to listeners: touches in design points and key releases.

#include <functional>
#include <memory>

#include "engine/core/Types.h"

namespace eng {

/// One finger (or the mouse, id 0) in design points.
struct Touch {
    int id = 0;
    Vec2 location;       ///< where it is now
    Vec2 startLocation;  ///< where it began
    Vec2 previousLocation;
    /// The current location (same as `location`, named as callers expect).
    Vec2 getLocation() const { return location; }
    int getId() const { return id; }
};

/// A one-touch-at-a-time listener: each new touch is offered to listeners top-most first;
/// onBegan answering true claims that touch, and a swallowing listener then hides it from the
/// listeners below. Only the claimer receives the touch's moves and end.
struct TouchListener {
    std::function<bool(const Touch&)> onBegan;
    std::function<void(const Touch&)> onMoved;
    std::function<void(const Touch&)> onEnded;
    std::function<void(const Touch&)> onCancelled;
    /// The mouse wheel over a point (design points), `notches` > 0 towards the top; answering
    /// true takes it. Offered top-most first like a new touch.
    std::function<bool(Vec2 at, float notches)> onWheel;
    bool swallow = true;
    bool enabled = true;
};

/// A swallowing listener whose end and cancel reach one handler (its flag true for a cancel), as
/// the widgets want them.
inline std::shared_ptr<TouchListener> makeSwallowingListener(std::function<bool(const Touch&)> began,
                                                             std::function<void(const Touch&)> moved,
                                                             std::function<void(const Touch&, bool)> ended) {
    auto l = std::make_shared<TouchListener>();
    l->swallow = true;
    l->onBegan = std::move(began);
    l->onMoved = std::move(moved);
    l->onEnded = [ended](const Touch& t) { ended(t, false); };
    l->onCancelled = [ended](const Touch& t) { ended(t, true); };
    return l;
}

/// Keys the game can see. Back is the back key alone (Escape, the Android back key); the pointer's
/// second and middle buttons arrive as keys too, so a screen maps them like any other key.
enum class KeyCode {
    Back, Enter, Space, Other, Tab, Left, Right, Up, Down,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    PointerSecondary, PointerMiddle
};

/// Key listener; the game mostly looks at releases.
struct KeyListener {
    std::function<void(KeyCode)> onPressed;
    std::function<void(KeyCode)> onReleased;
    /// The player went away from the game (the window lost focus or was minimised).
    std::function<void()> onFocusLost;
    bool enabled = true;
};

}  // namespace eng
