#pragma once
// The loading scene: preloads everything one item per frame at the first start, and later serves
// as the transition between the battle and the menus, releasing marked pictures on the way.

#include <memory>

#include "engine/core/Scene.h"
#include "game/screens/ScreenFactory.h"

class SceneLoad : public eng::Layer {
public:
    /// A new scene holding one initialised loading layer.
    static std::unique_ptr<eng::Scene> createScene();

    /// Set-up: builds the screen, schedules the frame step, claims no touch.
    bool init() override;
    /// Builds the screen and chooses the first step.
    void initStart();
    /// The frame step: one item per frame.
    void update(float dt) override;

    /// Marks a group of pictures for release at the next transition.
    static void setClearImg(int type, int kind);
    /// Restores every static to its launch value (tests).
    static void reset();

    /// The current step (0 sounds, 1 profile, 2 skeletons, 3 atlas pictures, 4 transition, 5 done).
    int step() const { return step_; }
    /// The counter within the step.
    int counter() const { return counter_; }

    /// True until the first loading scene has started.
    static bool isStartFirst;
    /// The scene a transition opens: 0 hub, 6 world and level select, 7 battle (ScreenId numbers).
    static int inSendScene;
    /// Sets the screen the next transition opens (the hub, the level select or a battle).
    static void setTarget(ScreenId id) { inSendScene = static_cast<int>(id); }
    /// Flag i: picture i of arrFileImg is released at the next transition.
    static bool arrIsClearFile[100];
    /// Sound effects preloaded at the first start (entries 0 to 23).
    static const char* const arrFileSound[30];
    /// Atlas pictures preloaded at the first start (entries 0 to 12).
    static const char* const arrSpineLoadGeneral[30];
    /// Pictures that a transition may release (entries 0 to 72).
    static const char* const arrFileImg[100];
    /// True once this process has loaded the saved profile (closing before that must not save).
    static bool isProfileLoaded;

private:
    void openTarget();
    int step_ = 0;
    int counter_ = 0;
};
