// Support item, the two skills and the screen shake. These steps arrive with their own change;
// until then no item is used up, the robot keeps its modifiers, there are no skill buttons and the
// screen does not shake.

#include "game/battle/ScenePlay.h"

void ScenePlay::loadItemSupport() {}

void ScenePlay::initItemSupport() {}

bool ScenePlay::setTouchItemSupport(eng::Vec2) { return false; }

void ScenePlay::updateItemSupport(float) {}

void ScenePlay::updateRainBullet(float) {}

void ScenePlay::runAnimationShield() {}

void ScenePlay::runEffectScreenForBomb() {}

void ScenePlay::updateEffectScreenForBomb(float) {}
