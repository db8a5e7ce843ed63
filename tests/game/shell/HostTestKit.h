#pragma once
// Shared set-up for the host-bridge suites: probe screens that count how often the bridge looks
// at them, a recording host, and scenes made of given children.

#include <memory>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "engine/core/Scene.h"
#include "game/shell/TradeHost.h"

class SceneMaps;

namespace hosttest {

/// A screen the bridge can find but never matches; it counts the bridge's looks (every search
/// asks the first child its kind once) and which thread looked last.
class ProbeLayer : public eng::Layer {
public:
    /// A probe of a kind: "Layer", or "Camera" to stand in for a camera node.
    explicit ProbeLayer(const char* kind = "Layer") : kind_(kind) {}
    const char* kindName() const override;
    /// Looks so far.
    int looks() const { return looks_; }
    /// The thread of the last look.
    std::thread::id lastThread() const { return lastThread_; }

private:
    const char* kind_;
    mutable int looks_ = 0;
    mutable std::thread::id lastThread_;
};

/// Resets the director and runs a fresh scene holding the children in this order; answers the
/// scene. Timers armed on the children before the call go with the reset.
eng::Scene* runScene(std::vector<std::unique_ptr<eng::Node>> children);
/// Runs a fresh scene holding one probe; answers the probe.
ProbeLayer* runProbe();

/// One host call as recorded, the text argument copied.
struct RecordedCall {
    std::string method;
    std::string descriptor;
    std::variant<std::monostate, int32_t, bool, std::string> arg;
    bool asked = false;  ///< through ask() rather than call()
};

/// A host that records every call and answers every query with `answer`.
class RecordingHost : public TradeHost {
public:
    explicit RecordingHost(std::vector<RecordedCall>& log, bool answer = true) : log_(log), answer_(answer) {}
    void call(const TradeHostCall& call) override;
    bool ask(const TradeHostCall& call) override;

private:
    void record(const TradeHostCall& call, bool asked);
    std::vector<RecordedCall>& log_;
    bool answer_;
};

/// Fills the skeleton cache with every figure of the built content.
void loadFigures();
/// Resets the game's statics and the profile; the wall clock stands at `now`, and the bonus box
/// has waited long enough to show; the browser launcher does nothing.
void resetGame(double& now);
/// Undoes resetGame().
void tearDownGame();
/// Resets the director and runs a scene holding `first` (if any) and then a hub, until the hub is
/// built and has placed its bonus box.
SceneMaps* enterHub(std::unique_ptr<eng::Node> first = nullptr);
/// A finger down and up at a design point.
void tap(eng::Vec2 p);

}  // namespace hosttest
