// The pause and settings panel. It arrives with its own change; until then the battle has no
// pause button and never pauses.

#include "game/battle/ScenePlay.h"

void ScenePlay::initSettingGame() {}

void ScenePlay::showSettingGame() {}

void ScenePlay::buttonSetting() { showSettingGame(); }

void ScenePlay::hiddenSettingGame() {}

void ScenePlay::buttonExitPause() { hiddenSettingGame(); }

void ScenePlay::buttonReplay() {}

void ScenePlay::buttonRate() {}

void ScenePlay::buttonMoreGame() {}

void ScenePlay::buttonAudio() {}
