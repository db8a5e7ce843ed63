/*
 * Turns SDL events into engine input in two stages. translate() maps each event to one InputEvent,
 * remembering between calls which fingers are down, whether the left button holds a touch, whether
 * a full-screen key awaits its release, and where the mouse was last. deliverInput() and
 * deliverLifecycle() then hand the result to the director or the delegate, and false from both
 * leaves the event to the caller. Moves and releases are matched against state set by the press,
 * so one translator must see the events in SDL's order.
 */
#include "engine/platform/EventTranslator.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "engine/core/Director.h"
#include "engine/platform/Application.h"

namespace eng {

namespace {

// Takes SDL's y-down units, before flip(). The far edges are excluded: y = 0 passes and flips to
// kDesignHeight, while y = kDesignHeight fails.
bool insideDesign(float x, float y) { return x >= 0.0f && x < kDesignWidth && y >= 0.0f && y < kDesignHeight; }

// Logical units (y down) to design points (y up).
Vec2 flip(float x, float y) { return {x, kDesignHeight - y}; }

// Accepts the far edges too, unlike insideDesign(). A drag that leaves the area is reported at the
// nearest edge, so x = -20 becomes 0.
Vec2 clampToDesign(Vec2 p) { return {std::clamp(p.x, 0.0f, kDesignWidth), std::clamp(p.y, 0.0f, kDesignHeight)}; }

// Alt is read from this one event's modifiers, which suits a press but not a release, since Alt
// may already be up by then.
bool isFullscreenKey(const SDL_Keysym& k) {
    return k.sym == SDLK_F11 || ((k.sym == SDLK_RETURN || k.sym == SDLK_KP_ENTER) && (k.mod & KMOD_ALT));
}

InputEvent make(InputEvent::Kind kind) {
    InputEvent e;
    e.kind = kind;
    return e;
}

InputEvent touch(InputEvent::Kind kind, int id, Vec2 p) {
    InputEvent e = make(kind);
    e.id = id;
    e.location = p;
    return e;
}

InputEvent keyEvent(InputEvent::Kind kind, KeyCode key) {
    InputEvent e = make(kind);
    e.key = key;
    return e;
}

InputEvent windowEvent(const SDL_WindowEvent& w) {
    using K = InputEvent::Kind;
    switch (w.event) {
        case SDL_WINDOWEVENT_EXPOSED:
            return make(K::Repaint);
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MOVED:
            return make(K::WindowChanged);
        case SDL_WINDOWEVENT_MINIMIZED:
            return make(K::Background);
        case SDL_WINDOWEVENT_RESTORED:
            return make(K::Foreground);
        case SDL_WINDOWEVENT_FOCUS_LOST:
            return make(K::FocusLost);
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            return make(K::FocusGained);
        // Closing the last window makes SDL send SDL_QUIT as well, and that event carries the
        // exit, so the close itself maps to nothing.
        case SDL_WINDOWEVENT_CLOSE:
        default:
            return {};
    }
}

}  // namespace

KeyCode keyCodeForSdl(int32_t sdlKey) {
    // SDL's letter codes are consecutive, so the offset carries over as long as KeyCode keeps its
    // letters in order: SDLK_c lies 2 past SDLK_a and gives A + 2.
    if (sdlKey >= SDLK_a && sdlKey <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sdlKey - SDLK_a));
    if (sdlKey >= SDLK_0 && sdlKey <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Num0) + (sdlKey - SDLK_0));
    }
    // SDL numbers the keypad 1 to 9 and puts 0 after 9, so keypad 0 cannot share this arithmetic
    // and has its own case below.
    if (sdlKey >= SDLK_KP_1 && sdlKey <= SDLK_KP_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Num1) + (sdlKey - SDLK_KP_1));
    }
    switch (sdlKey) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Back;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Enter;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_LEFT:
            return KeyCode::Left;
        case SDLK_RIGHT:
            return KeyCode::Right;
        case SDLK_UP:
            return KeyCode::Up;
        case SDLK_DOWN:
            return KeyCode::Down;
        case SDLK_KP_0:
            return KeyCode::Num0;
        default:
            return KeyCode::Other;
    }
}

// An id is the slot index plus one, because 0 means both the mouse's touch and an unknown finger.
// The used flag has to be tested, as a released slot keeps its old finger value.
int EventTranslator::fingerId(int64_t finger) const {
    for (int i = 0; i < kMaxFingers; ++i) {
        if (fingers_[i].used && fingers_[i].finger == finger) return i + 1;
    }
    return 0;
}

// A finger already down gets its present id back, so it cannot fill two slots. Ids are reused:
// with 1 and 2 down, lifting 1 makes the next new finger 1.
int EventTranslator::claimFinger(int64_t finger) {
    if (int id = fingerId(finger)) return id;
    for (int i = 0; i < kMaxFingers; ++i) {
        if (!fingers_[i].used) {
            fingers_[i] = {finger, true};
            return i + 1;
        }
    }
    return 0;
}

void EventTranslator::releaseFinger(int64_t finger) {
    if (int id = fingerId(finger)) fingers_[id - 1].used = false;
}

// Sends no end for touches still held; their later moves and releases are dropped as unknown.
void EventTranslator::reset() {
    for (auto& f : fingers_) f.used = false;
    mouseHeld_ = false;
    fullscreenKeyDown_ = false;
    pointer_ = {};
}

InputEvent EventTranslator::translate(const SDL_Event& e) {
    using K = InputEvent::Kind;
    switch (e.type) {
        case SDL_QUIT:
            return make(K::Quit);
        case SDL_APP_WILLENTERBACKGROUND:
            return make(K::Background);
        case SDL_APP_DIDENTERFOREGROUND:
            return make(K::Foreground);
        case SDL_WINDOWEVENT:
            return windowEvent(e.window);
        case SDL_MOUSEMOTION: {
            // Fingers arrive as finger events; SDL's copies of them as mouse events are dropped.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return {};
            const auto x = static_cast<float>(e.motion.x);
            const auto y = static_cast<float>(e.motion.y);
            // Stored even with no button held, because wheel events take their location from here.
            pointer_ = clampToDesign(flip(x, y));
            if (!mouseHeld_) return {};
            return touch(K::TouchMoved, 0, pointer_);
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return {};
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            const auto x = static_cast<float>(e.button.x);
            const auto y = static_cast<float>(e.button.y);
            // These two buttons act as keys: they carry no position, work in the bars as well, and
            // leave touch 0 alone.
            if (e.button.button == SDL_BUTTON_RIGHT || e.button.button == SDL_BUTTON_MIDDLE) {
                const KeyCode k = e.button.button == SDL_BUTTON_RIGHT ? KeyCode::PointerSecondary : KeyCode::PointerMiddle;
                return keyEvent(down ? K::KeyPressed : K::KeyReleased, k);
            }
            if (e.button.button != SDL_BUTTON_LEFT) return {};
            if (down) {
                // A second press would begin touch 0 twice. A press in the bars leaves mouseHeld_
                // false, which is what silences its moves and release.
                if (mouseHeld_ || !insideDesign(x, y)) return {};
                mouseHeld_ = true;
                pointer_ = flip(x, y);
                return touch(K::TouchBegan, 0, pointer_);
            }
            // Once a touch has begun, its release is reported even from the bars, so the touch is
            // not left open.
            if (!mouseHeld_) return {};
            mouseHeld_ = false;
            pointer_ = clampToDesign(flip(x, y));
            return touch(K::TouchEnded, 0, pointer_);
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return {};
            InputEvent w = make(K::Wheel);
            w.location = pointer_;
            // preciseY can hold fractions of a notch; the whole-notch y stands in when it is zero.
            const float dy = e.wheel.preciseY != 0.0f ? e.wheel.preciseY : static_cast<float>(e.wheel.y);
            // Undoes the sign change of reversed scrolling: -1 marked as flipped becomes 1.
            w.amount = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -dy : dy;
            // A purely sideways scroll ends here, having no vertical amount.
            if (w.amount == 0.0f) return {};
            return w;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const float nx = e.tfinger.x;
            const float ny = e.tfinger.y;
            // Finger places are fractions of the viewport: (0.25, 0.25) lands a quarter of the
            // width across and three quarters of the height up.
            const Vec2 p = flip(nx * kDesignWidth, ny * kDesignHeight);
            if (e.type == SDL_FINGERDOWN) {
                // SDL pins a finger in the bars to the viewport's edge, so an edge is outside.
                if (!(nx > 0.0f && nx < 1.0f && ny > 0.0f && ny < 1.0f)) return {};
                // A repeated down for a held finger must not begin its touch again.
                if (fingerId(e.tfinger.fingerId) != 0) return {};
                const int id = claimFinger(e.tfinger.fingerId);
                // With no slot free the finger stays unknown until it lifts, even if a slot opens
                // meanwhile, since only a down event claims one.
                if (id == 0) return {};
                return touch(K::TouchBegan, id, p);
            }
            const int id = fingerId(e.tfinger.fingerId);
            if (id == 0) return {};
            if (e.type == SDL_FINGERUP) {
                // The id was read beforehand because this frees the slot for the next finger.
                releaseFinger(e.tfinger.fingerId);
                return touch(K::TouchEnded, id, clampToDesign(p));
            }
            return touch(K::TouchMoved, id, clampToDesign(p));
        }
        case SDL_KEYDOWN: {
            if (isFullscreenKey(e.key.keysym)) {
                // Marks the coming key up as one to swallow. Auto-repeats are consumed without
                // toggling, or holding the key would keep switching the mode.
                fullscreenKeyDown_ = true;
                return e.key.repeat ? InputEvent{} : make(K::ToggleFullscreen);
            }
            if (e.key.repeat) return {};
            return keyEvent(K::KeyPressed, keyCodeForSdl(e.key.keysym.sym));
        }
        case SDL_KEYUP: {
            // The release of a full-screen chord means nothing, even when Alt was let go first.
            const SDL_Keycode k = e.key.keysym.sym;
            if (fullscreenKeyDown_ && (k == SDLK_F11 || k == SDLK_RETURN || k == SDLK_KP_ENTER)) {
                fullscreenKeyDown_ = false;
                return {};
            }
            return keyEvent(K::KeyReleased, keyCodeForSdl(k));
        }
        default:
            return {};
    }
}

bool deliverInput(const InputEvent& e, Director& director) {
    using K = InputEvent::Kind;
    switch (e.kind) {
        case K::TouchBegan:
            director.touchBegan(e.id, e.location);
            return true;
        case K::TouchMoved:
            director.touchMoved(e.id, e.location);
            return true;
        case K::TouchEnded:
            director.touchEnded(e.id, e.location);
            return true;
        case K::KeyPressed:
            director.keyPressed(e.key);
            return true;
        case K::KeyReleased:
            director.keyReleased(e.key);
            return true;
        case K::Wheel:
            director.wheelScrolled(e.location, e.amount);
            return true;
        default:
            return false;
    }
}

bool deliverLifecycle(const InputEvent& e, AppDelegate& app) {
    using K = InputEvent::Kind;
    switch (e.kind) {
        case K::Background:
            app.applicationDidEnterBackground();
            return true;
        case K::FocusLost:
            app.applicationDidLoseFocus();
            return true;
        case K::Foreground:
            // Relies on the loop having been stopped on the way to the background. If it still
            // runs, the delegate hears nothing, yet the event counts as handled.
            if (!Application::instance().isAnimating()) app.applicationWillEnterForeground();
            return true;
        default:
            return false;
    }
}

bool startSdlForPlay() {
    // translate() drops mouse copies of fingers but not finger copies of the mouse, so those must
    // be turned off here; otherwise one click could begin both touch 0 and a finger touch.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "error: cannot start SDL: %s\n", SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace eng
