/*
 * Sets up the full-screen containers and a filled rectangle. Scene and Layer take the design size
 * with their anchor at the lower-left corner, so their position places that corner. Layer turns
 * listener callbacks into virtual calls that subclasses override, and buildAfter holds back
 * content, updates and input until a delay has passed.
 */
#include "engine/core/Scene.h"

#include "engine/render/Renderer.h"

namespace eng {

Scene::Scene() {
    setAnchorPoint({0, 0});
    setContentSize({kDesignWidth, kDesignHeight});
}

Layer::Layer() {
    setAnchorPoint({0, 0});
    setContentSize({kDesignWidth, kDesignHeight});
}

// Refusing by default leaves the touch to listeners below, and this layer then gets no moves or
// end for it.
bool Layer::onTouchBegan(const Touch&) { return false; }

void Layer::onTouchMoved(const Touch&) {}

void Layer::onTouchEnded(const Touch&) {}

// Unless overridden, a cancelled touch is handled like a lifted finger.
void Layer::onTouchCancelled(const Touch& touch) { onTouchEnded(touch); }

void Layer::onKeyReleased(KeyCode) {}

void Layer::onKeyPressed(KeyCode) {}

void Layer::onFocusLost() {}

// Every call registers another pair of listeners, so a second call would deliver input twice.
void Layer::listenForInput() {
    auto touches = std::make_shared<TouchListener>();
    touches->swallow = true;
    touches->onBegan = [this](const Touch& t) { return onTouchBegan(t); };
    touches->onMoved = [this](const Touch& t) { onTouchMoved(t); };
    touches->onEnded = [this](const Touch& t) { onTouchEnded(t); };
    touches->onCancelled = [this](const Touch& t) { onTouchCancelled(t); };
    addTouchListener(std::move(touches));
    auto keys = std::make_shared<KeyListener>();
    keys->onReleased = [this](KeyCode key) { onKeyReleased(key); };
    keys->onPressed = [this](KeyCode key) { onKeyPressed(key); };
    keys->onFocusLost = [this] { onFocusLost(); };
    addKeyListener(std::move(keys));
}

void Layer::buildAfter(float delay, std::string name, float updateInterval, std::function<void()> build) {
    scheduleOnce(
        [this, updateInterval, build = std::move(build)](float) {
            // Building comes first, so neither updates nor input reach a layer without its
            // content.
            build();
            // Zero updates every frame, 0.5 twice a second, and a negative interval not at all.
            if (updateInterval == 0.0f) {
                scheduleUpdate();
            } else if (updateInterval > 0.0f) {
                schedule([this](float dt) { update(dt); }, updateInterval, "update");
            }
            listenForInput();
        },
        delay, std::move(name));
}

ColorLayer::ColorLayer(Color4B colour, Size size) {
    setContentSize(size);
    setColor({colour.r, colour.g, colour.b});
    // The colour's alpha is kept as node opacity, so draw receives it already combined with the
    // ancestors'.
    setOpacity(colour.a);
}

void ColorLayer::draw(Renderer& renderer, const Affine& world, float opacity) {
    const Size s = getContentSize();
    const Color3B c = getColor();
    // Adding 0.5 rounds to nearest: opacity 0.5 gives 128, not 127.
    const Color4B v{c.r, c.g, c.b, static_cast<uint8_t>(opacity * 255.0f + 0.5f)};
    const Vertex corners[4] = {
        {world.apply({0, 0}), v, {0, 0}},
        {world.apply({s.width, 0}), v, {0, 0}},
        {world.apply({s.width, s.height}), v, {0, 0}},
        {world.apply({0, s.height}), v, {0, 0}},
    };
    renderer.drawQuad(nullptr, corners);
}

}  // namespace eng
