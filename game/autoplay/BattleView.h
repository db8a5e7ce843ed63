#pragma once
// What a player sees of a battle: the zombies on the field, the robot's health bar, the gun icons,
// the skill buttons and their cooldown covers, the bullets in flight and the end of the battle.
// It reads only the battle screen's nodes as they are drawn (pictures, figures, bars), never the
// battle's own state.

#include <vector>

#include "engine/core/Types.h"

namespace eng {
class Node;
class ProgressBar;
class SkeletonNode;
class Sprite;
}  // namespace eng

/// A zombie as the player sees it.
struct SeenZombie {
    eng::Vec2 position;        ///< where its feet are
    eng::Vec2 velocity;        ///< points per second, from the last two looks
    int look = 0;              ///< which of the fifteen kinds it looks like
    bool big = false;          ///< drawn larger than its kind (a boss)
    bool attacking = false;    ///< shows its attack
    float firstSeen = 0.0f;    ///< battle time it came into view
    const eng::SkeletonNode* figure = nullptr;
};

/// The battle screen as seen; look() refreshes it.
class BattleView {
public:
    /// Finds the battle's pictures and figures under the screen layer. Answers false when the layer
    /// is not a battle that has been built yet.
    bool attach(eng::Node* layer);
    /// Refreshes what is seen at battle time `now`; re-reads the layer when nodes came or went.
    void look(float now);

    /// Zombies that can still be shot (not dying), nearest first.
    const std::vector<SeenZombie>& zombies() const { return zombies_; }
    /// The robot's health bar, 0 to 100.
    float health() const;
    /// Centre of a zombie's figure as drawn (asks the figure for its box).
    static eng::Vec2 bodyCentre(const SeenZombie& z);
    /// Where the first and second gun icons are; the second is grey when there is none.
    eng::Vec2 gunIcon(int which) const;
    /// True when a second gun is equipped (its icon is not greyed out).
    bool hasSecondGun() const;
    /// The gun icon the marker stands on (0 or 1).
    int gunInHand() const;
    /// Which gun a gun icon shows (0 to 15), -1 when unknown.
    int gunShown(int which) const;
    /// The skill button 0 (shield) or 1 (bullet rain).
    eng::Vec2 skillButton(int skill) const;
    /// The skill's cover is gone and, for the shield, no shield shows.
    bool skillReady(int skill) const;
    /// The victory panel is up.
    bool victoryShown() const;
    /// The defeat figure is up.
    bool defeatShown() const;
    /// Where a button of the victory panel is: 0 double reward, 1 level select, 2 hub.
    eng::Vec2 endButton(int which) const;
    /// The double-reward button shows and can still be touched.
    bool doubleRewardShown() const;
    /// Bullets seen leaving the gun, and hits seen landing (a zombie's blood bar going down) so far.
    int shotsSeen() const { return shots_; }
    int hitsSeen() const { return hits_; }

private:
    void index();

    eng::Node* layer_ = nullptr;
    size_t childCount_ = 0;
    struct Tracked {
        const eng::SkeletonNode* figure;
        int look;
        bool wasShown;
        float firstSeen;
        eng::Vec2 lastPos;
    };
    std::vector<Tracked> zombieFigures_;
    std::vector<SeenZombie> zombies_;
    /// A figure that shows once per event (a bullet leaving, a burst on a hit).
    struct Flash {
        const eng::SkeletonNode* figure;
        bool shown;
        float time;
    };
    /// Counts the figures that appeared or started their animation again since the last look.
    static int countFlashes(std::vector<Flash>& flashes);
    std::vector<Flash> bullets_;
    /// A zombie's blood bar and the share it showed at the last look.
    struct Bar {
        const eng::ProgressBar* bar;
        float percent;
    };
    std::vector<Bar> bloodBars_;
    const eng::ProgressBar* healthBar_ = nullptr;
    const eng::Sprite* gunIcons_[2] = {};
    const eng::SkeletonNode* gunMarker_ = nullptr;
    const eng::Node* skillButtons_[2] = {};
    const eng::ProgressBar* skillCovers_[2] = {};
    const eng::SkeletonNode* shield_ = nullptr;
    const eng::Node* endPanelBack_ = nullptr;
    const eng::Node* endButtons_[3] = {};
    const eng::SkeletonNode* defeat_ = nullptr;
    int shots_ = 0;
    int hits_ = 0;
    float lastLook_ = 0.0f;
};
