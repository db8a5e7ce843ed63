/*
 * Gives the battle suites one life cycle: SetUp resets the game, fixes the random seed and fills
 * the skeleton cache, the start calls open a battle into play, frames steps it by hand, and
 * TearDown clears the game again.
 */
#include "tests/game/battle/BattleTest.h"

#include "engine/core/Director.h"
#include "engine/services/Random.h"
#include "engine/services/Services.h"
#include "game/battle/ObjectRobot.h"
#include "game/battle/ScenePlay.h"
#include "game/data/ControlData.h"
#include "game/shell/ControlAudio.h"
#include "game/shell/SceneLoad.h"
#include "tests/game/battle/ScenePlayTestAccess.h"
#include "tests/support/GameTestEnv.h"
#include "tests/support/TestEnv.h"

namespace battletest {

void BattleTest::SetUp() {
    qmtest::resetGame();
    eng::seedRandom(7);
    fillBattleSkeletonCache();
}

void BattleTest::TearDown() { qmtest::clearGame(); }

void BattleTest::start(std::string_view script) {
    play = startBattle(script);
    ASSERT_NE(play, nullptr);
    // startBattle can answer a layer whose robot has not appeared yet.
    ASSERT_NE(access(play).robot, nullptr);
}

void BattleTest::startWithGuns(int first, int second) {
    eng::Services::store().setInt("zt", first);
    eng::Services::store().setInt("zy", second);
    start("");
}

void BattleTest::frames(int n) {
    for (int i = 0; i < n; ++i) play->update(kFrame);
}

}  // namespace battletest
