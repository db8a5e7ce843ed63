#pragma once
// World and level select: a map of the nine worlds and, once a world is chosen, the grid of its
// fifteen levels. Which ones can be chosen follows from the saved progress ("zzx", the newest
// open world, and "zzc" + world, the newest open level of each world). Choosing a level hands
// the choice to the battle through the loading scene.

#include <memory>

#include "engine/core/Events.h"
#include "engine/core/Scene.h"
#include "engine/core/Types.h"
#include "game/data/TableIndex.h"

namespace eng {
class Label;
class MenuItem;
class SkeletonNode;
class Sprite;
}  // namespace eng

/// World and level select: one layer alone in its scene.
class SceneLevel : public eng::Layer {
public:
    /// Worlds on the map.
    static constexpr int kWorlds = TableIndex::kWorlds;
    /// Level slots of a world.
    static constexpr int kLevels = TableIndex::kLevelsPerWorld;
    /// Seconds without a view change before the hand points the way.
    static constexpr float kHandDelay = 5.0f;

    /// The world names by world 0 to 8.
    static const char* const arrWorldName[kWorlds];
    /// Where each world's icon sits on the map.
    static const eng::Vec2 arrWorldPos[kWorlds];
    /// Skeleton cache key of the boss shown on each world.
    static const int arrIndexBoss[kWorlds];
    /// Per level slot: the picture of a passed, the current and a locked level.
    static const char* const arrTextImg[kLevels][3];

    /// A new scene holding one initialised layer of this screen.
    static std::unique_ptr<eng::Scene> createScene();

    /// The hand's clock (every 0.06 s).
    void update(float dt) override;
    /// Arms the 0.1 s "initStart" timer; false when the layer cannot initialise.
    bool init() override;
    /// A touch on a playable world opens its levels; one on a playable level starts its battle.
    /// Never claims the touch, so the close button still gets it.
    bool onTouchBegan(const eng::Touch& touch) override;
    /// Does nothing.
    void onTouchMoved(const eng::Touch& touch) override;
    /// Does nothing.
    void onTouchEnded(const eng::Touch& touch) override;
    /// Does nothing: the back key has no effect here.
    void onKeyReleased(eng::KeyCode key) override;

    /// Builds the screen and saves the profile.
    void initStart();
    /// Builds the world map view.
    void initWorldMaps();
    /// Builds the level view, hidden, for world 0.
    void initWorldLevel();
    /// Shows the level view of world w.
    void showWorldLevel(int world);
    /// Back from the level view to the world map.
    void hiddenWorldLevel();
    /// The close button: back to the map from the levels, or to the hub from the map.
    void buttonClose(eng::MenuItem* sender);
    /// Shows the hand after a while without a view change.
    void updateAniTouch(float dt);
    /// Hides the hand and restarts its wait.
    void setAniTouchHidden();

    /// Centre of level slot i (three rows of five).
    static eng::Vec2 levelSlotPosition(int slot);
    /// True while the world map (not a level grid) is up.
    bool isWorldView() const;

    // ---- State; nodes belong to the scene graph ---------------------------------------------

    /// The pointing hand.
    eng::SkeletonNode* skeleTutorialHand = nullptr;
    /// The hand has been shown in the current view.
    bool isHandShown = false;
    /// Seconds since entry or since the last view change.
    float timeIdle = 0.0f;
    /// Holds the world map view; its visibility tells which view is up.
    eng::ColorLayer* layerWorld = nullptr;
    /// The newest open world ("zzx") read at entry.
    int varCurrentWorld = 0;
    /// One icon per world.
    eng::Sprite* arrImgWorld[kWorlds] = {};
    /// Holds the level view.
    eng::ColorLayer* layerLevel = nullptr;
    /// The effect on the newest open level.
    eng::SkeletonNode* skeleLevelMarker = nullptr;
    /// One icon per level slot.
    eng::Sprite* arrImgLevel[kLevels] = {};
    /// The newest open level of the world shown in the level view.
    int varActiveLevel = 0;
    /// Name of the world shown in the level view.
    eng::Label* labelZoneName = nullptr;

private:
    /// Gives each level icon its picture for the active level and moves the marker there.
    void loadLevelIcons();
};
