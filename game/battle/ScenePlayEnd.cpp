// The end of a battle. The frame loop stops by itself once victory or defeat is set; the victory
// timer lives here. The end panel, the rewards and the defeat animation arrive with their own
// change: until then a finished battle stays on screen, frozen.

#include "game/battle/ScenePlay.h"

namespace {
constexpr float kVictoryDelay = 2.0f;
}  // namespace

void ScenePlay::initGameover(bool) {}

void ScenePlay::initWinBefore() {
    isWinBefore = false;
    timeWinBefore = 0.0f;
}

void ScenePlay::updateWinBefore(float dt) {
    if (!isWinBefore) return;
    timeWinBefore += dt;
    if (timeWinBefore > kVictoryDelay) {
        isGameOver = true;
        initGameover(true);
    }
}

void ScenePlay::didGetRewardedAds(bool granted) {
    // Only a won battle has a reward to double.
    if (!granted || layerEnd == nullptr) return;
}
