#pragma once
// Platform events (SDL's) to engine input: touches in design points, keys, window life.

#include <cstdint>

#include "engine/core/Events.h"
#include "engine/core/Types.h"

union SDL_Event;

namespace eng {

class AppDelegate;
class Director;

/// What one platform event means to the engine.
struct InputEvent {
    enum class Kind {
        None,  ///< nothing for the engine (ignored, or outside the design area)
        TouchBegan, TouchMoved, TouchEnded,
        KeyPressed, KeyReleased,
        Wheel,             ///< the mouse wheel over `location`; `amount` > 0 scrolls towards the top
        Quit,              ///< the user closed the window
        Background,        ///< minimised / the app went to the background
        Foreground,        ///< restored / back in front
        FocusLost, FocusGained,
        Repaint,           ///< exposed or resized: the picture must be drawn again
        WindowChanged,     ///< moved or resized (worth remembering)
        ToggleFullscreen,  ///< F11 or Alt+Enter; no other meaning
    };
    Kind kind = Kind::None;
    int id = 0;           ///< touches: 0 the mouse, 1 and up the fingers
    Vec2 location;        ///< touches and the wheel, in design points (y up)
    KeyCode key = KeyCode::Other;
    float amount = 0.0f;  ///< wheel notches
};

/// The engine key for an SDL key code (SDL_Keycode's value): Escape and the Android back key are
/// Back, every unmapped key Other.
KeyCode keyCodeForSdl(int32_t sdlKey);

/// Translates SDL events one at a time. Pointer positions are taken as SDL gives them once the
/// renderer has a logical size: the mouse in logical (design, y down) units, fingers normalised to
/// the logical viewport and pinned to its edges. Each event is mapped here exactly once; a touch that
/// begins outside the design area (in the letterbox bars) is ignored with all its moves and its end.
/// Holds no SDL state of its own, so the browser backend can share it.
class EventTranslator {
public:
    /// The meaning of one event (kind None for anything the engine does not use).
    InputEvent translate(const SDL_Event& e);
    /// Forgets held buttons and fingers (a new window, a test).
    void reset();
    /// True while the left button holds touch 0 (it began inside the design area).
    bool mouseHeld() const { return mouseHeld_; }
    /// The last place the mouse was seen, in design points.
    Vec2 pointer() const { return pointer_; }

    /// Fingers tracked at once; further fingers are ignored until one lifts.
    static constexpr int kMaxFingers = 10;

private:
    /// The small id of a finger already down, or 0.
    int fingerId(int64_t finger) const;
    /// Gives a new finger the lowest free id from 1 up; 0 when every slot is taken.
    int claimFinger(int64_t finger);
    void releaseFinger(int64_t finger);

    struct FingerSlot {
        int64_t finger = 0;
        bool used = false;
    };
    FingerSlot fingers_[kMaxFingers];
    bool mouseHeld_ = false;
    bool fullscreenKeyDown_ = false;
    Vec2 pointer_;
};

/// Feeds a touch, key or wheel event to the director; answers false (and does nothing) for every
/// other kind, which the backend handles.
bool deliverInput(const InputEvent& e, Director& director);

/// Hands going to the background, losing focus and coming back to the delegate (coming back only
/// when the loop is stopped); answers false for every other kind. After a foreground the backend
/// should draw again.
bool deliverLifecycle(const InputEvent& e, AppDelegate& app);

/// Starts SDL's video, events and timer for a player's window or page, with the mouse and fingers
/// kept apart (the translator gives each its own touches); says why on stderr and answers false
/// when SDL cannot start.
bool startSdlForPlay();

}  // namespace eng
