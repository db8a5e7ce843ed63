#include "game/autoplay/AutoPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Director.h"
#include "game/autoplay/Sight.h"

namespace {

using sight::isAreaGun;

constexpr int kAimFinger = 0;
constexpr int kOtherFinger = 1;
// Fitts' law for a thumb on a phone, MT = a + b log2(D / W + 1), with a = 0.1 s and b = 0.15 s
// per bit, near the touch-screen figures of MacKenzie's and Bi, Li & Zhai's studies; a zombie is
// about 80 points wide.
constexpr float kFittsA = 0.10f;
constexpr float kFittsB = 0.15f;
constexpr float kTargetWidth = 80.0f;
// A finger on the glass is never quite still: a point or two of tremor makes the screen report
// moves all the time, which is what keeps a held gun firing.
constexpr float kTremor = 1.5f;
// Longer than any gun's interval between shots.
constexpr float kStallSeconds = 1.5f;
// Where the robot stands; nothing left of this is worth aiming at.
constexpr float kRobotX = 290.0f;
// Looks that throw or heal from afar; a thoughtful player deals with them first.
constexpr bool kRangedLook[15] = {false, false, false, false, false, true, false, false,
                                  false, true, false, false, true, true, false};
constexpr int kShelledLook = 12;
}  // namespace

float AutoDice::uniform() {
    // splitmix64: fixed arithmetic, so a seed plays the same on every machine.
    state_ += 0x9E3779B97F4A7C15ull;
    uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

float AutoDice::normal() {
    // Box-Muller from two uniforms.
    const float u1 = std::max(uniform(), 1e-7f);
    const float u2 = uniform();
    return std::sqrt(-2.0f * std::log(u1)) * std::cos(6.2831853f * u2);
}

AutoPlayer::AutoPlayer(const AutoPolicy& policy, uint64_t seed) : policy_(policy), dice_(seed) {
    nextLift_ = policy_.liftEverySeconds;
}

void AutoPlayer::liftAll() {
    if (fingerDown_) eng::Director::instance().touchEnded(kAimFinger, finger_);
    fingerDown_ = false;
}

void AutoPlayer::tapWithSecondFinger(eng::Vec2 at) {
    eng::Director& d = eng::Director::instance();
    d.touchBegan(kOtherFinger, at);
    d.touchEnded(kOtherFinger, at);
}

const SeenZombie* AutoPlayer::chooseTarget(const BattleView& view, float now) {
    const SeenZombie* best = nullptr;
    float bestScore = 0.0f;
    for (const SeenZombie& z : view.zombies()) {
        // Nobody reacts to what they have not had time to see.
        if (now - z.firstSeen < policy_.reactionSeconds) continue;
        if (z.position.x < kRobotX) continue;
        // The shelled kind shrugs off every shot while it walks; players soon see the bullets
        // bounce and wait until it opens up to attack.
        if (z.look == kShelledLook && !z.attacking) continue;
        if (policy_.targetChoice == TargetChoice::FirstSeen && z.figure == target_) return &z;
        float score = -z.position.x;
        if (policy_.targetChoice == TargetChoice::Threat) {
            if (kRangedLook[z.look]) score += 500.0f;
            if (z.big) score += 300.0f;
        }
        if (!best || score > bestScore) {
            best = &z;
            bestScore = score;
        }
    }
    return best;
}

void AutoPlayer::aim(BattleView& view, float now) {
    eng::Director& d = eng::Director::instance();
    // A gun that has stopped firing while a zombie is aimed at (a finger held too long no longer
    // aims) is noticed, and the finger lifted and put down again.
    if (view.shotsSeen() != lastShots_ || !fingerDown_ || !target_) {
        lastShots_ = view.shotsSeen();
        lastShotAt_ = now;
    }
    const bool stalled = fingerDown_ && now - lastShotAt_ > kStallSeconds + policy_.reactionSeconds;
    // A finger that has been lifted for a moment goes down again where it was.
    if (fingerDown_ && (stalled || (policy_.liftEverySeconds > 0.0f && now >= nextLift_))) {
        lastShotAt_ = now;
        d.touchEnded(kAimFinger, finger_);
        fingerDown_ = false;
        liftedUntil_ = now + 0.12f + 0.08f * dice_.uniform();
        if (policy_.liftEverySeconds > 0.0f) nextLift_ = now + policy_.liftEverySeconds * (0.5f + dice_.uniform());
    }
    if (now < liftedUntil_) return;

    if (now >= nextDecision_) {
        const SeenZombie* t = chooseTarget(view, now);
        nextDecision_ = now + policy_.reactionSeconds + policy_.reactionSpread * (2.0f * dice_.uniform() - 1.0f);
        const float sigma = policy_.aimErrorPoints / 1.4142f;
        if (!t) {
            target_ = nullptr;
        } else if (t->figure == target_) {
            // Every look is a fresh try at the aim: a person who sees the shots go wide puts the
            // finger somewhere else, and lands about as well as the first time.
            aimOffset_ = {sigma * dice_.normal(), sigma * dice_.normal()};
        } else {
            target_ = t->figure;
            targetSince_ = now;
            const eng::Vec2 at = BattleView::bodyCentre(*t);
            moveFrom_ = fingerDown_ ? finger_ : eng::Vec2{kRobotX + 200.0f, 300.0f};
            moveTo_ = at;
            const float dist = std::hypot(at.x - moveFrom_.x, at.y - moveFrom_.y);
            moveStart_ = now;
            moveTime_ = kFittsA + kFittsB * std::log2(dist / kTargetWidth + 1.0f);
            aimOffset_ = {sigma * dice_.normal(), sigma * dice_.normal()};
        }
    }
    if (!target_) return;
    const SeenZombie* t = nullptr;
    for (const SeenZombie& z : view.zombies())
        if (z.figure == target_) t = &z;
    if (!t) {
        target_ = nullptr;
        nextDecision_ = std::min(nextDecision_, now + policy_.reactionSeconds);
        return;
    }
    // The eye follows the target with the reaction delay; a practised player leads it.
    const eng::Vec2 centre = BattleView::bodyCentre(*t);
    const float lag = policy_.reactionSeconds * (1.0f - policy_.leadShare);
    eng::Vec2 want{centre.x - t->velocity.x * lag + aimOffset_.x, centre.y - t->velocity.y * lag + aimOffset_.y};
    const float s = moveTime_ > 0.0f ? std::clamp((now - moveStart_) / moveTime_, 0.0f, 1.0f) : 1.0f;
    if (s < 1.0f) want = {moveFrom_.x + (want.x - moveFrom_.x) * s, moveFrom_.y + (want.y - moveFrom_.y) * s};
    want.x += kTremor * (2.0f * dice_.uniform() - 1.0f);
    want.y += kTremor * (2.0f * dice_.uniform() - 1.0f);
    want.x = std::clamp(want.x, 1.0f, 1279.0f);
    want.y = std::clamp(want.y, 1.0f, 767.0f);
    finger_ = want;
    if (!fingerDown_) {
        d.touchBegan(kAimFinger, finger_);
        fingerDown_ = true;
    } else {
        d.touchMoved(kAimFinger, finger_);
    }
}

void AutoPlayer::useSkills(BattleView& view, float now) {
    // The shield: when health looks low and something is at the robot.
    const bool low = policy_.shieldBelowHealth > 0.0f && view.health() < policy_.shieldBelowHealth * 100.0f;
    if (!low) {
        lowHealthSince_ = -1.0f;
    } else if (lowHealthSince_ < 0.0f) {
        lowHealthSince_ = now;
    }
    if (low && now - lowHealthSince_ >= policy_.reactionSeconds && now - skillUsedAt_[0] > 2.0f &&
        view.skillReady(0)) {
        tapWithSecondFinger(view.skillButton(0));
        skillUsedAt_[0] = now;
    }
    // The bullet rain: when a crowd has built up.
    const bool crowd = policy_.rainForCrowd > 0 && static_cast<int>(view.zombies().size()) >= policy_.rainForCrowd;
    if (!crowd) {
        crowdSince_ = -1.0f;
    } else if (crowdSince_ < 0.0f) {
        crowdSince_ = now;
    }
    if (crowd && now - crowdSince_ >= policy_.reactionSeconds && now - skillUsedAt_[1] > 2.0f && view.skillReady(1)) {
        tapWithSecondFinger(view.skillButton(1));
        skillUsedAt_[1] = now;
    }
}

void AutoPlayer::switchGun(BattleView& view, float now) {
    if (!policy_.switchesGuns || !view.hasSecondGun() || now - gunSwitchedAt_ < 2.0f) return;
    const int inHand = view.gunInHand();
    const int other = 1 - inHand;
    const int crowd = static_cast<int>(view.zombies().size());
    bool bigOne = false;
    for (const SeenZombie& z : view.zombies()) bigOne = bigOne || z.big;
    const bool wantArea = crowd >= 4 && !bigOne;
    const bool otherIsArea = isAreaGun(view.gunShown(other));
    const bool handIsArea = isAreaGun(view.gunShown(inHand));
    // Only a second gun chosen for crowds (an area gun) is switched to; the equipment screen puts
    // one there only when it is strong enough to be worth it.
    if ((wantArea && otherIsArea && !handIsArea) || (!wantArea && handIsArea && !otherIsArea)) {
        tapWithSecondFinger(view.gunIcon(other));
        gunSwitchedAt_ = now;
    }
}

void AutoPlayer::play(BattleView& view, float now) {
    view.look(now);
    if (!policy_.touches) return;
    if (view.victoryShown() || view.defeatShown()) {
        liftAll();
        return;
    }
    aim(view, now);
    useSkills(view, now);
    switchGun(view, now);
}
