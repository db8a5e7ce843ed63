#pragma once
// Scenes and layers: a screen is a layer placed alone in a scene.

#include "engine/core/Node.h"

namespace eng {

/// Root of a running screen; covers the design area, anchored at its bottom-left corner.
class Scene : public Node {
public:
    Scene();
    const char* kindName() const override { return "Scene"; }
};

/// A full-screen container, anchored at its bottom-left corner.
class Layer : public Node {
public:
    Layer();
    /// Engine-side initialisation; screens call it first from their own init().
    virtual bool init() { return true; }
    const char* kindName() const override { return "Layer"; }
};

/// A layer filled with one colour (used for dimming panels).
class ColorLayer : public Layer {
public:
    explicit ColorLayer(Color4B colour, Size size = {kDesignWidth, kDesignHeight});
    void draw(Renderer& renderer, const Affine& world, float opacity) override;
    const char* kindName() const override { return "ColorLayer"; }
};

}  // namespace eng
