#pragma once
// The application: its delegate, the view settings it asks for, and the two backends that run it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Types.h"

namespace eng {

/// What the game implements to be started and told about the life of the app.
class AppDelegate {
public:
    virtual ~AppDelegate() = default;
    /// Before the view is made: the surface the game wants (colour, depth, stencil bits).
    virtual void initGLContextAttrs() {}
    /// The app has launched: set the view up and run the first scene. False aborts.
    virtual bool applicationDidFinishLaunching() = 0;
    /// The app went to the background (window minimised).
    virtual void applicationDidEnterBackground() {}
    /// The app came back.
    virtual void applicationWillEnterForeground() {}
    /// The window lost the keyboard focus (the player went to another window).
    virtual void applicationDidLoseFocus() {}
    /// The user closed the window: the normal exit path (save, then Director::end()).
    virtual void applicationWillTerminate() {}
};

/// Surface attributes asked for before the view exists.
struct SurfaceAttrs {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8, multisamples = 0;
};

/// How the design area is fitted into the window.
enum class ResolutionPolicy { ShowAll };

/// Settings for how to run: which backend and where things live. Filled from the command line.
struct RunOptions {
    bool headless = false;
    std::string script;       ///< automation script (headless)
    /// Headless: drives the running game instead of a script and answers the exit code.
    std::function<int()> driver;
    std::string saveDir;      ///< folder of profile.db ("" = the platform's preference folder)
    std::string contentDir;   ///< content root ("" = "content" next to the executable, else installedContentDir)
    std::string installedContentDir;  ///< content relative to the executable once installed ("" = none)
    bool hasSeed = false;
    uint64_t seed = 0;
    int windowWidth = 1280;
    int windowHeight = 768;
    std::string prefOrg = "Quellmark";  ///< names of the platform preference folder
    std::string prefApp = "Quellmark";
};

/// The view and loop settings the delegate asks for (one per process).
class Application {
public:
    static Application& instance();

    /// True once a view exists.
    bool hasView() const { return viewCreated_; }
    /// Creates the view (window or off-screen surface) with a title.
    void createView(const std::string& title);
    const std::string& viewTitle() const { return title_; }
    /// The window's icon, a content picture ("" = none).
    void setViewIcon(const std::string& contentFile) { icon_ = contentFile; }
    const std::string& viewIcon() const { return icon_; }
    void setSurfaceAttrs(const SurfaceAttrs& attrs) { attrs_ = attrs; }
    const SurfaceAttrs& surfaceAttrs() const { return attrs_; }
    void setDesignResolution(float width, float height, ResolutionPolicy policy);
    Size designResolution() const { return design_; }
    /// Logic step in seconds (the backends run whole steps of it).
    void setAnimationInterval(float seconds) { interval_ = seconds; }
    float animationInterval() const { return interval_; }
    /// Logic steps run per drawn frame: 1 normal speed, 2 double speed (clamped to 1..8). The
    /// steps stay the same fixed length, so the game stays deterministic at any speed.
    void setStepsPerFrame(int steps) { stepsPerFrame_ = steps < 1 ? 1 : (steps > 8 ? 8 : steps); }
    int stepsPerFrame() const { return stepsPerFrame_; }
    /// While on, a held mouse button re-sends its place to the touch it holds before every logic
    /// step, as a finger kept still but pressed would be felt by a screen that acts on every move.
    void setHeldPointerRepeats(bool on) { heldPointerRepeats_ = on; }
    bool heldPointerRepeats() const { return heldPointerRepeats_; }
    /// Full screen as the game wants it; the window backend follows within a frame.
    void setFullscreen(bool on) { fullscreen_ = on; }
    bool fullscreen() const { return fullscreen_; }
    void setContentScaleFactor(float f) { contentScale_ = f; }
    float contentScaleFactor() const { return contentScale_; }
    /// Stops and restarts the frame loop (background and foreground).
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    /// Resets to the launch state (tests).
    void reset();

private:
    bool viewCreated_ = false;
    std::string title_;
    std::string icon_;
    SurfaceAttrs attrs_;
    Size design_{kDesignWidth, kDesignHeight};
    float interval_ = kFrameStep;
    int stepsPerFrame_ = 1;
    bool heldPointerRepeats_ = false;
    bool fullscreen_ = false;
    float contentScale_ = 1.0f;
    bool animating_ = true;
};

/// Runs the app in a desktop window until it ends; answers the process exit code.
int runWindowed(AppDelegate& app, const RunOptions& options);
/// Runs the app in a browser page on its canvas; returns at once, the page's animation frames
/// run the loop from then on. options.script, when given, is played as fast as the page allows.
int runWeb(AppDelegate& app, const RunOptions& options);
/// Runs the app with no window, playing options.script; exit 0 done, 1 an expectation failed,
/// 2 a bad script.
int runHeadless(AppDelegate& app, const RunOptions& options);

}  // namespace eng
