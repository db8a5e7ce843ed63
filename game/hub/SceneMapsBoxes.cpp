// The stored-box crate, the timed bonus box and the reward panel that both open.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>

#include "engine/core/Events.h"
#include "engine/core/Scene.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Sprite.h"
#include "engine/services/Clock.h"
#include "engine/services/Random.h"
#include "engine/services/Services.h"
#include "engine/skeleton/SkeletonLoader.h"
#include "engine/skeleton/SkeletonNode.h"
#include "game/data/ControlData.h"
#include "game/data/ScreenLook.h"
#include "game/hub/SceneMaps.h"

namespace {

constexpr eng::Vec2 kCrateShown{460, 672};
constexpr eng::Vec2 kCrateHidden{460, 840};
constexpr eng::Vec2 kBonusShown{680, 672};
constexpr eng::Vec2 kBonusHidden{680, 900};
constexpr uint8_t kDimOpacity = 200;
/// Room left and right of the box count on its badge, and how far the badge may stretch.
constexpr float kBadgeMargin = 16.0f;
constexpr float kBadgeMaxStretch = 2.0f;

// Whole seconds since the bonus box's start, truncated and saturated to the int range. A
// start time that is not a number reads as "in the future", so the timer restarts rather than
// freezing for good.
int bonusElapsed(double now, double start) {
    const double d = now - start;
    if (std::isnan(d)) return -1;
    if (d >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (d <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(d);
}

bool bonusExpired(int elapsed) { return elapsed > SceneMaps::kBonusExpiry || elapsed < 0; }

void setNumber(eng::Label* label, int value) {
    if (!label) return;
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    label->setString(text);
}

}  // namespace

const SceneMaps::BonusReward SceneMaps::arrBonusReward[kBonusRewards] = {
    {14, RewardKind::Gold, 50, "quest/ic00.png", "+50"},      {22, RewardKind::Gold, 100, "quest/ic00.png", "+100"},
    {25, RewardKind::Gold, 200, "quest/ic00.png", "+200"},    {40, RewardKind::Silver, 100, "quest/ic01.png", "+100"},
    {48, RewardKind::Silver, 200, "quest/ic01.png", "+200"},  {51, RewardKind::Silver, 400, "quest/ic01.png", "+400"},
    {66, RewardKind::Exp, 200, "end/icon_exp.png", "+200"},   {74, RewardKind::Exp, 500, "end/icon_exp.png", "+500"},
    {77, RewardKind::Exp, 1000, "end/icon_exp.png", "+1000"}, {82, RewardKind::Support, 0, "equip/ics00.png", "+1"},
    {88, RewardKind::Support, 1, "equip/ics01.png", "+1"},    {93, RewardKind::Support, 2, "equip/ics02.png", "+1"},
    {99, RewardKind::Support, 3, "equip/ics03.png", "+1"},
};

const SceneMaps::BonusReward& SceneMaps::rewardForRoll(int roll) {
    const int r = std::clamp(roll, 0, 99);
    for (const BonusReward& row : arrBonusReward) {
        if (r <= row.lastRoll) return row;
    }
    return arrBonusReward[kBonusRewards - 1];
}

void SceneMaps::initBoxes() {
    auto crate = eng::Sprite::create("menu/icon_crate.png");
    auto tab = eng::Sprite::create("menu/tab_amount.png");
    tab->setPosition(90, 20);
    imgBoxBadge_ = crate->add(std::move(tab));
    auto count = eng::Label::create("0", screenlook::kFont, 24);
    count->setPosition(90, 20);
    labelBox_ = crate->add(std::move(count));
    crate_ = add(std::move(crate), 3);
    placeCrate();

    auto box = eng::Sprite::create("menu/icon_crate.png");
    auto badge = eng::Sprite::create("menu/bw_v.png");
    badge->setPosition(70, 20);
    badge->setScale(0.4f);
    box->addChild(std::move(badge));
    // Placed as the timer stands now, without restarting it: otherwise a box that is not due
    // would flash on screen until the first tick moves it away.
    const int elapsed = bonusElapsed(eng::wallClockSeconds(), timeBonusStart_);
    const bool due = !bonusExpired(elapsed) && elapsed >= kBonusWait;
    box->setPosition(due ? kBonusShown : kBonusHidden);
    bonusBox_ = add(std::move(box), 3);
}

void SceneMaps::placeCrate() {
    showBoxCount();
    crate_->setPosition(ControlData::varBox >= 1 ? kCrateShown : kCrateHidden);
}

void SceneMaps::showBoxCount() {
    setNumber(labelBox_, ControlData::varBox);
    if (!labelBox_ || !imgBoxBadge_) return;
    // The badge stretches for a longer count, up to twice its width; past that the count narrows.
    const float badge = imgBoxBadge_->getContentSize().width;
    const float text = labelBox_->getContentSize().width;
    if (badge <= 0.0f) return;
    const float stretch = std::clamp((text + kBadgeMargin) / badge, 1.0f, kBadgeMaxStretch);
    imgBoxBadge_->setScaleX(stretch);
    labelBox_->fitToWidth(badge * stretch - kBadgeMargin);
}

void SceneMaps::updateBonusBox(float) {
    const double now = eng::wallClockSeconds();
    const int elapsed = bonusElapsed(now, timeBonusStart_);
    if (bonusExpired(elapsed)) {
        auto& store = eng::Services::store();
        store.setDouble("zh", now);
        timeBonusStart_ = store.getDouble("zh", now);
        return;
    }
    bonusBox_->setPosition(elapsed >= kBonusWait ? kBonusShown : kBonusHidden);
}

bool SceneMaps::isBonusDue() const {
    const int elapsed = bonusElapsed(eng::wallClockSeconds(), timeBonusStart_);
    return !bonusExpired(elapsed) && elapsed >= kBonusWait;
}

void SceneMaps::didGetRewardedAds(bool success) {
    // A box pays once: a second answer (two touches asked twice) finds it restarted and pays nothing.
    if (!success || !isBonusDue()) return;
    // The restarted timer and the reward are one change: saved apart, a restart could either
    // lose the reward or show the box again.
    ControlData::Transaction change;
    auto& store = eng::Services::store();
    const double now = eng::wallClockSeconds();
    store.setDouble("zh", now);
    timeBonusStart_ = store.getDouble("zh", now);
    if (bonusBox_) bonusBox_->setPosition(kBonusHidden);
    showLayerBonus();
}

void SceneMaps::initLayerBonus() {
    auto layer = std::make_unique<eng::ColorLayer>(eng::Color4B{0, 0, 0, kDimOpacity});
    // The dimming is the layer's own; the panel on it stays fully opaque.
    layer->setCascadeOpacityEnabled(false);
    layer->setPosition(0, 0);
    // A panel: while it shows, nothing beneath it reacts. Its own OK button is drawn above this
    // listener and still gets its touches.
    auto modal = std::make_shared<eng::TouchListener>();
    modal->swallow = true;
    modal->onBegan = [this](const eng::Touch&) { return layerBonus_ != nullptr && layerBonus_->isVisible(); };
    layer->addTouchListener(std::move(modal));

    auto menu = eng::Menu::create();
    menu->setPosition(0, 0);
    auto ok = eng::MenuItem::createFaded("menu/btn_ok.png", 100, [this](eng::MenuItem* s) { buttonOk(s); });
    ok->setPosition(640, 232);
    menu->addItem(std::move(ok));
    layer->addChild(std::move(menu), 3);

    auto title = eng::Label::create("CONGRATULATIONS! YOU HAVE GOT", screenlook::kFont, 40);
    title->setPosition(640, 640);
    layer->addChild(std::move(title));

    // The panel's effect is the interface effect skeleton the loading scene has cached already;
    // it is read from its files only when the cache lacks it.
    auto data = ControlData::skeleRendererCache.contains("27")
                    ? ControlData::cachedSkeleton("27")
                    : eng::loadSkeleton("spine/effect_ui.json", "spine/effect_ui.atlas", 1.0f);
    auto effect = eng::SkeletonNode::create(std::move(data));
    effect->setSkin("default");
    effect->setAnimation(0, "effect_reward", true);
    effect->setPosition(640, 424);
    effect->setScale(1.2f);
    layer->addChild(std::move(effect));

    auto icon = eng::Sprite::create("quest/ic00.png");
    icon->setPosition(640, 424);
    icon->setScale(1.4f);
    imgReward_ = layer->add(std::move(icon), 3);

    auto amount = eng::Label::create("+300", screenlook::kFont, 44);
    amount->setPosition(640, 360);
    labelReward_ = layer->add(std::move(amount), 3);

    layer->setVisible(false);
    layerBonus_ = add(std::move(layer), 30);
}

void SceneMaps::showLayerBonus() { showLayerBonus(eng::randomInt() % 100); }

void SceneMaps::showLayerBonus(int roll) {
    const BonusReward& row = rewardForRoll(roll);
    // The reward is saved before the panel shows it, with whatever the caller's action changed.
    ControlData::Transaction change;
    switch (row.kind) {
        case RewardKind::Gold:
            ControlData::add(ControlData::varGoldGame, row.amount);
            loadCurrencies();
            break;
        case RewardKind::Silver:
            ControlData::add(ControlData::varSilverGame, row.amount);
            loadCurrencies();
            break;
        case RewardKind::Exp:
            ControlData::add(ControlData::varExpGame, row.amount);
            loadExp();
            break;
        case RewardKind::Support:
            ControlData::setSupportNum(row.amount,
                                       ControlData::addSaturated(ControlData::getSupportNum(row.amount), 1));
            break;
    }
    change.commit();
    if (!layerBonus_) return;  // no panel yet (the screen is still being built)
    layerBonus_->setVisible(true);
    imgReward_->setTexture(row.icon);
    if (row.kind == RewardKind::Support) {
        // A support item is named: its icon alone does not say which one was won.
        char text[48];
        std::snprintf(text, sizeof text, "%s %s", row.text, ControlData::arrSupportName[row.amount]);
        labelReward_->setString(text);
    } else {
        labelReward_->setString(row.text);
    }
}

void SceneMaps::hiddenLayerBonus() {
    showBoxCount();
    layerBonus_->setVisible(false);
    ControlData::saveDataPlay();
}

void SceneMaps::buttonOk(eng::MenuItem*) { hiddenLayerBonus(); }
