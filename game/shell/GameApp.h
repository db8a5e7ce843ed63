#pragma once
// The application delegate: launch, background, foreground and the closing of the window.

#include <optional>
#include <string>
#include <utility>

#include "engine/platform/Application.h"

class GameApp : public eng::AppDelegate {
public:
    /// The render surface: 8 bits per channel, 24-bit depth, 8-bit stencil, no multisampling.
    void initGLContextAttrs() override;
    /// Sets the view up (title, 1280 x 768 show-all, 0.025 s, scale 1) and runs the loading scene.
    bool applicationDidFinishLaunching() override;
    /// Stops the frame loop and pauses the sound; tells the screen the player went away.
    void applicationDidEnterBackground() override;
    /// Starts the frame loop and the sound again.
    void applicationWillEnterForeground() override;
    /// Tells the running screen the player went away, when the settings ask for it.
    void applicationDidLoseFocus() override;
    /// The window was closed: saves the profile (once it has been loaded), then ends.
    void applicationWillTerminate() override;

    /// Developer start: after the first loading, open this world and level instead of the hub.
    static void setDevBattle(int world, int level);
    /// The developer battle, once; empty afterwards and when none was asked for.
    static std::optional<std::pair<int, int>> takeDevBattle();

private:
    static std::optional<std::pair<int, int>> devBattle_;
};
