/*
 * Prepares the game for the craft screen tests and drives that screen by touch. SetUp resets the
 * game, fills the skeleton cache and loads the profile; openCraft then runs the scene and keeps
 * the screen in craft_, which tapRow relies on. Taps go through the director, so they take the
 * same path as a player's touch.
 */
#include "tests/game/armoury/CraftTestKit.h"

#include <algorithm>
#include <memory>

#include "engine/core/Director.h"
#include "engine/nodes/Button.h"
#include "engine/nodes/ScrollView.h"
#include "engine/nodes/Sprite.h"
#include "engine/skeleton/SkeletonData.h"
#include "game/data/ControlData.h"
#include "game/shell/ControlAudio.h"
#include "game/shell/SceneLoad.h"
#include "tests/support/GameTestEnv.h"
#include "tests/support/TestEnv.h"

namespace crafttest {

// One shared SkeletonData is stored under each row key, so a change made through one row would be
// seen in the others.
void fillSkeletonCache() {
    auto d = std::make_shared<eng::SkeletonData>();
    d->jsonFile = "stand-in";
    for (const char* name : {"idle", "effect_tab_item", "effect_reward"}) {
        eng::AnimationData anim;
        anim.name = name;
        anim.duration = 1.0f;
        d->animations.push_back(std::move(anim));
    }
    d->skins.push_back({"default", {}});
    // The padding keeps two digits: 9 gives "gun_09" and 10 gives "gun_10".
    for (int g = 0; g < 16; ++g) d->skins.push_back({(g < 10 ? "gun_0" : "gun_") + std::to_string(g), {}});
    for (int b = 1; b <= 5; ++b) d->skins.push_back({"character_0" + std::to_string(b), {}});
    // The indexes are built once the animations and skins are complete, so that lookups by name
    // can find them.
    d->buildIndexes();
    for (int r = 0; r < ControlData::kSpineRowsFilled; ++r) ControlData::skeleRendererCache[std::to_string(r)] = d;
}

void CraftTest::SetUp() {
    qmtest::resetGame();
    fillSkeletonCache();
    ControlData::loadDataPlay();
}

void CraftTest::TearDown() { qmtest::clearGame(); }

SceneCraft* CraftTest::openCraft() {
    eng::Director::instance().runWithScene(SceneCraft::createScene());
    // The screen builds itself 0.1 s after it enters.
    qmtest::runFrames(5);
    craft_ = runningCraft();
    // These expectations do not stop the run, so the next line guards against null and the caller
    // can still receive a null screen.
    EXPECT_NE(craft_, nullptr);
    EXPECT_NE(craft_ ? craft_->list() : nullptr, nullptr) << "not built after 0.1 s";
    return craft_;
}

SceneCraft* CraftTest::runningCraft() const {
    eng::Scene* scene = eng::Director::instance().getRunningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    // The screen is the scene's first child; the cast gives null when that child is some other
    // screen.
    return dynamic_cast<SceneCraft*>(scene->getChildren().front().get());
}

void CraftTest::tap(eng::Vec2 at) {
    auto& d = eng::Director::instance();
    d.touchBegan(0, at);
    d.touchEnded(0, at);
}

// Needs openCraft first. Row 3 scrolls to -1604 + 420 = -1184, while row 12 would give 76 and is
// held at 0, the end of the list.
void CraftTest::tapRow(int row) {
    // The top of the list shows at inner y -1604; each row further down is 140 points lower.
    craft_->list()->setInnerPosition({0, std::min(0.0f, -1604.0f + 140.0f * static_cast<float>(row))});
    // The button's world position is read after scrolling, because the scroll moves it.
    tap(craft_->rowButton(row)->getWorldPosition());
}

void CraftTest::tapTab(int tab) { tap(tab == 1 ? eng::Vec2{668, 720} : eng::Vec2{456, 720}); }

void CraftTest::tapAction() { tap({548, 160}); }

void CraftTest::makeRich() {
    ControlData::varMoneyGame = 1000000;
    ControlData::varGoldGame = 1000000;
    ControlData::varSilverGame = 1000000;
    ControlData::varLevelGame = 30;
}

std::string CraftTest::fileOf(const eng::Sprite* sprite) { return sprite ? sprite->getFile() : "<none>"; }

}  // namespace crafttest
