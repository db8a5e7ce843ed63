#pragma once
// Scenes and layers: a screen is a layer placed alone in a scene.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Events.h"
#include "engine/core/Node.h"

namespace eng {

/// Root of a running screen; covers the design area, anchored at its bottom-left corner.
class Scene : public Node {
public:
    Scene();
    const char* kindName() const override { return "Scene"; }
};

/// A full-screen container, anchored at its bottom-left corner. A screen is a layer whose input
/// handlers below are bound by listenForInput().
class Layer : public Node {
public:
    Layer();
    /// Engine-side initialisation; screens call it first from their own init().
    virtual bool init() { return true; }
    const char* kindName() const override { return "Layer"; }

    /// A new touch; answering true claims it.
    virtual bool onTouchBegan(const Touch& touch);
    /// A claimed touch moved.
    virtual void onTouchMoved(const Touch& touch);
    /// A claimed touch ended.
    virtual void onTouchEnded(const Touch& touch);
    /// A claimed touch was taken away (the window lost it); by default it ends.
    virtual void onTouchCancelled(const Touch& touch);
    /// A key was released.
    virtual void onKeyReleased(KeyCode key);
    /// A key was pressed (repeats of a held key are not sent).
    virtual void onKeyPressed(KeyCode key);
    /// The player went away from the game (window focus lost or minimised).
    virtual void onFocusLost();
    /// Registers, with this layer's scene-graph priority, a one-touch-at-a-time touch listener
    /// that swallows what it claims and a key listener, both bound to the handlers above.
    void listenForInput();
    /// The screen pattern: after `delay` seconds (one-shot timer `name`) runs build, then
    /// schedules update() every `updateInterval` seconds (0: every frame; negative: never) and
    /// binds the input handlers with listenForInput().
    void buildAfter(float delay, std::string name, float updateInterval, std::function<void()> build);
};

/// A new scene holding one new layer of type T, initialised; the scene stays empty when the
/// layer's init() fails.
template <class T>
std::unique_ptr<Scene> createSceneWith() {
    auto scene = std::make_unique<Scene>();
    auto layer = std::make_unique<T>();
    if (layer->init()) scene->addChild(std::move(layer));
    return scene;
}

/// A layer filled with one colour (used for dimming panels).
class ColorLayer : public Layer {
public:
    explicit ColorLayer(Color4B colour, Size size = {kDesignWidth, kDesignHeight});
    void draw(Renderer& renderer, const Affine& world, float opacity) override;
    const char* kindName() const override { return "ColorLayer"; }
};

}  // namespace eng
