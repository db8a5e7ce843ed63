#pragma once
// The fixture of the battle scene suites.

#include <gtest/gtest.h>

#include <string_view>

#include "tests/game/battle/BattleTestKit.h"

class ScenePlay;

namespace battletest {

/// A test with a clean engine, profile, audio and robot modifiers, the stand-in skeleton cache and
/// a fixed random seed; start() opens a battle. The director is reset afterwards.
class BattleTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    /// Opens a battle on `script` (see startBattle) into `play`; a fatal failure when it does not
    /// open, so call it through ASSERT_NO_FATAL_FAILURE.
    void start(std::string_view script);
    /// start("") with the first and second gun saved as `first` and `second` (-1: none).
    void startWithGuns(int first, int second);
    /// Runs the battle's frame loop n times.
    void frames(int n);

    ScenePlay* play = nullptr;
};

}  // namespace battletest
