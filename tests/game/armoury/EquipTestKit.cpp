/*
 * Opens the equipment screen for a test, touches it and reads back what it stored. Each test
 * starts from a reset game and ends with a cleared one. openEquip() leaves the screen in equip_,
 * which tapCell() dereferences without a check, so it has to run first. The touches go through the
 * director at a point, as a player's would, and not to the screen's handlers.
 */
#include "tests/game/armoury/EquipTestKit.h"

#include <memory>

#include "engine/core/Director.h"
#include "engine/nodes/Button.h"
#include "engine/nodes/ScrollView.h"
#include "engine/nodes/Sprite.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/Services.h"
#include "game/data/ControlData.h"
#include "game/shell/ControlAudio.h"
#include "game/shell/SceneLoad.h"
#include "tests/game/armoury/CraftTestKit.h"
#include "tests/support/GameTestEnv.h"
#include "tests/support/TestEnv.h"

namespace equiptest {

void EquipTest::SetUp() {
    qmtest::resetGame();
    // The hub that the screen returns to shows figures from the cache.
    crafttest::fillSkeletonCache();
    ControlData::loadDataPlay();
}

void EquipTest::TearDown() { qmtest::clearGame(); }

SceneEquip* EquipTest::openEquip() {
    eng::Director::instance().runWithScene(SceneEquip::createScene());
    // The screen builds itself 0.1 s after it enters.
    qmtest::runFrames(5);
    equip_ = runningEquip();
    EXPECT_NE(equip_, nullptr);
    EXPECT_NE(equip_ ? equip_->grid() : nullptr, nullptr) << "not built after 0.1 s";
    return equip_;
}

SceneEquip* EquipTest::runningEquip() {
    eng::Scene* scene = eng::Director::instance().getRunningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    // Only the first child counts as the screen; the cast gives null when that child is another
    // kind of layer.
    return dynamic_cast<SceneEquip*>(scene->getChildren().front().get());
}

void EquipTest::tap(eng::Vec2 at) {
    auto& d = eng::Director::instance();
    d.touchBegan(0, at);
    d.touchEnded(0, at);
}

void EquipTest::tapSlot(int slot) { tap(kSlotAt[slot]); }

void EquipTest::tapCell(int cell) {
    // The scroll comes first because the tap goes to where the cell stands afterwards.
    equip_->updateLocationScrollView(cell);
    tap(equip_->cell(cell)->getWorldPosition());
}

int EquipTest::stored(const char* key, int def) { return eng::Services::store().getInt(key, def); }

std::string EquipTest::fileOf(const eng::Sprite* sprite) { return sprite ? sprite->getFile() : "<none>"; }

}  // namespace equiptest
