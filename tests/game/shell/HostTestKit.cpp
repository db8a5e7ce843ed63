/*
 * Sets up and clears away the state the shell suites run on: scenes handed to the director, game
 * statics, a wall clock the test controls and a host that logs its calls. The scene helpers reset
 * the director first, give it the new scene and return a raw pointer into it, so that pointer
 * lasts only as long as the scene does. resetGame() has to come before enterHub(), because the
 * bonus box shows only when its stored time is old enough; tearDownGame() ends the test.
 */
#include "tests/game/shell/HostTestKit.h"

#include <filesystem>

#include "engine/core/Director.h"
#include "engine/services/Clock.h"
#include "engine/services/Services.h"
#include "engine/skeleton/SkeletonLoader.h"
#include "game/data/ControlData.h"
#include "game/hub/SceneMaps.h"
#include "game/shell/ControlAudio.h"
#include "game/shell/SceneLoad.h"
#include "game/shell/TradeHelper.h"
#include "tests/support/GameTestEnv.h"
#include "tests/support/TestEnv.h"

namespace hosttest {

const char* ProbeLayer::kindName() const {
    ++looks_;
    lastThread_ = std::this_thread::get_id();
    return kind_;
}

eng::Scene* runScene(std::vector<std::unique_ptr<eng::Node>> children) {
    auto& director = eng::Director::instance();
    director.reset();
    auto scene = std::make_unique<eng::Scene>();
    for (auto& child : children) scene->addChild(std::move(child));
    eng::Scene* raw = scene.get();
    director.runWithScene(std::move(scene));
    return raw;
}

ProbeLayer* runProbe() {
    auto probe = std::make_unique<ProbeLayer>();
    ProbeLayer* raw = probe.get();
    std::vector<std::unique_ptr<eng::Node>> children;
    children.push_back(std::move(probe));
    runScene(std::move(children));
    return raw;
}

void RecordingHost::record(const TradeHostCall& call, bool asked) {
    // A call carries at most one argument, so at most one of the three tests below sets arg;
    // without one it stays std::monostate.
    RecordedCall r{std::string(call.method), std::string(call.descriptor), {}, asked};
    if (const auto* i = std::get_if<int32_t>(&call.arg)) r.arg = *i;
    if (const auto* b = std::get_if<bool>(&call.arg)) r.arg = *b;
    if (const auto* s = std::get_if<std::string_view>(&call.arg)) r.arg = std::string(*s);
    log_.push_back(std::move(r));
}

void RecordingHost::call(const TradeHostCall& call) { record(call, false); }

bool RecordingHost::ask(const TradeHostCall& call) {
    record(call, true);
    return answer_;
}

void loadFigures() {
    for (int row = 0; row < 32; ++row) {
        // Three entries make up a figure: row 2 reads entries 7 and 8 and is cached under "2".
        const std::string json = ControlData::arrFileSpineRender[3 * row + 1];
        if (!std::filesystem::exists(qmtest::contentDir() + "/" + json)) continue;
        ControlData::skeleRendererCache[std::to_string(row)] =
            eng::loadSkeleton(json, ControlData::arrFileSpineRender[3 * row + 2], 1.0f);
    }
}

void resetGame(double& now) {
    qmtest::resetGame();
    // Taken by reference, so a test moves the clock by changing its own variable, which must
    // outlive the override that tearDownGame() removes.
    eng::setWallClockOverride([&now] { return now; });
    eng::Services::store().setDouble("zh", now - 1000.0);
}

void tearDownGame() {
    TradeHelper::setHost(nullptr);
    eng::Director::instance().reset();
    eng::setWallClockOverride({});
    ControlData::reset();
    ControlData::skeleRendererCache.clear();
}

SceneMaps* enterHub(std::unique_ptr<eng::Node> first) {
    // Made before it runs (as createScene does), so the reset comes first.
    eng::Director::instance().reset();
    auto scene = std::make_unique<eng::Scene>();
    // This goes in ahead of the hub, which makes the hub the second child.
    if (first) scene->addChild(std::move(first));
    auto hub = std::make_unique<SceneMaps>();
    SceneMaps* raw = hub.get();
    if (!hub->init()) return nullptr;
    scene->addChild(std::move(hub));
    eng::Director::instance().runWithScene(std::move(scene));
    for (int frame = 0; frame < 10 && !raw->isBuilt(); ++frame) qmtest::runFrames(1);
    if (!raw->isBuilt()) return nullptr;
    qmtest::runFrames(4);  // one 0.1 s tick places the bonus box
    return raw;
}

void tap(eng::Vec2 p) {
    eng::Director::instance().touchBegan(0, p);
    eng::Director::instance().touchEnded(0, p);
}

}  // namespace hosttest
