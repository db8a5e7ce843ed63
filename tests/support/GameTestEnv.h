#pragma once
// The set-up every game suite shares: a clean engine and every game static at its launch value.

#include <gtest/gtest.h>

namespace qmtest {

/// resetEngine(), then ControlData, ControlAudio, SceneLoad and the robot's multipliers back to
/// their launch values.
void resetGame();
/// Drops the scenes, the skeleton cache and the profile a test left behind.
void clearGame();

/// A fixture that starts each test with resetGame() and ends it with clearGame().
class GameTest : public ::testing::Test {
protected:
    void SetUp() override { resetGame(); }
    void TearDown() override { clearGame(); }
};

}  // namespace qmtest
