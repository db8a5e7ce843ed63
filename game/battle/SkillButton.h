#pragma once
// What a battle skill button shows: a grey face and the seconds left while it cools down, a short
// flash and sound the moment it is ready, and a ring that empties while the skill is active. The
// battle keeps the rules (counters and cooldowns); this only shows them.

#include "engine/core/Types.h"

namespace eng {
class Label;
class Node;
class ProgressBar;
class Sprite;
enum class FillFrom;
}  // namespace eng

/// The pictures of one skill button, built once on the battle layer; showing allocates nothing.
class SkillButton {
public:
    /// Parts of the ring around an active skill.
    static constexpr int kRingParts = 12;
    /// Length of the "ready" flash in seconds.
    static constexpr float kFlashTime = 0.4f;

    /// Builds the face, the cooldown cover, the countdown and the ring on the layer (which owns them).
    void build(eng::Node& layer, eng::Vec2 at, const char* face, eng::FillFrom coverFrom, eng::Color3B ring);
    /// The cooldown cover.
    eng::ProgressBar* cover() const { return cover_; }
    /// True when a point lies on the button.
    bool contains(eng::Vec2 point) const;
    /// Shows whole seconds until the skill is ready (0: ready); flashes on the change to ready.
    void showCooling(int secondsLeft);
    /// Shows an active skill: the share (0 to 1) of its time left as the lit part of the ring.
    void showActive(float shareLeft);
    /// Advances the flash.
    void update(float dt);

    /// Seconds left shown on the countdown, 0 when it is hidden.
    int shownSeconds() const { return shownSeconds_; }
    /// Lit parts of the ring.
    int litParts() const { return litParts_; }
    /// The face is drawn in its "not ready" grey.
    bool looksNotReady() const;
    /// The "ready" flash runs.
    bool isFlashing() const { return flashTime_ >= 0.0f; }

private:
    void lightRing(int parts, uint8_t opacity);

    eng::Sprite* face_ = nullptr;
    eng::ProgressBar* cover_ = nullptr;
    eng::Label* count_ = nullptr;
    eng::Sprite* ring_[kRingParts] = {};
    int shownSeconds_ = -1;
    int litParts_ = -1;
    bool isActive_ = false;
    float flashTime_ = -1.0f;
};
