#pragma once
// One zombie of the battle's pool: walks in, attacks, takes hits, dies, and for some types
// vanishes, changes form or comes as a boss. It never calls the battle; it raises flags that the
// battle's zombie pass reads and clears right after advancing it.

#include "engine/core/Types.h"
#include "engine/nodes/Sprite.h"
#include "game/data/TableIndex.h"

namespace eng {
class ProgressBar;
class SkeletonNode;
}  // namespace eng

/// A zombie on the battlefield; an empty placeholder picture whose figure lives in the battle layer.
class ObjectZombie : public eng::Sprite {
public:
    /// Hit box per type: dx, dy, width, height; the box is (x - dx, y + dy, width, height) times the scale.
    static const int arrZombieRectCol[TableIndex::kZombieTypes][4];
    /// Blood bar offset from the zombie's position per type, times the scale.
    static const int arrZombiePosBlood[TableIndex::kZombieTypes][2];

    /// States of the zombie's state machine (3 and 5 are never entered).
    enum State : int {
        kStateAttack = 0,  ///< at the stop line, raising an attack event every attack interval
        kStateWalk = 1,    ///< walking left
        kStateDie = 2,     ///< the death animation plays
        kStateFree = 4,    ///< in the pool, waiting to be started
        kStateAppear = 6,  ///< a short wait after appearing
        kStateVanish = 7,  ///< type 1 vanishing before it reappears nearer
    };

    /// Zombie types that behave in their own way; the numbers are the rows of the zombie tables.
    enum Type : int {
        kVanisher = 1,     ///< the first hit makes it vanish; it comes back nearer
        kBomber = 2,       ///< blows itself up at its stop line
        kThrower = 5,      ///< throws; a healer cannot heal it
        kFirstTough = 7,   ///< 7 to 10 come as bosses of ten times their blood
        kHealer = 9,       ///< heals its neighbours
        kHatcher = 10,     ///< dies into a hatchling
        kHatchling = 11,   ///< rises out of the ground
        kShelled = 12,     ///< throws, and can be hurt only once it attacks
        kGiant = 13,       ///< throws, and dies into its risen form
        kGiantRisen = 14,  ///< the giant's second form
    };

    /// Columns of ControlData::arrZombieAnimation.
    enum Animation : int {
        kAnimMove = 0,       ///< "move"
        kAnimAttack = 1,     ///< "attack"
        kAnimDie = 2,        ///< "die"
        kAnimDisappear = 3,  ///< "disappear"
        kAnimAppear = 4,     ///< "appear"
    };

    /// A free zombie not yet tied to a layer; use create().
    ObjectZombie();
    /// The figures belong to the layer and go with it.
    ~ObjectZombie() override;

    /// Makes a free zombie for the battle layer, with every figure it will ever show, and adds it
    /// (with its blood bar) to the layer, which owns it.
    static ObjectZombie* create(eng::Node* layer);

    /// Starts the zombie as a type (0 to 14, a boss as type + 20, 50 for none); with keepPosition
    /// it starts at `position`, otherwise at its type's start point.
    void setZombieBegin(int typeIn, bool keepPosition, eng::Vec2 position);
    /// Advances the zombie by dt seconds; called every frame for free zombies too.
    void updateSchedule(float dt);
    /// Takes a hit (negative heals); answers whether the hit counted.
    bool subDamage(int damage);
    /// True unless the zombie is free.
    bool isExits() const { return state != kStateFree; }
    /// The zombie's x (its figure's position).
    float getLocationX() const { return location_.x; }
    /// The zombie's y (its figure's position).
    float getLocationY() const { return location_.y; }

    /// Stops at the stop line and starts attacking.
    void setZombieAttack();
    /// Appears at a position (not left of the stop line) and waits before walking.
    void setZombieAppear(eng::Vec2 position);
    /// Shows the healing effect unless it is already showing.
    void setAnimationAddBlood();
    /// Takes the zombie, its bar and all its figures off the layer (destroyed at the end of the frame).
    void removeFromLayer();

    // ---- State the battle reads and clears -------------------------------------------------

    /// Zombie type 0 to 14.
    int type = 0;
    /// State of the state machine; kStateFree when in the pool.
    int state = kStateFree;
    /// The zombie's attack has landed; the battle clears it.
    bool isEvent = false;
    /// The zombie has died for good and its reward is due; the battle clears it.
    bool isDied = false;
    /// On the field and can be hit.
    bool isActive = false;
    /// Started as a boss.
    bool isBoss = false;
    /// The battle is to shake the screen for this zombie; the battle clears it.
    bool isEffectScreen = false;
    /// The area that bullets test, in design points.
    eng::Rect rectCol;

    // ---- Read-only views -------------------------------------------------------------------

    /// Current blood.
    int getBlood() const { return blood_; }
    /// Blood at the start, for the bar's percentage.
    int getBloodMax() const { return bloodMax_; }
    /// Column of the animation table last set (kAnimMove ... kAnimAppear).
    int getAnimationIndex() const { return animationIndex_; }
    /// 1.4 for most bosses, else 1.0.
    float getZombieScale() const { return scale_; }
    /// The blood bar follows the zombie.
    bool isBarShown() const { return isBarShown_; }
    /// A hit has frozen the walk for a moment.
    bool isHitPause() const { return isHitPause_; }
    /// The figure shows the red tint of a recent hit.
    bool isHitFlashing() const { return hitFlashTimer_ > 0.0f; }
    /// The blood bar (owned by the layer).
    eng::ProgressBar* getBloodBar() const { return bloodBar_; }
    /// The figure of the current type, or null before the first start.
    eng::SkeletonNode* getSkeleton() const { return skeleton_; }
    /// The heal effect while it shows, else null.
    eng::SkeletonNode* getHealEffect() const { return isHealShowing_ ? healEffect_ : nullptr; }
    /// The boss warning while it shows, else null.
    eng::SkeletonNode* getWarning() const { return isWarningShowing_ ? warning_ : nullptr; }

private:
    void playAnimation(int column, bool loop);
    void placeAt(eng::Vec2 p);
    void moveBarToZombie();
    void hideBar();
    void startHitFlash();
    void updateHitFlash(float dt);
    void startPulse();
    void updatePulse(float dt);
    void scaleLayerAboutCentre(float scale);
    void advanceTimers(float dt);

    bool isHitPause_ = false;
    float hitFlashTimer_ = 0.0f;
    float hitPauseTimer_ = 0.0f;
    int blood_ = 0;
    int bloodMax_ = 0;
    int animationIndex_ = kAnimMove;
    float stateTimer_ = 0.0f;
    float deathDelay_ = 2.0f;
    float attackInterval_ = 0.0f;
    float stepWait_ = 0.4f;
    float walkVelocity_ = 0.0f;
    float scale_ = 1.0f;
    eng::Vec2 location_;

    eng::Node* layer_ = nullptr;
    /// One figure per type, made once; only the current type's shows.
    eng::SkeletonNode* figures_[TableIndex::kZombieTypes] = {};
    eng::SkeletonNode* skeleton_ = nullptr;
    eng::SkeletonNode* healEffect_ = nullptr;
    bool isHealShowing_ = false;
    bool isHealDone_ = false;
    float healTimer_ = 0.0f;
    eng::SkeletonNode* warning_ = nullptr;
    bool isWarningShowing_ = false;
    float warningTimer_ = 0.0f;
    bool isBarShown_ = false;
    eng::ProgressBar* bloodBar_ = nullptr;
    float rectOffset_[4] = {};
    float barOffset_[2] = {};

    /// The extra early attack event of types 9, 13 and 14.
    bool isEarlyEventPending_ = false;
    float earlyEventTimer_ = 0.0f;
    float earlyEventDelay_ = 0.0f;

    /// The layer pulse of a dying type 13 or 14.
    bool isPulsing_ = false;
    float pulseTimer_ = 0.0f;
};
