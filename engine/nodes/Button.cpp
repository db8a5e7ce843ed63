/*
 * Turns touches into a pressed look, phase callbacks and a click, one touch at a time. onBegan()
 * claims a touch by storing its id, and the later handlers ignore other ids. Inside a ScrollView
 * the events are also forwarded to the list; once the list reports a drag, the press ends as
 * Cancelled and the button only goes on feeding the list. dropTouch() resets this state both at a
 * normal end and when the node leaves the scene.
 */
#include "engine/nodes/Button.h"

#include <algorithm>

#include "engine/core/Events.h"
#include "engine/nodes/ScrollView.h"
#include "engine/render/Renderer.h"

namespace eng {

namespace {
constexpr float kPressZoom = 1.1f;
}

Button::Button(const std::string& normalFile, const std::string& pressedFile, const std::string& disabledFile) {
    loadTextures(normalFile, pressedFile, disabledFile);
}

void Button::loadTextures(const std::string& normalFile, const std::string& pressedFile,
                          const std::string& disabledFile) {
    auto& cache = TextureCache::instance();
    file_ = normalFile;
    normalTex_ = cache.get(normalFile);
    // An absent or repeated name shares the normal picture without another cache lookup.
    pressedTex_ = pressedFile.empty() || pressedFile == normalFile ? normalTex_ : cache.get(pressedFile);
    disabledTex_ = disabledFile.empty() || disabledFile == normalFile ? normalTex_ : cache.get(disabledFile);
    // The touch area follows the normal picture, even while a state picture of another size is
    // shown.
    setContentSize(normalTex_ ? Size{static_cast<float>(normalTex_->width()), static_cast<float>(normalTex_->height())}
                              : Size{});
}

bool Button::hit(Vec2 world) const {
    const Size s = getContentSize();
    const Vec2 p = convertToNodeSpace(world);
    return p.x >= 0.0f && p.y >= 0.0f && p.x <= s.width && p.y <= s.height;
}

void Button::setPressed(bool pressed) {
    // Without this test a repeated press would record the zoomed scale as the resting one, and the
    // button would grow from 1.1 to 1.21 and never return to 1.
    if (pressed == pressed_) return;
    pressed_ = pressed;
    if (!zoomOnPress_) return;
    if (pressed_) {
        restScaleX_ = getScaleX();
        restScaleY_ = getScaleY();
        setScale(restScaleX_ * kPressZoom, restScaleY_ * kPressZoom);
    } else {
        setScale(restScaleX_, restScaleY_);
    }
}

void Button::onEnter() {
    Node::onEnter();
    // The flag is never reset, so entering a scene again does not add a second listener.
    if (listening_) return;
    listening_ = true;
    addTouchListener(makeSwallowingListener([this](const Touch& t) { return onBegan(t); },
                                            [this](const Touch& t) { onMoved(t); },
                                            [this](const Touch& t, bool cancelled) { onEnded(t, cancelled); }));
}

void Button::onExit() {
    // Puts the resting scale back without any callback.
    dropTouch();
    Node::onExit();
}

void Button::dropTouch() {
    setPressed(false);
    touchId_ = -1;
    list_ = nullptr;
    handedToList_ = false;
}

bool Button::onBegan(const Touch& touch) {
    // An id of -1 means no touch is held; a second finger is refused until the first is done.
    if (touchId_ != -1 || !enabled_ || !isRunning() || !isVisibleInTree() || !hit(touch.location)) return false;
    ScrollView* list = ScrollView::enclosing(this);
    // A row scrolled out of the list's view is clipped away, not gone: it must not react.
    if (list && !list->viewWorldRect().containsPoint(touch.location)) return false;
    touchId_ = touch.id;
    list_ = list;
    handedToList_ = false;
    setPressed(true);
    if (list_) list_->beginTouch(touch.id, touch.location);
    if (callback_) callback_(this, TouchPhase::Began);
    return true;
}

void Button::onMoved(const Touch& touch) {
    if (touch.id != touchId_) return;
    if (list_) {
        // Called even after the handover, because the list needs every further move to keep
        // scrolling.
        const bool drag = list_->moveTouch(touch.id, touch.location);
        if (handedToList_) return;
        if (drag) {
            // The finger scrolls the list now; the press is over without a click.
            handedToList_ = true;
            setPressed(false);
            if (callback_) callback_(this, TouchPhase::Cancelled);
            return;
        }
    }
    // Sliding off the button only releases the look and sliding back restores it; the click is
    // decided when the finger lifts.
    setPressed(hit(touch.location));
    if (callback_) callback_(this, TouchPhase::Moved);
}

void Button::onEnded(const Touch& touch, bool cancelled) {
    if (touch.id != touchId_) return;
    // Copied first, because dropTouch() clears both members.
    ScrollView* list = list_;
    const bool handed = handedToList_;
    dropTouch();
    if (list) list->endTouch(touch.id, touch.location);
    if (handed) return;
    // The zoom is already undone here, so the finger is tested against the resting size.
    const bool click = !cancelled && enabled_ && hit(touch.location);
    // The callbacks may remove the button or change the scene: nothing of ours is touched after them.
    auto phase = callback_;
    // Local copies keep the functions alive if a callback destroys the button that owns them.
    auto clicked = click_;
    if (phase) phase(this, click ? TouchPhase::Ended : TouchPhase::Cancelled);
    if (click && clicked) clicked(this);
}

void Button::draw(Renderer& renderer, const Affine& world, float opacity) {
    // A state picture that could not be read falls back to the normal one.
    const Texture* tex = normalTex_.get();
    if (!enabled_ && disabledTex_) {
        tex = disabledTex_.get();
    } else if (enabled_ && pressed_ && pressedTex_) {
        tex = pressedTex_.get();
    }
    if (!tex) return;
    const Color3B c = getColor();
    // The picture is drawn at its own size. Opacity is rounded to the nearest step: 0.5 gives
    // alpha 128.
    renderer.drawTexture(tex, {0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())}, world,
                         {c.r, c.g, c.b, static_cast<uint8_t>(std::clamp(opacity, 0.0f, 1.0f) * 255.0f + 0.5f)});
}

void Button::describe(NodeDump& out) const {
    out.file = file_;
    if (!enabled_) {
        out.extra = "disabled";
    } else if (pressed_) {
        out.extra = "pressed";
    }
}

}  // namespace eng
