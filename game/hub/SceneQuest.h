#pragma once
// The daily tasks: four tasks that the battle advances, each paying its reward once a day once
// its target is reached. An unfinished task's row sends the player to world select to work on it.
// Progress and the reward marks live in ControlData and reach the store when the screen is left.

#include <memory>

#include "engine/core/Events.h"
#include "engine/core/Scene.h"
#include "game/data/TableIndex.h"

namespace eng {
class Button;
class Label;
class MenuItem;
class ScrollView;
class SkeletonNode;
class Sprite;
}  // namespace eng

/// The daily tasks screen: one layer alone in its scene.
class SceneQuest : public eng::Layer {
public:
    /// Daily tasks on the list.
    static constexpr int kTasks = TableIndex::kTasks;
    /// Columns of arrMissionText.
    enum TextColumn { kTitle = 0, kDescription = 1, kRewardIcon = 2, kRewardText = 3 };
    /// What a row shows: work to do, a reward waiting, or the day's reward taken.
    enum class RowState { Go, Collect, Done };

    /// Per task: title, description, reward icon and reward text.
    static const char* const arrMissionText[kTasks][4];
    /// Per task: the amount its reward pays (a box, gold, money, silver).
    static const int arrValueReceive[kTasks];

    /// A new scene holding one initialised layer of this screen.
    static std::unique_ptr<eng::Scene> createScene();

    /// Does nothing (scheduled every second).
    void update(float dt) override;
    /// Arms the 0.1 s "initStart" timer; false when the layer cannot initialise.
    bool init() override;
    /// Claims nothing: the rows and the close button take their own touches.
    bool onTouchBegan(const eng::Touch& touch) override;
    /// Does nothing.
    void onTouchMoved(const eng::Touch& touch) override;
    /// Does nothing.
    void onTouchEnded(const eng::Touch& touch) override;
    /// Any key release (the back key) saves and returns to the hub.
    void onKeyReleased(eng::KeyCode key) override;

    /// Runs the daily reset, then builds the screen.
    void initStart();
    /// Shows each row's progress and state.
    void loadImgMain();
    /// A row was touched (its tag is the task): go to world select, collect, or nothing when done.
    void buttonMission(eng::Button* sender);
    /// Saves and returns to the hub.
    void buttonClose(eng::MenuItem* sender);

    /// The state of task i as the profile has it now.
    static RowState rowState(int task);
    /// True once initStart() has built the screen.
    bool isBuilt() const { return listMission != nullptr; }

    // ---- Nodes; all belong to the scene graph ------------------------------------------------

    /// "progress/target" of each task.
    eng::Label* labelProgress[kTasks] = {};
    /// Go, collect or done, per task.
    eng::Sprite* imgStatus[kTasks] = {};
    /// The scrolling list of task rows.
    eng::ScrollView* listMission = nullptr;
    /// The glow on a row whose reward waits.
    eng::SkeletonNode* skeleRowEffect[kTasks] = {};

private:
    /// Saves the profile and replaces this screen with another.
    void leaveTo(std::unique_ptr<eng::Scene> next);
    /// Guards against a second exit in the frame of the first (two saves, two scene changes).
    bool isLeaving_ = false;
};
