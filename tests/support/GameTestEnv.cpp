/*
 * Puts the game's static state back around a test: resetGame builds on resetEngine beforehand, and
 * clearGame drops the scenes first, then the profile and the robot's statics.
 */
#include "tests/support/GameTestEnv.h"

#include "engine/core/Director.h"
#include "game/battle/ObjectRobot.h"
#include "game/data/ControlData.h"
#include "game/shell/ControlAudio.h"
#include "game/shell/SceneLoad.h"
#include "game/shell/TradeHelper.h"
#include "tests/support/TestEnv.h"

namespace qmtest {

void resetGame() {
    resetEngine();
    ControlData::reset();
    ControlAudio::reset();
    SceneLoad::reset();
    TradeHelper::resetPurchases();
    ObjectRobot::resetStatics();
}

void clearGame() {
    eng::Director::instance().reset();
    ControlData::reset();
    ObjectRobot::resetStatics();
}

}  // namespace qmtest
