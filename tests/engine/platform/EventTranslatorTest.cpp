// The event translator: SDL events (positions as SDL reports them with a logical size set) to
// engine touches, keys and window life.

#include "engine/platform/EventTranslator.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kind = eng::InputEvent::Kind;
using eng::KeyCode;

// The event starts zeroed and gets just the fields set here. Positions are in design units with y
// counted down from the top, as SDL reports them.
SDL_Event mouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMove(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Finger positions are shares of the width and height from 0 to 1, unlike the mouse's, which are
// in design units.
SDL_Event finger(Uint32 type, SDL_FingerID f, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = f;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// A repeat other than 0 marks a key press generated by holding the key down.
SDL_Event key(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

SDL_Event window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// Sets the whole and the precise amount to the same value, so the result does not depend on which
// one is read. No position is filled in.
SDL_Event wheel(int y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = y;
    e.wheel.preciseY = static_cast<float>(y);
    e.wheel.direction = direction;
    return e;
}

// The id and position are compared for touches and the key for key events, so an expected None
// needs nothing but its kind.
struct Expect {
    Kind kind;
    int id = 0;
    eng::Vec2 at{};
    KeyCode key = KeyCode::Other;
};

struct SequenceCase {
    const char* name;
    std::vector<SDL_Event> events;
    // An event that should be ignored is listed as None, which keeps the two lists in step.
    std::vector<Expect> expect;  // one per event
};

// Mouse touches use id 0 and fingers count from 1, so the two cannot be confused. A press must
// begin inside the design area, x 0 to 1279 and y 0 to 767; otherwise its moves and its release
// are dropped as well. A touch that began inside is followed beyond the area and held at the edge:
// a move to (1500, -80) becomes (1280, 768).
TEST(EventTranslatorTest, Sequences) {
    // The design area is 1280 x 768 and y is flipped, so a click at y 100 arrives at 768 - 100 =
    // 668. A finger at (0.25, 0.75) arrives at (320, 192). Finger 77 gets id 1 and finger 12 gets
    // id 2; when 77 lifts, finger 900 receives the freed id 1. In the full screen case Alt goes up
    // before Enter, and the release of Enter must still mean nothing.
    const SequenceCase cases[] = {
        {"a click maps once and flips y",
         {mouseButton(true, 640, 100), mouseButton(false, 640, 100)},
         {{Kind::TouchBegan, 0, {640, 668}}, {Kind::TouchEnded, 0, {640, 668}}}},
        {"moves reach the game only while the button is held",
         {mouseMove(10, 10), mouseButton(true, 20, 700), mouseMove(30, 710), mouseButton(false, 30, 710),
          mouseMove(40, 40)},
         {{Kind::None}, {Kind::TouchBegan, 0, {20, 68}}, {Kind::TouchMoved, 0, {30, 58}},
          {Kind::TouchEnded, 0, {30, 58}}, {Kind::None}}},
        {"a click in the bars is ignored with its release",
         {mouseButton(true, -40, 300), mouseMove(100, 300), mouseButton(false, 100, 300)},
         {{Kind::None}, {Kind::None}, {Kind::None}}},
        {"above and below the design area is outside",
         {mouseButton(true, 640, -1), mouseButton(false, 640, -1), mouseButton(true, 640, 768),
          mouseButton(false, 640, 768), mouseButton(true, 1280, 10)},
         {{Kind::None}, {Kind::None}, {Kind::None}, {Kind::None}, {Kind::None}}},
        {"a drag out of the area ends on its edge",
         {mouseButton(true, 1200, 10), mouseMove(1500, -80), mouseButton(false, 1500, -80)},
         {{Kind::TouchBegan, 0, {1200, 758}}, {Kind::TouchMoved, 0, {1280, 768}},
          {Kind::TouchEnded, 0, {1280, 768}}}},
        {"right and middle buttons are keys",
         {mouseButton(true, 5, 5, SDL_BUTTON_RIGHT), mouseButton(false, 5, 5, SDL_BUTTON_RIGHT),
          mouseButton(true, 5, 5, SDL_BUTTON_MIDDLE), mouseButton(false, 5, 5, SDL_BUTTON_MIDDLE),
          mouseButton(true, 5, 5, SDL_BUTTON_X1)},
         {{Kind::KeyPressed, 0, {}, KeyCode::PointerSecondary}, {Kind::KeyReleased, 0, {}, KeyCode::PointerSecondary},
          {Kind::KeyPressed, 0, {}, KeyCode::PointerMiddle}, {Kind::KeyReleased, 0, {}, KeyCode::PointerMiddle},
          {Kind::None}}},
        {"fingers get the lowest free id and give it back",
         {finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f), finger(SDL_FINGERDOWN, 12, 0.25f, 0.75f),
          finger(SDL_FINGERUP, 77, 0.5f, 0.5f), finger(SDL_FINGERDOWN, 900, 0.125f, 0.25f),
          finger(SDL_FINGERMOTION, 12, 0.5f, 1.0f), finger(SDL_FINGERUP, 12, 0.5f, 1.0f)},
         {{Kind::TouchBegan, 1, {640, 384}}, {Kind::TouchBegan, 2, {320, 192}}, {Kind::TouchEnded, 1, {640, 384}},
          {Kind::TouchBegan, 1, {160, 576}}, {Kind::TouchMoved, 2, {640, 0}}, {Kind::TouchEnded, 2, {640, 0}}}},
        {"a finger pinned to the edge began in the bars",
         {finger(SDL_FINGERDOWN, 5, 0.0f, 0.5f), finger(SDL_FINGERMOTION, 5, 0.5f, 0.5f),
          finger(SDL_FINGERUP, 5, 0.5f, 0.5f), finger(SDL_FINGERDOWN, 6, 0.5f, 1.0f)},
         {{Kind::None}, {Kind::None}, {Kind::None}, {Kind::None}}},
        {"full screen chords toggle and their releases mean nothing",
         {key(SDL_KEYDOWN, SDLK_F11), key(SDL_KEYUP, SDLK_F11), key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT),
          key(SDL_KEYUP, SDLK_LALT), key(SDL_KEYUP, SDLK_RETURN), key(SDL_KEYDOWN, SDLK_RETURN, KMOD_RALT, 1)},
         {{Kind::ToggleFullscreen}, {Kind::None}, {Kind::ToggleFullscreen}, {Kind::KeyReleased, 0, {}, KeyCode::Other},
          {Kind::None}, {Kind::None}}},
        {"plain keys press and release; repeats are dropped",
         {key(SDL_KEYDOWN, SDLK_RETURN), key(SDL_KEYDOWN, SDLK_RETURN, 0, 1), key(SDL_KEYUP, SDLK_RETURN)},
         {{Kind::KeyPressed, 0, {}, KeyCode::Enter}, {Kind::None}, {Kind::KeyReleased, 0, {}, KeyCode::Enter}}},
        {"window life",
         {window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_RESTORED), window(SDL_WINDOWEVENT_FOCUS_LOST),
          window(SDL_WINDOWEVENT_FOCUS_GAINED), window(SDL_WINDOWEVENT_EXPOSED), window(SDL_WINDOWEVENT_MOVED),
          window(SDL_WINDOWEVENT_SIZE_CHANGED)},
         {{Kind::Background}, {Kind::Foreground}, {Kind::FocusLost}, {Kind::FocusGained}, {Kind::Repaint},
          {Kind::WindowChanged}, {Kind::WindowChanged}}},
    };
    for (const SequenceCase& c : cases) {
        // The translator remembers held buttons and fingers from one event to the next, so each
        // case starts with a fresh one.
        eng::EventTranslator t;
        // Stops here on a mismatch, because the loop uses one index for both lists.
        ASSERT_EQ(c.events.size(), c.expect.size()) << c.name;
        for (size_t i = 0; i < c.events.size(); ++i) {
            const eng::InputEvent got = t.translate(c.events[i]);
            const Expect& want = c.expect[i];
            const std::string where = std::string(c.name) + ", event " + std::to_string(i);
            EXPECT_EQ(got.kind, want.kind) << where;
            // With the wrong kind the remaining fields say nothing useful, so the comparison moves
            // on to the next event.
            if (got.kind != want.kind) continue;
            if (want.kind == Kind::TouchBegan || want.kind == Kind::TouchMoved || want.kind == Kind::TouchEnded) {
                EXPECT_EQ(got.id, want.id) << where;
                EXPECT_FLOAT_EQ(got.location.x, want.at.x) << where;
                EXPECT_FLOAT_EQ(got.location.y, want.at.y) << where;
            }
            if (want.kind == Kind::KeyPressed || want.kind == Kind::KeyReleased) {
                EXPECT_EQ(got.key, want.key) << where;
            }
        }
    }
}

TEST(EventTranslatorTest, KeyMap) {
    // Several SDL keys may share one engine key: Escape and the Android back key are both Back,
    // and the keypad's digits and Enter match the main ones. Keys without a counterpart, among
    // them the modifiers, come out as Other.
    const struct {
        SDL_Keycode sym;
        KeyCode key;
    } cases[] = {
        {SDLK_ESCAPE, KeyCode::Back}, {SDLK_AC_BACK, KeyCode::Back},  {SDLK_RETURN, KeyCode::Enter},
        {SDLK_KP_ENTER, KeyCode::Enter}, {SDLK_SPACE, KeyCode::Space}, {SDLK_TAB, KeyCode::Tab},
        {SDLK_a, KeyCode::A},         {SDLK_e, KeyCode::E},           {SDLK_f, KeyCode::F},
        {SDLK_p, KeyCode::P},         {SDLK_z, KeyCode::Z},           {SDLK_0, KeyCode::Num0},
        {SDLK_1, KeyCode::Num1},      {SDLK_2, KeyCode::Num2},        {SDLK_KP_1, KeyCode::Num1},
        {SDLK_KP_2, KeyCode::Num2},   {SDLK_LEFT, KeyCode::Left},     {SDLK_DOWN, KeyCode::Down},
        {SDLK_LALT, KeyCode::Other},  {SDLK_RALT, KeyCode::Other},    {SDLK_LCTRL, KeyCode::Other},
        {SDLK_BACKSPACE, KeyCode::Other}, {SDLK_F1, KeyCode::Other},  {SDLK_AC_HOME, KeyCode::Other},
    };
    for (const auto& c : cases) EXPECT_EQ(eng::keyCodeForSdl(c.sym), c.key) << SDL_GetKeyName(c.sym);
}

TEST(EventTranslatorTest, WheelAtThePointer) {
    eng::EventTranslator t;
    // The wheel events built here carry no position, so the translator has to use the last pointer
    // position it saw. The move counts for this even though no button is held. Its y of 668 turns
    // into 768 - 668 = 100.
    t.translate(mouseMove(100, 668));
    eng::InputEvent w = t.translate(wheel(2));
    EXPECT_EQ(w.kind, Kind::Wheel);
    EXPECT_FLOAT_EQ(w.amount, 2.0f);
    EXPECT_FLOAT_EQ(w.location.x, 100.0f);
    EXPECT_FLOAT_EQ(w.location.y, 100.0f);
    // A flipped wheel reports the opposite sign, so one notch comes out as -1.
    EXPECT_FLOAT_EQ(t.translate(wheel(1, SDL_MOUSEWHEEL_FLIPPED)).amount, -1.0f);
    // A wheel event without vertical movement is dropped and not passed on as an amount of 0.
    EXPECT_EQ(t.translate(wheel(0)).kind, Kind::None);
}

TEST(EventTranslatorTest, FingersBeyondTheSlotsWaitForAFreeOne) {
    eng::EventTranslator t;
    // Fills all the slots: finger 100 gets id 1, finger 101 gets id 2, and so on.
    for (int i = 0; i < eng::EventTranslator::kMaxFingers; ++i) {
        EXPECT_EQ(t.translate(finger(SDL_FINGERDOWN, 100 + i, 0.5f, 0.5f)).id, i + 1);
    }
    EXPECT_EQ(t.translate(finger(SDL_FINGERDOWN, 999, 0.5f, 0.5f)).kind, Kind::None);
    // The finger was refused when it went down, so its release must not end a touch the engine
    // never saw begin.
    EXPECT_EQ(t.translate(finger(SDL_FINGERUP, 999, 0.5f, 0.5f)).kind, Kind::None);
    // Finger 104 was the fifth to go down and holds id 5. Lifting it reports that id and frees the
    // slot.
    EXPECT_EQ(t.translate(finger(SDL_FINGERUP, 104, 0.5f, 0.5f)).id, 5);
    // The finger refused earlier is accepted on a new press and takes the one free slot, id 5.
    EXPECT_EQ(t.translate(finger(SDL_FINGERDOWN, 999, 0.5f, 0.5f)).id, 5);
    // A second down of a finger already down is not a new touch.
    EXPECT_EQ(t.translate(finger(SDL_FINGERDOWN, 999, 0.5f, 0.5f)).kind, Kind::None);
}

}  // namespace
