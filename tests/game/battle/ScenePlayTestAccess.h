/*
 * Gives tests a view of a running battle made of references bound straight to its members, so
 * reads show the current state and writes change the battle itself. access() builds the view on
 * the spot from a battle or a pointer to one. Nothing is copied or owned, so a view must not
 * outlive its battle. A field appears twice, once in the constructor's list and once as a
 * declaration, and the two have to be kept in step.
 */
#pragma once
// The one way tests reach the battle's private state: a view of references, made by access(play).

#include "game/battle/ScenePlay.h"

/// Every field of a battle, by reference and under its own name.
struct ScenePlayTestAccess {
    // Binds each reference once; a reference cannot be pointed at another battle later, so a new
    // battle needs a new view. A declared field left out of this list does not compile. The
    // constructor touches private members, so ScenePlay has to grant this struct access.
    explicit ScenePlayTestAccess(ScenePlay& p)
        : isGameOver(p.isGameOver),
          isDefeat(p.isDefeat),
          isWinBefore(p.isWinBefore),
          timeWinBefore(p.timeWinBefore),
          varItemSupport(p.varItemSupport),
          varIdTouch(p.varIdTouch),
          timeIdTouch(p.timeIdTouch),
          robot(p.robot),
          varExpBattle(p.varExpBattle),
          varMoneyBattle(p.varMoneyBattle),
          isUpdateMoney(p.isUpdateMoney),
          labelMoney(p.labelMoney),
          arrLowHealthEdge(p.arrLowHealthEdge),
          timeLowHealth(p.timeLowHealth),
          varGun1(p.varGun1),
          varGun2(p.varGun2),
          imgGun1(p.imgGun1),
          imgGun2(p.imgGun2),
          skeleGunMarker(p.skeleGunMarker),
          arrBullet(p.arrBullet),
          varTargetIndex(p.varTargetIndex),
          isTargetLocked(p.isTargetLocked),
          posTargetLock(p.posTargetLock),
          varHitCount(p.varHitCount),
          arrHit(p.arrHit),
          arrZBullet(p.arrZBullet),
          arrZombie(p.arrZombie),
          arrZombieAlive(p.arrZombieAlive),
          arrZombieHit(p.arrZombieHit),
          arrZombieRect(p.arrZombieRect),
          arrScript(p.arrScript),
          timeBorn(p.timeBorn),
          timeBornMax(p.timeBornMax),
          varBornLeft(p.varBornLeft),
          varBornType(p.varBornType),
          varScriptSecond(p.varScriptSecond),
          varScriptIndex(p.varScriptIndex),
          timeSecond(p.timeSecond),
          arrLaserBurst(p.arrLaserBurst),
          arrLaserBurstTime(p.arrLaserBurstTime),
          arrLaserBurstBusy(p.arrLaserBurstBusy),
          varElapsed(p.varElapsed),
          varScriptLength(p.varScriptLength),
          imgProgressMarker(p.imgProgressMarker),
          progressZombie(p.progressZombie),
          layerPause(p.layerPause),
          itemSound(p.itemSound),
          isShieldOn(p.isShieldOn),
          isRainOn(p.isRainOn),
          btnShieldSkill(p.btnShieldSkill),
          btnRainSkill(p.btnRainSkill),
          progressShield(p.progressShield),
          progressRain(p.progressRain),
          varShieldCounter(p.varShieldCounter),
          timeShieldCooldown(p.timeShieldCooldown),
          timeRainCooldown(p.timeRainCooldown),
          varRainCounter(p.varRainCounter),
          timeSkillSecond(p.timeSkillSecond),
          skeleShield(p.skeleShield),
          timeRain(p.timeRain),
          varRainDrops(p.varRainDrops),
          arrDamage(p.arrDamage),
          layerEnd(p.layerEnd),
          btnDoubleReward(p.btnDoubleReward),
          btnHub(p.btnHub),
          btnLevelSelect(p.btnLevelSelect),
          isShake(p.isShake),
          timeShake(p.timeShake) {}

    // decltype repeats the type the battle declares, so a type changed there is followed here
    // without an edit. While this flag is set, new touches are not claimed.
    decltype(ScenePlay::isGameOver)& isGameOver;
    // Unlike isGameOver, this still lets a touch aim the robot, but no bullet leaves the gun.
    decltype(ScenePlay::isDefeat)& isDefeat;
    decltype(ScenePlay::isWinBefore)& isWinBefore;
    decltype(ScenePlay::timeWinBefore)& timeWinBefore;
    decltype(ScenePlay::varItemSupport)& varItemSupport;
    // Id of the finger that aims, or -1 when the aim is free. Moves and ends of other ids do not
    // reach the robot.
    decltype(ScenePlay::varIdTouch)& varIdTouch;
    decltype(ScenePlay::timeIdTouch)& timeIdTouch;
    // A reference to the battle's pointer, not to the robot: if the battle replaces the pointer, a
    // view kept by a test sees the new one.
    decltype(ScenePlay::robot)& robot;
    decltype(ScenePlay::varExpBattle)& varExpBattle;
    decltype(ScenePlay::varMoneyBattle)& varMoneyBattle;
    decltype(ScenePlay::isUpdateMoney)& isUpdateMoney;
    decltype(ScenePlay::labelMoney)& labelMoney;
    decltype(ScenePlay::arrLowHealthEdge)& arrLowHealthEdge;
    decltype(ScenePlay::timeLowHealth)& timeLowHealth;
    decltype(ScenePlay::varGun1)& varGun1;
    decltype(ScenePlay::varGun2)& varGun2;
    // May be tested for null through the view before use, as the scripted battle does when it
    // looks for the place to tap.
    decltype(ScenePlay::imgGun1)& imgGun1;
    decltype(ScenePlay::imgGun2)& imgGun2;
    // Its tag tells which gun is in hand, 0 for the first and 1 for the second, and it stands on
    // that gun's icon.
    decltype(ScenePlay::skeleGunMarker)& skeleGunMarker;
    // A reference to the whole array, which keeps its length, so range loops and std::begin work
    // on it. Looping over access(play).arrBullet is sound although the view is a temporary, since
    // the array belongs to the battle.
    decltype(ScenePlay::arrBullet)& arrBullet;
    decltype(ScenePlay::varTargetIndex)& varTargetIndex;
    decltype(ScenePlay::isTargetLocked)& isTargetLocked;
    decltype(ScenePlay::posTargetLock)& posTargetLock;
    // Entries of arrHit below this count are in use. A test that fills the list by hand must set
    // both, or the pass works from the wrong number of circles.
    decltype(ScenePlay::varHitCount)& varHitCount;
    decltype(ScenePlay::arrHit)& arrHit;
    decltype(ScenePlay::arrZBullet)& arrZBullet;
    decltype(ScenePlay::arrZombie)& arrZombie;
    decltype(ScenePlay::arrZombieAlive)& arrZombieAlive;
    // Indexed by zombie slot, like arrZombie, and set for the zombie a bullet has struck.
    decltype(ScenePlay::arrZombieHit)& arrZombieHit;
    decltype(ScenePlay::arrZombieRect)& arrZombieRect;
    decltype(ScenePlay::arrScript)& arrScript;
    decltype(ScenePlay::timeBorn)& timeBorn;
    decltype(ScenePlay::timeBornMax)& timeBornMax;
    decltype(ScenePlay::varBornLeft)& varBornLeft;
    decltype(ScenePlay::varBornType)& varBornType;
    decltype(ScenePlay::varScriptSecond)& varScriptSecond;
    decltype(ScenePlay::varScriptIndex)& varScriptIndex;
    decltype(ScenePlay::timeSecond)& timeSecond;
    decltype(ScenePlay::arrLaserBurst)& arrLaserBurst;
    decltype(ScenePlay::arrLaserBurstTime)& arrLaserBurstTime;
    // One flag per laser burst. When all are busy, further zombies struck by a beam are hurt
    // without a burst.
    decltype(ScenePlay::arrLaserBurstBusy)& arrLaserBurstBusy;
    decltype(ScenePlay::varElapsed)& varElapsed;
    decltype(ScenePlay::varScriptLength)& varScriptLength;
    decltype(ScenePlay::imgProgressMarker)& imgProgressMarker;
    decltype(ScenePlay::progressZombie)& progressZombie;
    decltype(ScenePlay::layerPause)& layerPause;
    decltype(ScenePlay::itemSound)& itemSound;
    decltype(ScenePlay::isShieldOn)& isShieldOn;
    decltype(ScenePlay::isRainOn)& isRainOn;
    decltype(ScenePlay::btnShieldSkill)& btnShieldSkill;
    decltype(ScenePlay::btnRainSkill)& btnRainSkill;
    decltype(ScenePlay::progressShield)& progressShield;
    decltype(ScenePlay::progressRain)& progressRain;
    decltype(ScenePlay::varShieldCounter)& varShieldCounter;
    decltype(ScenePlay::timeShieldCooldown)& timeShieldCooldown;
    decltype(ScenePlay::timeRainCooldown)& timeRainCooldown;
    decltype(ScenePlay::varRainCounter)& varRainCounter;
    decltype(ScenePlay::timeSkillSecond)& timeSkillSecond;
    decltype(ScenePlay::skeleShield)& skeleShield;
    decltype(ScenePlay::timeRain)& timeRain;
    decltype(ScenePlay::varRainDrops)& varRainDrops;
    // Indexed by gun type and filled by loadDamageInGame, so a changed gun level or damage ratio
    // shows here only after that call.
    decltype(ScenePlay::arrDamage)& arrDamage;
    decltype(ScenePlay::layerEnd)& layerEnd;
    decltype(ScenePlay::btnDoubleReward)& btnDoubleReward;
    decltype(ScenePlay::btnHub)& btnHub;
    decltype(ScenePlay::btnLevelSelect)& btnLevelSelect;
    decltype(ScenePlay::isShake)& isShake;
    decltype(ScenePlay::timeShake)& timeShake;
};

/// The state of a battle, for a test to read or set up.
inline ScenePlayTestAccess access(ScenePlay& play) { return ScenePlayTestAccess(play); }
// Dereferences at once, so the battle must exist: a test has to make sure that its start succeeded
// before it calls this.
inline ScenePlayTestAccess access(ScenePlay* play) { return ScenePlayTestAccess(*play); }
