// Zombie projectiles. The projectile class arrives with its own change; until then the pool stays
// empty, a thrower's attack launches nothing, and the pass has nothing to move.

#include "game/battle/ScenePlay.h"

void ScenePlay::initZBullet() {}

void ScenePlay::bornZBullet(int, eng::Vec2, eng::Vec2, int) {}

void ScenePlay::updateZBullet(float) {}
