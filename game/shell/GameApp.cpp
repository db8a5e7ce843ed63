#include "game/shell/GameApp.h"

#include "engine/core/Director.h"
#include "engine/services/Services.h"
#include "engine/services/Settings.h"
#include "game/data/ControlData.h"
#include "game/shell/SceneLoad.h"

std::optional<std::pair<int, int>> GameApp::devBattle_;

void GameApp::initGLContextAttrs() {
    eng::SurfaceAttrs attrs;
    attrs.red = attrs.green = attrs.blue = attrs.alpha = 8;
    attrs.depth = 24;
    attrs.stencil = 8;
    attrs.multisamples = 0;
    eng::Application::instance().setSurfaceAttrs(attrs);
}

bool GameApp::applicationDidFinishLaunching() {
    auto& app = eng::Application::instance();
    if (!app.hasView()) app.createView("Quellmark");
    app.setViewIcon("icon/quellmark_128.png");
    app.setDesignResolution(1280, 768, eng::ResolutionPolicy::ShowAll);
    app.setAnimationInterval(0.025f);
    app.setContentScaleFactor(1.0f);
    eng::Director::instance().runWithScene(SceneLoad::createScene());
    return true;
}

// Away from the game nothing runs and nothing sounds; a battle also opens its pause panel when the
// player wants that, so coming back never drops them into a fight already under way.
void GameApp::applicationDidEnterBackground() {
    eng::Application::instance().stopAnimation();
    eng::Services::audio().pauseAll();
    applicationDidLoseFocus();
}

void GameApp::applicationWillEnterForeground() {
    eng::Application::instance().startAnimation();
    eng::Services::audio().resumeAll();
}

void GameApp::applicationDidLoseFocus() {
    if (eng::SettingsStore::current().pauseOnFocusLoss) eng::Director::instance().focusLost();
}

void GameApp::applicationWillTerminate() {
    // Before the profile is loaded the fields still hold their defaults; saving them would
    // overwrite the player's progress.
    if (SceneLoad::isProfileLoaded) ControlData::saveDataPlay();
    eng::Director::instance().end();
}

void GameApp::setDevBattle(int world, int level) { devBattle_ = std::make_pair(world, level); }

std::optional<std::pair<int, int>> GameApp::takeDevBattle() {
    auto b = devBattle_;
    devBattle_.reset();
    return b;
}
