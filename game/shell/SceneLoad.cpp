/*
 * Runs the loading screen as a small state machine that does one piece of work per frame, so the
 * picture stays up while files load or leave memory. The first load of the process goes through
 * steps 0 to 3 (sounds, profile, skeletons, atlas pictures) and ends in the hub or a developer
 * battle. Every later load starts at step 4, which drops the pictures flagged in arrIsClearFile
 * and then opens the screen named by inSendScene. Both are static, so a caller sets them before
 * this scene gets to work, and flags outlive the scene until a scan clears them.
 */
#include "game/shell/SceneLoad.h"

#include <string>

#include "engine/core/Director.h"
#include "engine/core/Events.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/services/Services.h"
#include "engine/skeleton/SkeletonLoader.h"
#include "game/data/ControlData.h"
#include "game/screens/ScreenFactory.h"
#include "game/shell/ControlAudio.h"
#include "game/shell/GameApp.h"

bool SceneLoad::isStartFirst = true;
// Read only when step 4 has finished; the first load ignores it.
int SceneLoad::inSendScene = 0;
// Parallel to arrFileImg: flag i stands for picture i.
bool SceneLoad::arrIsClearFile[100] = {};
// Turns true only after loadDataPlay() has returned; GameApp checks it before saving on exit.
bool SceneLoad::isProfileLoaded = false;

// Only the first 24 slots are filled and the rest are null, so kSounds has to match the number of
// names here.
const char* const SceneLoad::arrFileSound[30] = {
    "raw/button.mp3",      "raw/call_boss.mp3",  "raw/call_soldier.mp3", "raw/explo_big.mp3",
    "raw/mission_failed.mp3", "raw/s_cm_ap.mp3", "raw/sfx_gun_01.mp3",   "raw/sfx_gun_02.mp3",
    "raw/sfx_gun_03.mp3",  "raw/sfx_gun_04.mp3", "raw/sfx_gun_05.mp3",   "raw/sfx_zombie_die.mp3",
    "raw/upgrade.mp3",     "raw/z_die_15.mp3",   "raw/z_die_16.mp3",     "raw/z0.mp3",
    "raw/z1.mp3",          "raw/z6.mp3",         "raw/z10_11.mp3",       "raw/z13.mp3",
    "raw/z15.mp3",         "raw/z16.mp3",        "raw/z25.mp3",          "raw/z34.mp3",
};

const char* const SceneLoad::arrSpineLoadGeneral[30] = {
    "spine/aura.png",          "spine/base.png",           "spine/bullet.png",
    "spine/character.png",     "spine/effect_explosion.png", "spine/effect_heal_zombie.png",
    "spine/effect_shoot.png",  "spine/group_support.png",  "spine/group_ui_start_end.png",
    "spine/group_zombie.png",  "spine/gun.png",            "spine/shield.png",
    "spine/tutorial_hand.png",
};

// The positions matter: setClearImg() names pictures by index, so inserting one in the middle
// shifts every later group and its ranges there must move too. Slots 73 to 99 are null.
const char* const SceneLoad::arrFileImg[100] = {
    // 0 to 8: the hub
    "menu/aa.jpg", "menu/battle.png", "menu/button_craft.png", "menu/button_equip.png", "menu/button_quest.png",
    "menu/button_shop.png", "menu/icon_crate.png", "menu/lv01.png", "menu/lv02.png",
    // 9 to 14: craft
    "craft/bgc.jpg", "craft/border.png", "craft/require_material.png", "craft/tab_list.png", "craft/ti0.png",
    "craft/ti1.png",
    // 15 to 17: equipment
    "equip/button_upgrade.png", "equip/tab_equip.png", "equip/tab_item.png",
    // 18 to 20: daily tasks
    "quest/tab_quest.png", "quest/ic00.png", "quest/ic01.png",
    // 21 to 35: shop
    "shop/button_buy.png", "shop/icon_hot.png", "shop/ig0.png", "shop/ig1.png", "shop/ig2.png", "shop/ig3.png",
    "shop/im0.png", "shop/im1.png", "shop/im2.png", "shop/im3.png", "shop/is0.png", "shop/is1.png", "shop/tis.png",
    "shop/tab_shop.png", "shop/tab_prize.png",
    // 36 to 38: world select and battle
    "world/bgw.jpg", "world/tab_zone_name.png", "world/w_ir.png",
    // 39 to 50: battle
    "img/bep__00.png", "img/bep__01.png", "img/robot_heath0.png", "img/robot_heath1.png", "img/tab_setting.png",
    "img/ism.png", "img/iss.png", "img/btnShow.png", "img/button_replay.png", "img/button_more_game.png",
    "img/button_quit.png", "img/button_rate.png",
    // 51 to 56: end panel
    "end/bmm.png", "end/bsl.png", "end/button_x2.png", "end/ege_l.png", "end/ic03.png", "end/teg.png",
    // 57 to 72: battle backgrounds by kind
    "img/bg_00.jpg", "img/bg01.png", "img/bg_10.jpg", "img/bg11.png", "img/bg_20.jpg", "img/bg21.png",
    "img/bg_30.jpg", "img/bg31.png", "img/bg_40.jpg", "img/bg41.png", "img/bg_50.jpg", "img/bg51.png",
    "img/bg_60.jpg", "img/bg61.png", "img/bg_70.jpg", "img/bg71.png",
};

namespace {
constexpr int kSounds = 24;
// Rows of three strings in ControlData::arrFileSpineRender, not single entries.
constexpr int kSkeletonRows = 32;
constexpr int kAtlasPictures = 13;
// Last index the scan in step 4 looks at, well past the last named picture (72).
constexpr int kLastFlag = 98;

// Both ends are included, so 15 to 17 marks three pictures. There is no range check; callers must
// stay inside the 100 flags.
void setFlags(int from, int to) {
    for (int i = from; i <= to; ++i) SceneLoad::arrIsClearFile[i] = true;
}
}  // namespace

std::unique_ptr<eng::Scene> SceneLoad::createScene() { return eng::createSceneWith<SceneLoad>(); }

bool SceneLoad::init() {
    if (!Layer::init()) return false;
    // Sets step_ and counter_, so it has to come before the first update().
    initStart();
    scheduleUpdate();
    auto touch = std::make_shared<eng::TouchListener>();
    touch->swallow = true;
    // The loading screen claims no touch; there is nothing to press.
    touch->onBegan = [](const eng::Touch&) { return false; };
    touch->onMoved = [](const eng::Touch&) {};
    touch->onEnded = [](const eng::Touch&) {};
    addTouchListener(std::move(touch));
    return true;
}

void SceneLoad::initStart() {
    counter_ = 0;
    auto bg = eng::Sprite::create("load/bg_load.png");
    bg->setPosition(640, 384);
    bg->setScale(2.0f);
    addChild(std::move(bg));
    // Read on every load, so the stored switch replaces whatever isMusic held before.
    ControlAudio::isMusic = eng::Services::store().getBool("za", true);
    if (isStartFirst) {
        // Cleared at once, so the next loading scene takes the step 4 path unless reset() is
        // called.
        isStartFirst = false;
        step_ = 0;
        eng::Services::audio().preloadMusic("raw/bgm_gp.mp3");
        eng::Services::audio().preloadMusic("raw/bgm_menu.mp3");
    } else {
        step_ = 4;
    }
}

// Paced by frames, not time. counter_ is the index within the current step, and each step spends
// one extra frame on moving to the next and zeroing it. A first load therefore takes 25 + 3 + 33 +
// 14 = 75 updates.
void SceneLoad::update(float) {
    switch (step_) {
        case 0:
            if (counter_ <= kSounds - 1) {
                eng::Services::audio().preloadEffect(arrFileSound[counter_]);
                ++counter_;
            } else {
                step_ = 1;
                counter_ = 0;
            }
            return;
        case 1:
            // Three frames: the profile, the sound switch, then on to the skeletons.
            if (counter_ == 0) {
                ControlData::loadDataPlay();
                isProfileLoaded = true;
                ++counter_;
            } else if (counter_ == 1) {
                ControlAudio::isMusic = eng::Services::store().getBool("za", true);
                ++counter_;
            } else {
                step_ = 2;
                counter_ = 0;
            }
            return;
        case 2:
            if (counter_ <= kSkeletonRows - 1) {
                // Row n starts at 3 * n: row 2 reads entry 6 as the cache key and entries 7 and 8
                // as the loader's two files.
                const char* key = ControlData::arrFileSpineRender[3 * counter_];
                // A key already in the cache is not loaded again, though its row still uses up a
                // frame.
                if (!ControlData::skeleRendererCache.contains(key)) {
                    ControlData::skeleRendererCache[key] = eng::loadSkeleton(
                        ControlData::arrFileSpineRender[3 * counter_ + 1], ControlData::arrFileSpineRender[3 * counter_ + 2],
                        1.0f);
                }
                ++counter_;
            } else {
                step_ = 3;
                counter_ = 0;
            }
            return;
        case 3:
            if (counter_ <= kAtlasPictures - 1) {
                eng::TextureCache::instance().get(arrSpineLoadGeneral[counter_]);
                ++counter_;
            } else {
                // Step 5 matches no case, so any further update() before the scene goes away does
                // nothing and the change is asked for once.
                step_ = 5;
                counter_ = 0;
                // Taking the battle also empties it, so it applies to one load only.
                if (auto battle = GameApp::takeDevBattle()) {
                    // Developer start: straight into a battle instead of the hub.
                    ControlData::varWorldInBoss = battle->first;
                    ControlData::varWorldInBossLevel = battle->second;
                    eng::Director::instance().replaceScene(createScreen(ScreenId::Battle));
                } else {
                    eng::Director::instance().replaceScene(createScreen(ScreenId::Hub));
                }
            }
            return;
        case 4:
            // Removes one picture per frame and resumes after it. With 15 to 17 flagged, three
            // updates remove one each and the fourth finds nothing and opens the target. A flag
            // set behind counter_ during the scan waits for the next load.
            for (int i = counter_; i <= kLastFlag; ++i) {
                if (arrIsClearFile[i]) {
                    arrIsClearFile[i] = false;
                    // Flags past the last named picture have a null name; they are cleared without
                    // touching the cache.
                    if (arrFileImg[i]) eng::TextureCache::instance().remove(arrFileImg[i]);
                    counter_ = i + 1;
                    return;
                }
            }
            openTarget();
            step_ = 5;
            return;
        default:
            return;
    }
}

void SceneLoad::openTarget() {
    auto& d = eng::Director::instance();
    // Only LevelSelect and Battle are told apart; valid ids such as Shop also end in the hub.
    switch (static_cast<ScreenId>(inSendScene)) {
        case ScreenId::LevelSelect:
            d.replaceScene(createScreen(ScreenId::LevelSelect));
            break;
        case ScreenId::Battle:
            d.replaceScene(createScreen(ScreenId::Battle));
            break;
        default:
            // 0, and anything a caller should never have set, lands on the hub.
            d.replaceScene(createScreen(ScreenId::Hub));
            break;
    }
}

// Only marks pictures; they are freed by the next load that runs step 4. Types 6 and 7 overlap on
// 36 to 38, which is harmless because a flag set twice is still one removal. Unknown types mark
// nothing.
void SceneLoad::setClearImg(int type, int kind) {
    switch (type) {
        case 0: setFlags(0, 8); break;
        case 1: setFlags(9, 14); break;
        case 3: setFlags(18, 20); break;
        case 4: setFlags(15, 17); break;
        case 5: setFlags(21, 35); break;
        case 6: setFlags(36, 38); break;
        case 7: setFlags(36, 50); break;
        case 8: setFlags(51, 56); break;
        case 9:
            // Each kind owns two neighbouring pictures from 57 on: kind 3 marks 63 and 64, kind 7
            // the last pair, 71 and 72. Other kinds are ignored.
            if (kind >= 0 && kind <= 7) {
                arrIsClearFile[57 + 2 * kind] = true;
                arrIsClearFile[58 + 2 * kind] = true;
            }
            break;
        default:
            break;
    }
}

// Resets the static state only; cached skeletons and textures stay, and a loading scene already
// running keeps its step.
void SceneLoad::reset() {
    isStartFirst = true;
    inSendScene = 0;
    isProfileLoaded = false;
    for (bool& f : arrIsClearFile) f = false;
}
