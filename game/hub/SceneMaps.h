#pragma once
// The main hub: the player's robot, level and experience, the three currencies, the six ways
// out (craft, equip, daily tasks, shop, battle, quit), the stored-box crate, the timed bonus box
// opened through an advertisement, the reward panel both share, the craft and quest hints, the
// tutorial hand and the one-off rating prompt.
//
// Split by concern: SceneMaps.cpp (set-up, tick, touches, keys, navigation, robot),
// SceneMapsBoxes.cpp (crate, bonus box, reward panel and its roll), SceneMapsStatus.cpp (level
// bar, currencies, craft and quest hints), SceneMapsRate.cpp (rating prompt).

#include <memory>

#include "engine/core/Events.h"
#include "engine/core/Scene.h"
#include "game/shell/TradeListeners.h"

namespace eng {
class ColorLayer;
class Label;
class MenuItem;
class ProgressBar;
class SkeletonNode;
class Sprite;
}  // namespace eng

/// The main hub: one layer alone in its scene, rebuilt on every entry.
class SceneMaps : public eng::Layer, public TradeRewardListener {
public:
    /// What a row of the reward roll gives.
    enum class RewardKind { Gold, Silver, Exp, Support };

    /// One row of the reward roll: rolls up to `lastRoll` (from the previous row's + 1) give it.
    struct BonusReward {
        int lastRoll;      ///< highest roll 0..99 of the row
        RewardKind kind;   ///< what is added
        int amount;        ///< currency or experience added, or the support item's number
        const char* icon;  ///< picture shown on the panel
        const char* text;  ///< amount text shown on the panel
    };

    /// Rows of the reward roll.
    static constexpr int kBonusRewards = 13;
    /// The reward roll, in rising ranges covering 0..99.
    static const BonusReward arrBonusReward[kBonusRewards];
    /// The row that a roll 0..99 picks (a roll outside is brought into that range).
    static const BonusReward& rewardForRoll(int roll);

    /// Seconds the bonus box waits before it shows.
    static constexpr int kBonusWait = 300;
    /// Seconds after which an unopened bonus box vanishes and the wait starts again (48 hours).
    static constexpr int kBonusExpiry = 172800;

    /// A new scene holding one initialised hub layer; empty when the layer fails to initialise.
    static std::unique_ptr<eng::Scene> createScene();

    // ---- Engine hooks ----------------------------------------------------------------------

    /// The 0.1 s tick: bonus-box timer, then the tutorial hand's idle time.
    void update(float dt) override;
    /// Arms the 0.1 s "init" timer that builds the screen; false when the layer cannot initialise.
    bool init() override;
    /// Crate and bonus-box touches; never claims a touch, so the menus still get it.
    bool onTouchBegan(const eng::Touch& touch) override;
    /// Nothing to do.
    void onTouchMoved(const eng::Touch& touch) override;
    /// Nothing to do.
    void onTouchEnded(const eng::Touch& touch) override;
    /// Any key release (the back key): saves the profile and ends the application.
    void onKeyReleased(eng::KeyCode key) override;
    /// Coming back from a pushed screen (the shop) shows the profile as it is now.
    void onEnter() override;

    /// The host's answer to the bonus box's advertisement: on true, restarts the timer and rewards.
    void didGetRewardedAds(bool success) override;

    // ---- Reward panel (SceneMapsBoxes.cpp) -------------------------------------------------

    /// Opens the reward panel with a roll of the game's random generator.
    void showLayerBonus();
    /// Opens the reward panel with the given roll 0..99 and grants that row's reward.
    void showLayerBonus(int roll);

    // ---- Hints (SceneMapsStatus.cpp) -------------------------------------------------------

    /// True when some gun or body's price at its current level is affordable.
    static bool isOnCraft();
    /// True when some daily task is complete and its reward not yet collected.
    static bool isOnMission();

    // ---- What the screen shows (read by tests and tools) -----------------------------------

    /// True once the "init" timer has built the screen.
    bool isBuilt() const { return isBuilt_; }
    /// The stored-box crate.
    eng::Sprite* crate() const { return crate_; }
    /// The count label on the crate.
    eng::Label* boxCountLabel() const { return labelBox_; }
    /// The badge under the box count.
    eng::Sprite* boxCountBadge() const { return imgBoxBadge_; }
    /// The bonus box.
    eng::Sprite* bonusBox() const { return bonusBox_; }
    /// The line saying that progress cannot be saved (shown only while that is so).
    eng::Label* saveNotice() const { return labelSaveNotice_; }
    /// Whether the bonus box is on show (its wait is over and it has not expired).
    bool isBonusDue() const;
    /// The bonus box's start time as read from "zh".
    double bonusStartTime() const { return timeBonusStart_; }
    /// The reward panel.
    eng::ColorLayer* bonusLayer() const { return layerBonus_; }
    /// The reward icon on the panel.
    eng::Sprite* rewardIcon() const { return imgReward_; }
    /// The reward amount label on the panel.
    eng::Label* rewardAmountLabel() const { return labelReward_; }
    /// The currency label i (0 money, 1 gold, 2 silver).
    eng::Label* currencyLabel(int i) const { return (i >= 0 && i < 3) ? labelCurrency_[i] : nullptr; }
    /// The "Lv.%d" label.
    eng::Label* levelLabel() const { return labelLevel_; }
    /// The experience label.
    eng::Label* expLabel() const { return labelExp_; }
    /// The experience bar.
    eng::ProgressBar* expBar() const { return barExp_; }
    /// The robot's body figure.
    eng::SkeletonNode* bodySkeleton() const { return skeBody_; }
    /// The robot's gun figure.
    eng::SkeletonNode* gunSkeleton() const { return skeGun_; }
    /// The blinking effect on the craft button.
    eng::SkeletonNode* craftHint() const { return skeCraftHint_; }
    /// The blinking effect on the daily-task button.
    eng::SkeletonNode* questHint() const { return skeQuestHint_; }
    /// The pointing hand over the battle button.
    eng::SkeletonNode* tutorialHand() const { return skeHand_; }
    /// True while the rating prompt is up.
    bool isRateOpen() const { return isRateOpen_; }
    /// The rating prompt's layer, or null when it is not up.
    eng::ColorLayer* rateLayer() const { return layerRate_; }

private:
    // SceneMaps.cpp
    void initStart();
    void initButtons();
    void initRobot();
    void buttonCraft(eng::MenuItem* sender);
    void buttonEquip(eng::MenuItem* sender);
    void buttonSettings(eng::MenuItem* sender);
    void buttonQuest(eng::MenuItem* sender);
    void buttonShop(eng::MenuItem* sender);
    void buttonBattle(eng::MenuItem* sender);
    void buttonQuit(eng::MenuItem* sender);
    void saveAndEnd();

    // SceneMapsStatus.cpp
    void initLoaddingBar();
    void loadExp();
    void initFonts();
    void loadCurrencies();
    void initCheckMission();
    /// The one line that says progress cannot be saved, shown while that is so.
    void initSaveNotice();
    void updateSaveNotice();
    void loadImgTouch();

    // SceneMapsBoxes.cpp
    void initBoxes();
    void placeCrate();
    void showBoxCount();
    void updateBonusBox(float dt);
    void initLayerBonus();
    void hiddenLayerBonus();
    void buttonOk(eng::MenuItem* sender);

    // SceneMapsRate.cpp
    void showRate();
    void buttonRateOk(eng::MenuItem* sender);
    void buttonRateNo(eng::MenuItem* sender);
    void hiddenRate();

    bool isShowTutorial_ = false;
    float timeIdle_ = 0.0f;
    eng::SkeletonNode* skeHand_ = nullptr;
    double timeBonusStart_ = 0.0;
    eng::Label* labelBox_ = nullptr;
    eng::Sprite* imgBoxBadge_ = nullptr;
    eng::Label* labelSaveNotice_ = nullptr;
    eng::Node* saveNoticeBack_ = nullptr;
    eng::Sprite* crate_ = nullptr;
    eng::Sprite* bonusBox_ = nullptr;
    eng::SkeletonNode* skeBody_ = nullptr;
    eng::SkeletonNode* skeGun_ = nullptr;
    eng::Label* labelExp_ = nullptr;
    eng::Label* labelLevel_ = nullptr;
    eng::ProgressBar* barExp_ = nullptr;
    eng::Label* labelCurrency_[3] = {nullptr, nullptr, nullptr};
    float currencyRoom_ = 0.0f;
    eng::ColorLayer* layerBonus_ = nullptr;
    eng::Sprite* imgReward_ = nullptr;
    eng::Label* labelReward_ = nullptr;
    eng::SkeletonNode* skeCraftHint_ = nullptr;
    eng::SkeletonNode* skeQuestHint_ = nullptr;
    bool isRateOpen_ = false;
    eng::ColorLayer* layerRate_ = nullptr;
    bool isBuilt_ = false;
};
