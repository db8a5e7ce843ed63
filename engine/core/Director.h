#pragma once
// The director: which scene runs, the fixed-step frame, input dispatch and deferred deletion.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Events.h"
#include "engine/core/Scene.h"

namespace eng {

class Renderer;
class Scheduler;
class ActionManager;

/// One per process. Scene changes asked for during a frame take effect at the frame boundary, all of
/// them, in the order they were asked for (a push then a replace leaves the pushed scene replaced).
/// A null scene is refused with a warning.
class Director {
public:
    static Director& instance();

    /// Starts the first scene.
    void runWithScene(std::unique_ptr<Scene> scene);
    /// Replaces the running scene at the end of this frame.
    void replaceScene(std::unique_ptr<Scene> scene);
    /// Pushes a scene above the running one (which stops running but is kept).
    void pushScene(std::unique_ptr<Scene> scene);
    /// Pops back to the scene below; with none below, ends.
    void popScene();
    /// Asks the application to end after this frame.
    void end();
    /// True once end() was called.
    bool hasEnded() const { return ended_; }

    /// The scene that runs now (null before the first).
    Scene* getRunningScene() const;
    /// Number of scenes on the stack.
    size_t sceneCount() const { return stack_.size(); }
    /// Scene changes waiting for the frame boundary.
    size_t pendingCount() const { return pending_.size(); }

    /// Advances one fixed step: timers and updates, actions, deferred deletion, scene changes.
    void tick(float dt = kFrameStep);
    /// Draws the running scene (no-op without a renderer).
    void draw();
    /// Frames ticked so far.
    uint64_t frameCount() const { return frames_; }
    /// Seconds of game time ticked so far.
    double gameTime() const { return gameTime_; }

    /// Feeds a finger down/move/up (design points); dispatched at once.
    void touchBegan(int id, Vec2 p);
    void touchMoved(int id, Vec2 p);
    void touchEnded(int id, Vec2 p);
    void touchCancelled(int id, Vec2 p);
    /// Feeds a key press or release; offered to every key listener of the running scene.
    void keyPressed(KeyCode key);
    void keyReleased(KeyCode key);
    /// Tells every key listener of the running scene that the player went away.
    void focusLost();
    /// Offers the mouse wheel at a design point to the touch listeners, top-most first; answers
    /// whether one took it.
    bool wheelScrolled(Vec2 at, float notches);

    /// The renderer used by draw(); null in logic-only runs.
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* renderer() const { return renderer_; }

    /// Hands a detached node over for destruction at the end of the frame.
    void deferDelete(std::unique_ptr<Node> node);
    Scheduler& scheduler() { return *scheduler_; }
    ActionManager& actionManager() { return *actions_; }

    /// Adds work run at the start of every tick, before the timers (for example handing over what
    /// other threads queued for the main loop); answers its id. Hooks belong to the process:
    /// reset() keeps them.
    int addFrameStartHook(std::function<void()> hook);
    /// Removes a hook by its id.
    void removeFrameStartHook(int id);

    /// Drops every scene and pending change and resets the counters (between tests).
    void reset();

private:
    Director();
    ~Director();
    void applyPending();
    void dispatchTouch(int phase, int id, Vec2 p);

    std::vector<std::unique_ptr<Scene>> stack_;
    enum class Change { Replace, Push, Pop };
    struct Request {
        Change change;
        std::unique_ptr<Scene> scene;
    };
    void apply(Request request);
    std::vector<Request> pending_;
    std::vector<Request> applying_;
    std::vector<std::unique_ptr<Node>> graveyard_;
    std::vector<std::pair<int, std::function<void()>>> frameStartHooks_;
    int nextHookId_ = 1;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actions_;
    Renderer* renderer_ = nullptr;
    bool ended_ = false;
    bool ticking_ = false;
    uint64_t frames_ = 0;
    double gameTime_ = 0.0;

    struct Claim {
        int touchId;
        std::weak_ptr<TouchListener> listener;
    };
    std::vector<Claim> claims_;
    std::vector<Touch> active_;
    std::vector<std::shared_ptr<TouchListener>> offerScratch_;
    std::vector<std::shared_ptr<TouchListener>> claimScratch_;
};

}  // namespace eng
