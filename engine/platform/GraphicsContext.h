#pragma once
// An SDL window (visible or off-screen) with its renderer, installed into the director and the
// picture cache while it lives.

#include <memory>
#include <string>

#include "engine/platform/Application.h"

namespace eng {

class Renderer;

class GraphicsContext {
public:
    /// Off-screen (SDL "offscreen" driver, OpenGL through EGL; software as a fallback) or a
    /// real resizable window. Answers null with a message on stderr when no video is available.
    static std::unique_ptr<GraphicsContext> create(bool offscreen, const std::string& title, int width, int height);
    ~GraphicsContext();
    GraphicsContext(const GraphicsContext&) = delete;
    GraphicsContext& operator=(const GraphicsContext&) = delete;

    Renderer& renderer() { return *renderer_; }
    /// The SDL_Window (as void* to keep SDL out of headers).
    void* window() const { return window_; }
    /// Name of the SDL render driver in use ("opengl", "software", ...).
    const std::string& driverName() const { return driver_; }
    void setTitle(const std::string& title);
    /// Sets the window's icon from a picture file; false (and no icon) when it cannot be read.
    bool setIcon(const std::string& path);
    void show();
    /// Switches between a window and desktop full screen.
    void toggleFullscreen();
    /// Desktop full screen on or off.
    void setFullscreen(bool on);
    bool isFullscreen() const;

private:
    GraphicsContext() = default;
    void* window_ = nullptr;
    void* sdlRenderer_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    std::string driver_;
};

/// Prepares the process for running without a display: SDL's offscreen video driver, the dummy
/// audio driver, and a private XDG_RUNTIME_DIR when none is set. Call before SDL_Init.
void prepareHeadlessEnvironment();

}  // namespace eng
