#pragma once
// A stand-alone button widget (normal, pressed, disabled pictures) with a touch-ended callback.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/render/Texture.h"

namespace eng {

class Button;
class ScrollView;
struct Touch;

/// Phases reported to a button's touch callback.
enum class TouchPhase { Began, Moved, Ended, Cancelled };

/// Claims touches that begin on it while enabled and visible. Inside a ScrollView a drag hands
/// the touch to the list (the press is cancelled) and a touch outside the list's view is ignored.
class Button : public Node {
public:
    Button(const std::string& normalFile, const std::string& pressedFile = {}, const std::string& disabledFile = {});
    static std::unique_ptr<Button> create(const std::string& normalFile, const std::string& pressedFile = {},
                                          const std::string& disabledFile = {}) {
        return std::make_unique<Button>(normalFile, pressedFile, disabledFile);
    }
    /// Called for every phase of a claimed touch.
    void setTouchCallback(std::function<void(Button*, TouchPhase)> callback) { callback_ = std::move(callback); }
    /// Called when a claimed touch ends on the button (the usual "clicked").
    void setClickCallback(std::function<void(Button*)> callback) { click_ = std::move(callback); }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    /// Grows slightly while pressed.
    void setZoomOnPress(bool zoom) { zoomOnPress_ = zoom; }
    bool isPressed() const { return pressed_; }
    /// Changes the pictures.
    void loadTextures(const std::string& normalFile, const std::string& pressedFile, const std::string& disabledFile);

    void draw(Renderer& renderer, const Affine& world, float opacity) override;
    void onEnter() override;
    /// Drops a press in progress (the director drops claims when the scene stops).
    void onExit() override;
    const char* kindName() const override { return "Button"; }
    void describe(NodeDump& out) const override;

private:
    bool hit(Vec2 world) const;
    bool onBegan(const Touch& touch);
    void onMoved(const Touch& touch);
    void onEnded(const Touch& touch, bool cancelled);
    /// Shows the pressed look (zoomed when asked) or back to rest.
    void setPressed(bool pressed);
    /// Ends the touch in progress without a click.
    void dropTouch();
    TexturePtr normalTex_, pressedTex_, disabledTex_;
    std::string file_;
    std::function<void(Button*, TouchPhase)> callback_;
    std::function<void(Button*)> click_;
    bool enabled_ = true;
    bool pressed_ = false;
    bool zoomOnPress_ = false;
    bool listening_ = false;
    int touchId_ = -1;
    ScrollView* list_ = nullptr;
    bool handedToList_ = false;  // the touch became a drag of list_
    float restScaleX_ = 1.0f;    // scale to return to after a zoomed press
    float restScaleY_ = 1.0f;
};

}  // namespace eng
