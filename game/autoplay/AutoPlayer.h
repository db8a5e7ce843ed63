#pragma once
// A player in a battle: looks at the screen, reacts after a human delay, and plays with touches
// fed through the director's dispatch, as a finger on the glass would.

#include <cstdint>

#include "engine/core/Types.h"
#include "game/autoplay/AutoPolicy.h"
#include "game/autoplay/BattleView.h"

/// The player's own dice (not the game's): a small counter-based generator, the same everywhere.
class AutoDice {
public:
    explicit AutoDice(uint64_t seed) : state_(seed) {}
    /// Uniform in [0, 1).
    float uniform();
    /// Normally distributed with mean 0 and standard deviation 1.
    float normal();

private:
    uint64_t state_;
};

/// Plays one battle as a policy says.
class AutoPlayer {
public:
    AutoPlayer(const AutoPolicy& policy, uint64_t seed);

    /// Once per frame before the frame runs: looks, decides and touches. `now` is battle time.
    void play(BattleView& view, float now);
    /// Lifts every finger (the battle is over).
    void liftAll();

private:
    void aim(BattleView& view, float now);
    void useSkills(BattleView& view, float now);
    void switchGun(BattleView& view, float now);
    void tapWithSecondFinger(eng::Vec2 at);
    const SeenZombie* chooseTarget(const BattleView& view, float now);

    const AutoPolicy& policy_;
    AutoDice dice_;
    bool fingerDown_ = false;
    eng::Vec2 finger_;          ///< where the aiming finger is
    eng::Vec2 moveFrom_;        ///< where the current finger movement began
    eng::Vec2 moveTo_;          ///< where it is going
    float moveStart_ = 0.0f;
    float moveTime_ = 0.0f;
    eng::Vec2 aimOffset_;       ///< this aim's error
    const void* target_ = nullptr;
    float targetSince_ = 0.0f;
    float nextDecision_ = 0.0f;
    float nextLift_ = 0.0f;
    float liftedUntil_ = 0.0f;
    float skillUsedAt_[2] = {-100.0f, -100.0f};
    float gunSwitchedAt_ = -100.0f;
    float lowHealthSince_ = -1.0f;
    int lastShots_ = 0;
    float lastShotAt_ = 0.0f;
    float crowdSince_ = -1.0f;
};
