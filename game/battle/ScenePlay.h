#pragma once
// The battle screen. It owns everything that lives during one battle (the robot, the pools of
// bullets, projectiles and zombies, the level script, the display), runs the frame loop that moves
// them in a fixed order, and routes touches to the skill buttons, the gun switch and the aim.
//
// Battle actors never call the scene: they raise flags that the scene reads and clears right after
// advancing them, and the scene then deals damage, pays rewards and starts new objects. Every
// object of a battle is made in initStart(); a frame and a touch allocate nothing.
//
// The class is split by concern: ScenePlay.cpp (set-up, loop, touches), ScenePlayWaves.cpp (level
// script, spawning, zombie pass), ScenePlayBullets.cpp (bullets and hits), ScenePlayZBullet.cpp
// (zombie projectiles), ScenePlaySkills.cpp (support item, skills, screen shake), ScenePlayEnd.cpp
// (victory and defeat), ScenePlayPause.cpp (pause panel).

#include <memory>

#include "engine/core/Events.h"
#include "engine/core/Scene.h"
#include "engine/core/Types.h"
#include "game/battle/LevelScript.h"
#include "game/battle/SkillButton.h"
#include "game/data/TableIndex.h"
#include "game/shell/TradeListeners.h"

namespace eng {
class Label;
class MenuItem;
class ProgressBar;
class SkeletonNode;
class Sprite;
}  // namespace eng

class ObjectBullet;
class ObjectRobot;
class ObjectZBullet;
class ObjectZombie;

/// The battle screen: one layer alone in its scene.
class ScenePlay : public eng::Layer, public TradeRewardListener {
public:
    /// Player bullets in the pool.
    static constexpr int kBullets = 20;
    /// Zombie projectiles in the pool.
    static constexpr int kZBullets = 10;
    /// Zombies in the pool.
    static constexpr int kZombies = 30;
    /// Damage circles a frame can hold.
    static constexpr int kHits = 28;
    /// Damage circles a frame can hold before non-beam bullets must wait for the next frame.
    static constexpr int kHitsNonLaser = 20;
    /// Laser bursts in the pool.
    static constexpr int kLaserBursts = 5;

    /// One damage circle of this frame.
    struct Hit {
        int type = -1;     ///< bullet type 0 to 16, -1 for an unused entry
        int slot = 0;      ///< bullet slot 0 to 19
        eng::Vec2 centre;  ///< centre in design points
        int radius = 0;    ///< radius in design points
    };

    /// A new scene holding one battle layer; the scene is empty when the layer fails to initialise.
    static std::unique_ptr<eng::Scene> createScene();

    // ---- Engine hooks ----------------------------------------------------------------------

    /// The frame loop.
    void update(float dt) override;
    /// Arms the 0.1 s "initStart" timer; false when the layer cannot initialise.
    bool init() override;
    /// A new touch: end panel, pause, skill buttons, gun switch, then the aim; true claims it.
    bool onTouchBegan(const eng::Touch& touch) override;
    /// A move of the aiming touch turns the robot.
    void onTouchMoved(const eng::Touch& touch) override;
    /// The end of the aiming touch turns the robot and frees the aim.
    void onTouchEnded(const eng::Touch& touch) override;
    /// A touch the window lost: frees the aim without a last shot.
    void onTouchCancelled(const eng::Touch& touch) override;
    /// The back key (Escape) opens and closes the pause panel.
    void onKeyReleased(eng::KeyCode key) override;
    /// Keyboard and mouse play: the same actions as the buttons (ScenePlayKeys.cpp).
    void onKeyPressed(eng::KeyCode key) override;
    /// The player went away: the pause panel opens.
    void onFocusLost() override;
    /// Leaving the battle puts the game back to normal speed and plain touches.
    void onExit() override;

    // ---- Set-up, loop and touches (ScenePlay.cpp) ------------------------------------------

    /// Builds the battle; runs when the "initStart" timer fires.
    void initStart();
    /// Reads the two guns and builds their icons and the marker of the gun in hand.
    void loadImgStart();
    /// Builds the money icon and label.
    void initFontsMoney();
    /// Shows the money again when it has changed.
    void updateFontsTTF();
    /// Builds the hidden red edges of the low-health warning.
    void initLowHealth();
    /// Under a quarter of its blood the robot's bar and the screen's edges pulse red.
    void updateLowHealth(float dt);
    /// Ages the aiming touch; after 60 s it aims no more.
    void updateIDTouch(float dt);
    /// Launches the bullets of the robot's shot.
    void fireGun();

    // ---- Level script and waves (ScenePlayWaves.cpp) ---------------------------------------

    /// Resets the spawner and reads the level script "maps/W_L.txt"; false when it is unreadable
    /// or holds no record, and the battle must be refused.
    bool initReadFile();
    /// Says on screen that the level cannot be played and returns to level select; nothing is
    /// used up and nothing is paid.
    void refuseLevel();
    /// Resets the spawner and reads a level script from text.
    void loadScript(std::string_view text);
    /// Builds the progress bar at the top of the screen.
    void initProgressTimeZombie();
    /// Spawning every 0.3 s and the one-second clock of the script.
    void updateBornZombie(float dt);
    /// Starts one zombie of the type in the first free slot; a full pool or a type that is no
    /// zombie spawns nothing.
    void bornZombie(int type);
    /// The progress part of the one-second tick.
    void updateProgressTimeZombie();
    /// The zombie pass: advances every zombie and carries out what it reports.
    void updateZombie(float dt);
    /// Heals (negative amount) the active zombies strictly between two x bounds, except the healer.
    void updateAddBooldZombie(int healer, int amount, float fromX, float toX);

    // ---- Bullets and hits (ScenePlayBullets.cpp) -------------------------------------------

    /// Fires the first free bullet of the pool; with none free the shot is lost.
    void bornBullet(int type, eng::Vec2 start, eng::Vec2 direction, eng::Vec2 target);
    /// The bullet pass: moves the bullets and fills this frame's hit list.
    void updateBullet(float dt);
    /// Puts the damage circles of the bullet in a slot into the hit list.
    void setBulletCollision(int slot);
    /// The collision pass: deals damage from the hit list (the frame time is not used).
    void updateCollisionBullet(float dt);
    /// Fills the damage table from the gun and skill levels and the damage modifier.
    void loadDamageInGame();
    /// Builds the five laser bursts.
    void initLaserExplosion();
    /// Shows a laser burst at a point when one is free.
    void bornExplosion(eng::Vec2 point);
    /// Frees laser bursts older than 2 s.
    void updateLaserExplosion(float dt);

    // ---- Zombie projectiles (ScenePlayZBullet.cpp) -----------------------------------------

    /// Fills the projectile pool.
    void initZBullet();
    /// Launches the first free projectile.
    void bornZBullet(int kind, eng::Vec2 start, eng::Vec2 target, int damage);
    /// The projectile pass.
    void updateZBullet(float dt);

    // ---- Support item, skills and screen shake (ScenePlaySkills.cpp) -----------------------

    /// Uses up one unit of the selected support item and sets the robot's modifiers.
    void loadItemSupport();
    /// Builds the skill buttons and the shield figure.
    void initItemSupport();
    /// A touch on a skill button that is ready; true when it took the touch.
    bool setTouchItemSupport(eng::Vec2 point);
    /// The skills' one-second clock and cover bars.
    void updateItemSupport(float dt);
    /// The skill buttons show the counters: seconds to wait, ready, or the time left while active.
    void showSkillButtons();
    /// The bullet-rain drops.
    void updateRainBullet(float dt);
    /// The shield figure's idle loop.
    void runAnimationShield();
    /// Starts a screen shake unless one runs.
    void runEffectScreenForBomb();
    /// The screen-shake timer.
    void updateEffectScreenForBomb(float dt);

    // ---- End of the battle (ScenePlayEnd.cpp) ----------------------------------------------

    /// The battle has ended: true for victory, false for defeat.
    void initGameover(bool victory);
    /// The field is not clear: no victory pending, timer back to 0.
    void initWinBefore();
    /// Counts the victory timer while the field is clear; declares victory after 2 s.
    void updateWinBefore(float dt);
    /// The outcome of a rewarded advertisement.
    void didGetRewardedAds(bool granted) override;
    /// A new touch while the victory panel shows: its level-select, hub and double-reward buttons.
    void touchEndPanel(eng::Vec2 point);

    // ---- Pause panel (ScenePlayPause.cpp) --------------------------------------------------

    /// Builds the pause button and the hidden panel.
    void initSettingGame();
    /// Opens or closes the panel.
    void showSettingGame();
    /// The pause button: opens or closes the panel.
    void buttonSetting();
    /// Hides the panel.
    void hiddenSettingGame();
    /// Stops (or restarts) the zombies' and the robot's animations while the panel shows.
    void freezeFigures(bool frozen);
    /// The close button: hides the panel.
    void buttonExitPause();
    /// Replays the level in a fresh battle.
    void buttonReplay();
    /// Opens the game's store page.
    void buttonRate();
    /// Opens the developer's store page.
    void buttonMoreGame();
    /// Switches the music on or off.
    void buttonAudio();

    /// True while the pause panel shows.
    bool isPaused() const;

    // ---- Keyboard play and battle speed (ScenePlayKeys.cpp) --------------------------------

    /// Builds the 1x/2x button beside the pause button and applies the remembered speed.
    void initSpeedButton();
    /// Switches between normal and double speed and remembers the choice.
    void buttonSpeed();
    /// Logic steps per drawn frame now: 1 or 2.
    int battleSpeed() const;

private:
    // Tests reach this state only through ScenePlayTestAccess (tests/game/battle).
    friend struct ScenePlayTestAccess;

    /// Puts the other gun in hand, as a touch on either gun icon does.
    void switchGun();
    /// Presses a skill button as a touch on its middle would.
    void pressSkill(const eng::ProgressBar* cover);
    /// Shows the picture of the current speed on the speed button.
    void showSpeed();
    /// The 1x/2x button.
    eng::MenuItem* itemSpeed = nullptr;

    // ---- State of the battle ---------------------------------------------------------------
    // Node members point into the scene graph, which owns the nodes.

    /// The victory panel has been built.
    bool isGameOver = false;
    /// The robot has died.
    bool isDefeat = false;
    /// The field is clear and the script exhausted.
    bool isWinBefore = false;
    /// Seconds the field has stayed clear; starts at -10.
    float timeWinBefore = 0.0f;
    /// The support item in use, -1 for none.
    int varItemSupport = 0;
    /// Id of the touch that aims the gun, -1 for none.
    int varIdTouch = -1;
    /// Seconds since the aiming touch began.
    float timeIdTouch = 0.0f;
    /// The player's robot.
    ObjectRobot* robot = nullptr;
    /// Experience earned by kills in this battle.
    int varExpBattle = 0;
    /// Money earned by kills in this battle.
    int varMoneyBattle = 0;
    /// The money label must show ControlData::varMoneyGame again.
    bool isUpdateMoney = false;
    /// The player's money.
    eng::Label* labelMoney = nullptr;
    /// The low-health warning along the four edges of the screen.
    eng::Sprite* arrLowHealthEdge[4] = {};
    /// Seconds into the warning's beat, -1 while the robot is not low.
    float timeLowHealth = -1.0f;
    /// The first gun, 0 to 15.
    int varGun1 = 0;
    /// The second gun, -1 for none.
    int varGun2 = -1;
    /// Icon of the first gun (touch area of the gun switch).
    eng::Sprite* imgGun1 = nullptr;
    /// Icon of the second gun (touch area of the gun switch).
    eng::Sprite* imgGun2 = nullptr;
    /// Marks the gun in hand; tag 0 for the first gun, 1 for the second.
    eng::SkeletonNode* skeleGunMarker = nullptr;
    /// The player's bullets.
    ObjectBullet* arrBullet[kBullets] = {};
    /// Zombie slot of the locked target.
    int varTargetIndex = 0;
    /// A target is locked.
    bool isTargetLocked = false;
    /// Where the target was when it was locked.
    eng::Vec2 posTargetLock;
    /// Entries of the hit list this frame.
    int varHitCount = 0;
    /// The damage circles of this frame.
    Hit arrHit[kHits];
    /// Zombie projectiles.
    ObjectZBullet* arrZBullet[kZBullets] = {};
    /// Zombies.
    ObjectZombie* arrZombie[kZombies] = {};
    /// Slot of each zombie on the field this frame, -1 otherwise.
    int arrZombieAlive[kZombies] = {};
    /// Zombie already damaged by a circle this frame.
    bool arrZombieHit[kZombies] = {};
    /// Each zombie's hit box, copied this frame.
    eng::Rect arrZombieRect[kZombies];
    /// The level script.
    LevelScript::Record arrScript[LevelScript::kMaxRecords];
    /// Seconds since the last spawn attempt.
    float timeBorn = 0.0f;
    /// Seconds between two spawns (0.3).
    float timeBornMax = 0.0f;
    /// Zombies still to spawn from the current record.
    int varBornLeft = 0;
    /// Zombie type of the current record.
    int varBornType = 0;
    /// Whole seconds since the battle began.
    int varScriptSecond = 0;
    /// Next script record to start.
    int varScriptIndex = 0;
    /// Seconds since the last whole second.
    float timeSecond = 0.0f;
    /// Laser impact effects.
    eng::SkeletonNode* arrLaserBurst[kLaserBursts] = {};
    /// Age of each laser burst.
    float arrLaserBurstTime[kLaserBursts] = {};
    /// Laser burst in use.
    bool arrLaserBurstBusy[kLaserBursts] = {};
    /// Whole seconds counted for the progress bar.
    float varElapsed = 0.0f;
    /// Largest time in the script.
    float varScriptLength = 0.0f;
    /// The marker that travels along the progress bar.
    eng::Sprite* imgProgressMarker = nullptr;
    /// Share of the script played.
    eng::ProgressBar* progressZombie = nullptr;
    /// The pause and settings panel.
    eng::ColorLayer* layerPause = nullptr;
    /// The music switch on the pause panel.
    eng::MenuItem* itemSound = nullptr;
    /// The shield skill is active.
    bool isShieldOn = false;
    /// The bullet-rain skill is active.
    bool isRainOn = false;
    /// The shield's button: face, cover, countdown and ring.
    SkillButton btnShieldSkill;
    /// The bullet rain's button: face, cover, countdown and ring.
    SkillButton btnRainSkill;
    /// Cooldown cover of the shield button.
    eng::ProgressBar* progressShield = nullptr;
    /// Cooldown cover of the bullet-rain button.
    eng::ProgressBar* progressRain = nullptr;
    /// Seconds since the shield was last used; starts at 59.
    int varShieldCounter = 0;
    /// The shield's cooldown in seconds.
    float timeShieldCooldown = 0.0f;
    /// The bullet rain's cooldown in seconds.
    float timeRainCooldown = 0.0f;
    /// Seconds since the bullet rain was last used; starts at 59.
    int varRainCounter = 0;
    /// Seconds since the last whole second of the skill counters.
    float timeSkillSecond = 0.0f;
    /// The shield around the robot.
    eng::SkeletonNode* skeleShield = nullptr;
    /// Seconds since the last rain drop.
    float timeRain = 0.0f;
    /// Drops released by the current bullet rain.
    int varRainDrops = 0;
    /// Damage per bullet type 0 to 16.
    int arrDamage[TableIndex::kBulletTypes] = {};
    /// The victory panel.
    eng::ColorLayer* layerEnd = nullptr;
    /// The double-reward button on the victory panel.
    eng::Sprite* btnDoubleReward = nullptr;
    /// The hub button on the victory panel.
    eng::Sprite* btnHub = nullptr;
    /// The level-select button on the victory panel.
    eng::Sprite* btnLevelSelect = nullptr;
    /// The screen shake runs.
    bool isShake = false;
    /// Age of the screen shake.
    float timeShake = 0.0f;
};
