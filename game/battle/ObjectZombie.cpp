// A zombie of the battle's pool.
//
// Every figure a zombie can show (one per type, the heal effect, the boss warning) is made once in
// create() and only shown, hidden and re-posed afterwards, so starting, hitting and advancing a
// zombie never allocates in the middle of a battle. The delayed steps (the early attack events,
// the heal effect's 1.5 s, the warning's 6 s, the layer pulse) are timers advanced here for the
// same reason.

#include "game/battle/ObjectZombie.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>

#include "engine/core/Action.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/skeleton/SkeletonNode.h"
#include "game/data/ControlData.h"
#include "game/shell/ControlAudio.h"

// clang-format off
const int ObjectZombie::arrZombieRectCol[TableIndex::kZombieTypes][4] = {
    {20, 0, 40, 120},  {20, 0, 40, 120},  {20, 0, 40, 120}, {50, 0, 100, 140}, {50, 0, 100, 140},
    {20, 20, 40, 120}, {20, 0, 40, 140},  {50, 0, 100, 140}, {50, 0, 100, 140}, {20, 0, 40, 120},
    {30, 0, 60, 140},  {70, 0, 140, 80},  {40, 60, 80, 80},  {150, 0, 280, 200}, {150, 0, 280, 200},
};

const int ObjectZombie::arrZombiePosBlood[TableIndex::kZombieTypes][2] = {
    {-20, 160}, {0, 160}, {0, 160}, {0, 200}, {0, 200}, {0, 180}, {0, 200}, {0, 200},
    {0, 200},   {0, 160}, {0, 200}, {0, 120}, {0, 20},  {0, 320}, {0, 240},
};
// clang-format on

namespace {

constexpr int kNoZombie = 50;
constexpr int kBossOffset = 20;
constexpr int kFirstSkeletonRow = 5;  // zombie type t uses skeleton row t + 5
constexpr int kHealRow = 21;
constexpr int kWarningRow = 28;

constexpr int kFigureZ = 4;
constexpr int kBarZ = 3;
constexpr int kWarningZ = 25;

constexpr eng::Vec2 kBarParked{1400.0f, 300.0f};
constexpr eng::Vec2 kBarHidden{1450.0f, 380.0f};
constexpr eng::Vec2 kWarningAt{640.0f, 384.0f};

constexpr float kHitPause = 0.1f;
constexpr float kBombLine = 440.0f;
constexpr float kVanishStep = 300.0f;
constexpr float kHealShows = 1.5f;
constexpr float kWarningShows = 6.0f;
constexpr float kEarlyEventBig = 0.6f;     // types 13 and 14
constexpr float kEarlyEventHealer = 2.7f;  // type 9
constexpr float kBossScale = 1.4f;

// Timers of our own fire on the frame that reaches their time; the slack absorbs the rounding of
// a sum of 0.025 s steps, so that 0.6 s is 24 frames and not sometimes 25.
constexpr float kTimerSlack = 1e-4f;

// The layer pulse of a dying giant: six bounce-eased scale steps.
/// A hit tints the figure red this long, so that the player sees which zombie the shot struck.
constexpr float kHitFlash = 0.1f;
constexpr eng::Color3B kHitFlashTint{255, 110, 110};
constexpr int kPulseSteps = 6;
constexpr float kPulseStep = 0.15f;
constexpr float kPulseScales[kPulseSteps] = {1.04f, 1.0f, 1.04f, 1.0f, 1.04f, 1.0f};

const char* animationName(int type, int column) { return ControlData::arrZombieAnimation[type * 5 + column]; }

eng::SkeletonNode* addHiddenFigure(eng::Node* layer, int row, int z) {
    eng::SkeletonNode* figure = layer->add(eng::SkeletonNode::create(ControlData::cachedSkeletonRow(row)), z);
    figure->setVisible(false);
    return figure;
}

// Blood percentage for the bar, 0 to 100, without overflowing on healed-up giants.
float barPercent(int blood, int bloodMax) {
    if (bloodMax <= 0) return 0.0f;
    const int64_t p = static_cast<int64_t>(blood) * 100 / bloodMax;
    return static_cast<float>(std::clamp<int64_t>(p, 0, 100));
}

}  // namespace

ObjectZombie::ObjectZombie() = default;

ObjectZombie::~ObjectZombie() = default;

void ObjectZombie::removeFromLayer() {
    // Not done by the destructor: a node destroyed at the end of a frame must not queue more
    // nodes for destruction.
    for (eng::SkeletonNode*& figure : figures_) {
        if (figure) figure->removeFromParent();
        figure = nullptr;
    }
    for (eng::Node* n : {static_cast<eng::Node*>(healEffect_), static_cast<eng::Node*>(warning_),
                         static_cast<eng::Node*>(bloodBar_)}) {
        if (n) n->removeFromParent();
    }
    healEffect_ = nullptr;
    warning_ = nullptr;
    bloodBar_ = nullptr;
    skeleton_ = nullptr;
    layer_ = nullptr;
    removeFromParent();
}

ObjectZombie* ObjectZombie::create(eng::Node* layer) {
    if (layer == nullptr) return nullptr;
    auto made = std::make_unique<ObjectZombie>();
    ObjectZombie* z = made.get();
    z->setTexture("i.png");
    z->layer_ = layer;
    layer->add(std::move(made));

    auto bar = eng::ProgressBar::create("blood.png", eng::FillFrom::Left);
    bar->setPercentage(0.0f);
    bar->setPosition(kBarParked);
    z->bloodBar_ = layer->add(std::move(bar), kBarZ);

    for (int t = 0; t < TableIndex::kZombieTypes; ++t) {
        z->figures_[t] = addHiddenFigure(layer, kFirstSkeletonRow + t, kFigureZ);
    }
    z->healEffect_ = addHiddenFigure(layer, kHealRow, kFigureZ);
    z->warning_ = addHiddenFigure(layer, kWarningRow, kWarningZ);
    return z;
}

void ObjectZombie::setZombieBegin(int typeIn, bool keepPosition, eng::Vec2 position) {
    if (typeIn == kNoZombie) return;
    const bool boss = typeIn > 15;
    const int newType = boss ? typeIn - kBossOffset : typeIn;
    // A script may name a type that has no row in the tables; it spawns nothing, like 50.
    if (newType < 0 || newType >= TableIndex::kZombieTypes) return;

    isActive = true;
    isEvent = false;
    deathDelay_ = 2.0f;
    isBarShown_ = false;
    bloodBar_->setPosition(kBarParked);
    bloodBar_->setPercentage(100.0f);
    stateTimer_ = 0.0f;

    type = newType;
    isBoss = boss;
    attackInterval_ = ControlData::arrTimeZombieAttack[type];
    walkVelocity_ = -ControlData::arrSpeedZombie[type][0];
    blood_ = static_cast<int>(ControlData::arrZombieBlood[type]);
    bloodMax_ = blood_;

    // The new type's figure takes over from the previous one, fresh from its setup pose.
    eng::SkeletonNode* figure = figures_[type];
    if (skeleton_ && skeleton_ != figure) {
        skeleton_->setVisible(false);
        skeleton_->clearAnimation();
        skeleton_->setColor(eng::colors::kWhite);
    }
    hitFlashTimer_ = 0.0f;
    skeleton_ = figure;
    skeleton_->setColor(eng::colors::kWhite);
    skeleton_->setSkin("default");
    skeleton_->setToSetupPose();
    skeleton_->update(0.0f);

    if (type == kHatchling) {
        state = kStateAppear;
        animationIndex_ = kAnimAppear;
    } else {
        state = kStateWalk;
        animationIndex_ = kAnimMove;
    }
    playAnimation(animationIndex_, true);

    const int* loc = ControlData::arrZombieLocation[type];
    const eng::Vec2 start{static_cast<float>(loc[0]), static_cast<float>(loc[1])};
    placeAt(keepPosition ? position : start);
    rectCol = eng::Rect(start.x - 10.0f, start.y, 20.0f, 80.0f);
    skeleton_->setVisible(true);

    scale_ = 1.0f;
    if (boss) {
        if (type != kHatchling && type != kGiantRisen) {
            ControlAudio::runSoundCallBoss();
            warning_->setSkin("default");
            warning_->setToSetupPose();
            warning_->setAnimation(0, "danger", false);
            warning_->setPosition(kWarningAt);
            warning_->setVisible(true);
            isWarningShowing_ = true;
            warningTimer_ = 0.0f;
        }
        scale_ = (type == kGiant || type == kGiantRisen) ? 1.0f : kBossScale;
        if (type == kVanisher) {
            blood_ = 500;
        } else if (type == kGiant || type == kGiantRisen) {
            // their table blood already makes them bosses
        } else if (type >= kFirstTough && type <= kHatcher) {
            blood_ *= 10;
        } else {
            blood_ *= 5;
        }
        bloodMax_ = blood_;
    }

    skeleton_->setScale(scale_);
    bloodBar_->setScale(scale_);
    for (int i = 0; i < 4; ++i) rectOffset_[i] = static_cast<float>(arrZombieRectCol[type][i]) * scale_;
    for (int i = 0; i < 2; ++i) barOffset_[i] = static_cast<float>(arrZombiePosBlood[type][i]) * scale_;
}

void ObjectZombie::updateSchedule(float dt) {
    stateTimer_ += dt;
    // Our own timers advance first, like the state timer, so that one armed during a state step
    // starts counting with the next frame.
    advanceTimers(dt);
    const float stopX = static_cast<float>(ControlData::arrZombieLocation[type][2]);

    switch (state) {
        case kStateAttack:
            if (stateTimer_ > attackInterval_) {
                stateTimer_ -= attackInterval_;
                if (type != kBomber) {
                    isEvent = true;
                } else {
                    // The bomb goes off: it hurts the robot only if it stopped close enough.
                    if (location_.x < kBombLine) {
                        isEffectScreen = true;
                        isEvent = true;
                    }
                    isDied = true;
                    isActive = false;
                    state = kStateDie;
                    hideBar();
                }
            }
            break;

        case kStateWalk:
            if (isHitPause_) {
                hitPauseTimer_ += dt;
                if (hitPauseTimer_ > kHitPause) isHitPause_ = false;
                break;
            }
            {
                float x = location_.x + walkVelocity_ * dt;
                if (x < stopX) {
                    x = stopX;
                    setZombieAttack();
                }
                rectCol = eng::Rect(x - rectOffset_[0], location_.y + rectOffset_[1], rectOffset_[2], rectOffset_[3]);
                placeAt({x, location_.y});
                if (isBarShown_) moveBarToZombie();
            }
            break;

        case kStateDie:
            if (stateTimer_ > deathDelay_) {
                if (type == kGiant) {
                    isEffectScreen = true;
                    setZombieBegin(kGiantRisen, true, location_);
                } else if (type == kHatcher) {
                    if (isBoss) {
                        isEffectScreen = true;
                        setZombieBegin(kHatchling + kBossOffset, true, location_);
                    } else {
                        setZombieBegin(kHatchling, true, location_);
                    }
                } else {
                    state = kStateFree;
                }
            }
            break;

        case kStateAppear:
            if (stateTimer_ > stepWait_) {
                stateTimer_ -= stepWait_;
                if (blood_ >= 1) {
                    state = kStateWalk;
                    stateTimer_ = 0.0f;
                    if (animationIndex_ != kAnimMove) {
                        animationIndex_ = kAnimMove;
                        playAnimation(kAnimMove, true);
                    }
                }
            }
            break;

        case kStateVanish:
            if (stateTimer_ > stepWait_) {
                stateTimer_ -= stepWait_;
                setZombieAppear({location_.x - kVanishStep, location_.y});
            }
            break;

        default:
            break;
    }

    if (isHealDone_) {
        healEffect_->setVisible(false);
        healEffect_->clearAnimation();
        isHealDone_ = false;
        isHealShowing_ = false;
    }
    updatePulse(dt);
}

void ObjectZombie::setZombieAttack() {
    if (blood_ < 1) return;
    if (type == kGiant || type == kGiantRisen) {
        isEarlyEventPending_ = true;
        earlyEventTimer_ = 0.0f;
        earlyEventDelay_ = kEarlyEventBig;
    } else if (type == kHealer) {
        isEarlyEventPending_ = true;
        earlyEventTimer_ = 0.0f;
        earlyEventDelay_ = kEarlyEventHealer;
    } else if (type == kBomber) {
        blood_ = 0;
    }
    ControlAudio::runSoundZombieAttach(type);
    state = kStateAttack;
    stateTimer_ = 0.0f;
    if (animationIndex_ == kAnimAttack) {
        if (type == kGiant) playAnimation(kAnimAttack, true);
    } else {
        animationIndex_ = kAnimAttack;
        playAnimation(kAnimAttack, type != kBomber);
    }
}

void ObjectZombie::setZombieAppear(eng::Vec2 position) {
    const float stopX = static_cast<float>(ControlData::arrZombieLocation[type][2]);
    if (position.x < stopX) position.x = stopX;
    state = kStateAppear;
    stateTimer_ = 0.0f;
    animationIndex_ = kAnimAppear;
    placeAt(position);
    rectCol = eng::Rect(position.x - rectOffset_[0], position.y + rectOffset_[1], rectOffset_[2], rectOffset_[3]);
    if (isBarShown_) moveBarToZombie();
    playAnimation(kAnimAppear, false);
}

bool ObjectZombie::subDamage(int damage) {
    if (blood_ < 1 || state == kStateFree) return false;
    if (!isHitPause_) {
        isHitPause_ = true;
        hitPauseTimer_ = 0.0f;
    }

    if (damage < 0) {
        if (blood_ >= bloodMax_ || type == kThrower) return true;
        // Healing adds the whole amount, past the maximum if need be, but never past what an int holds.
        const int64_t healed = static_cast<int64_t>(blood_) - damage;
        blood_ = static_cast<int>(std::min<int64_t>(healed, INT_MAX));
        setAnimationAddBlood();
        if (!isBarShown_ && (type == kHatchling || type == kShelled || type == kGiantRisen)) moveBarToZombie();
        isBarShown_ = true;
        bloodBar_->setPercentage(barPercent(blood_, bloodMax_));
        return true;
    }

    if (type == kVanisher) {
        if (animationIndex_ == kAnimDisappear || animationIndex_ == kAnimAppear) return false;
        if (blood_ == 10000) {
            // The first hit only makes it vanish; it comes back nearer with a real pool of blood.
            blood_ = 200;
            bloodMax_ = 200;
            stateTimer_ = 0.0f;
            state = kStateVanish;
            animationIndex_ = kAnimDisappear;
            playAnimation(kAnimDisappear, false);
            return true;
        }
    }
    if (type == kShelled && animationIndex_ == kAnimMove) return false;

    blood_ -= damage;
    startHitFlash();

    // Most types bring their bar in with the next walking step; these three stand still too often.
    if (!isBarShown_ && (type == kHatchling || type == kShelled || type == kGiantRisen)) moveBarToZombie();
    isBarShown_ = true;
    bloodBar_->setPercentage(barPercent(blood_, bloodMax_));

    if (blood_ > 0) return true;

    if (type == kBomber) {
        // A shot bomb still goes off one attack interval later.
        blood_ = 10;
        setZombieAttack();
        return true;
    }
    if (isBoss) {
        isEffectScreen = true;
        ControlData::add(ControlData::arrMisionCheck[0][0], 1);
    }
    ControlAudio::runSoundZombieDie(type);
    if (type == kGiant || type == kGiantRisen) {
        startPulse();
        if (type == kGiant) isEvent = true;
    }
    stateTimer_ = 0.0f;
    // Types 10 and 13 change form after dying; the reward waits for the form that follows.
    if (type != kHatcher && type != kGiant) {
        isDied = true;
        isActive = false;
    }
    hideBar();
    state = kStateDie;
    animationIndex_ = kAnimDie;
    playAnimation(kAnimDie, false);
    return true;
}

void ObjectZombie::setAnimationAddBlood() {
    if (isHealShowing_) return;
    healEffect_->setSkin("default");
    healEffect_->setToSetupPose();
    healEffect_->setAnimation(0, "heal_zombie", true);
    healEffect_->update(0.0f);
    healEffect_->setPosition(location_);
    healEffect_->setVisible(true);
    isHealShowing_ = true;
    isHealDone_ = false;
    healTimer_ = 0.0f;
}

void ObjectZombie::playAnimation(int column, bool loop) {
    if (skeleton_) skeleton_->setAnimation(0, animationName(type, column), loop);
}

void ObjectZombie::placeAt(eng::Vec2 p) {
    location_ = p;
    if (skeleton_) skeleton_->setPosition(p);
}

void ObjectZombie::moveBarToZombie() {
    bloodBar_->setPosition(location_.x + barOffset_[0], location_.y + barOffset_[1]);
}

void ObjectZombie::hideBar() {
    // The bar is never made invisible: it is parked off the screen.
    isBarShown_ = false;
    bloodBar_->setPosition(kBarHidden);
}

void ObjectZombie::advanceTimers(float dt) {
    updateHitFlash(dt);
    if (isHealShowing_ && !isHealDone_) {
        healTimer_ += dt;
        if (healTimer_ >= kHealShows - kTimerSlack) isHealDone_ = true;
    }

    if (isWarningShowing_) {
        warningTimer_ += dt;
        if (warningTimer_ >= kWarningShows - kTimerSlack) {
            warning_->setVisible(false);
            warning_->clearAnimation();
            isWarningShowing_ = false;
        }
    }

    if (isEarlyEventPending_) {
        earlyEventTimer_ += dt;
        if (earlyEventTimer_ >= earlyEventDelay_ - kTimerSlack) {
            isEarlyEventPending_ = false;
            if (state == kStateAttack) isEvent = true;
        }
    }
}

void ObjectZombie::startHitFlash() {
    hitFlashTimer_ = kHitFlash;
    if (skeleton_) skeleton_->setColor(kHitFlashTint);
}

void ObjectZombie::updateHitFlash(float dt) {
    if (hitFlashTimer_ <= 0.0f) return;
    hitFlashTimer_ -= dt;
    if (hitFlashTimer_ <= 0.0f && skeleton_) skeleton_->setColor(eng::colors::kWhite);
}

void ObjectZombie::startPulse() {
    isPulsing_ = true;
    pulseTimer_ = 0.0f;
}

void ObjectZombie::updatePulse(float dt) {
    if (!isPulsing_ || layer_ == nullptr) return;
    pulseTimer_ += dt;
    const int step = static_cast<int>(pulseTimer_ / kPulseStep);
    if (step >= kPulseSteps) {
        scaleLayerAboutCentre(kPulseScales[kPulseSteps - 1]);
        isPulsing_ = false;
        return;
    }
    const float from = step == 0 ? 1.0f : kPulseScales[step - 1];
    const float t = (pulseTimer_ - static_cast<float>(step) * kPulseStep) / kPulseStep;
    scaleLayerAboutCentre(from + (kPulseScales[step] - from) * eng::actions::bounceOut(t));
}

void ObjectZombie::scaleLayerAboutCentre(float scale) {
    // The layer's origin is its bottom-left corner; moving it by the change keeps the screen's
    // centre in place, so the corner buttons stay on the screen. The move is relative, so a screen
    // shake running at the same time keeps its sideways offset.
    const float before = layer_->getScale();
    const eng::Vec2 at = layer_->getPosition();
    layer_->setScale(scale);
    layer_->setPosition(at.x + eng::kDesignWidth * 0.5f * (before - scale),
                        at.y + eng::kDesignHeight * 0.5f * (before - scale));
}
