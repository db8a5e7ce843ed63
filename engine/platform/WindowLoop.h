#pragma once
// Engine-internal: the desktop window's loop (events through the translator, time through the
// clock), apart from the making of the window, so that tests run it on an off-screen window with
// events pushed into SDL's queue.

#include "engine/platform/EventTranslator.h"
#include "engine/platform/FrameClock.h"

namespace eng {

class AppDelegate;
class GraphicsContext;

/// One window's loop; the window and the services must exist for as long as it runs.
class WindowLoop {
public:
    WindowLoop(AppDelegate& app, GraphicsContext& ctx);
    /// Handles events, runs logic steps on real time and draws, until the director ends.
    void run();

private:
    void handle(const InputEvent& e);
    void setFullscreen(bool on);
    void rememberPlace();

    AppDelegate& app_;
    GraphicsContext& ctx_;
    EventTranslator translator_;
    FrameClock clock_;
    bool needsPaint_ = true;
};

}  // namespace eng
