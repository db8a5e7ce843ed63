// The level and experience bar, the currency rows with their shop shortcuts, and the hints that
// light the craft and daily-task buttons.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "engine/core/Action.h"
#include "engine/core/Scene.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"
#include "game/data/ControlData.h"
#include "game/data/ScreenLook.h"
#include "game/hub/SceneMaps.h"

namespace {

constexpr float kHintFade = 0.2f;
// Space kept between a currency value and the shop shortcut beside it.
constexpr float kCurrencyGap = 4.0f;

// The pointer leads to the live balance, so a redraw reads the current value and the table itself
// never has to be refreshed.
struct CurrencyRow {
    int* value;
    eng::Color3B colour;
};

// The row index is shared: row i supplies the value and colour for labelCurrency_[i], sits at
// rowY(i) and takes the icon menu/ic<i>.png, so reordering the rows means renaming the pictures
// too.
const CurrencyRow kCurrencyRows[3] = {
    {&ControlData::varMoneyGame, {84, 255, 0}},
    {&ControlData::varGoldGame, {255, 255, 0}},
    {&ControlData::varSilverGame, {203, 218, 221}},
};

// Rows run downwards 48 units apart: 740, 692 and 644 for i = 0, 1, 2.
float rowY(int i) { return 740.0f - 48.0f * static_cast<float>(i); }

// The price holds money, gold and silver in that order, and all three must be covered at once.
// Holding exactly the price is enough.
bool affordable(const int (&cost)[3]) {
    return cost[0] <= ControlData::varMoneyGame && cost[1] <= ControlData::varGoldGame &&
           cost[2] <= ControlData::varSilverGame;
}

// The fade repeats for ever, 0.2 s in and 0.2 s out. It works on opacity while loadImgTouch
// switches visibility, so neither undoes the other. The caller owns the figure until it is added
// to the layer.
std::unique_ptr<eng::SkeletonNode> makeHint(const char* animation, eng::Vec2 pos) {
    auto hint = eng::SkeletonNode::create(ControlData::cachedSkeleton("27"));
    hint->setToSetupPose();
    hint->update(0.0f);
    hint->setSkin("default");
    hint->setAnimation(0, animation, true);
    hint->setPosition(pos);
    hint->runAction(eng::actions::repeatForever(
        eng::actions::sequenceOf(eng::actions::fadeIn(kHintFade), eng::actions::fadeOut(kHintFade))));
    return hint;
}

}  // namespace

// The label texts and the zero bar are placeholders. loadExp comes last because it skips any
// widget whose pointer is not yet stored.
void SceneMaps::initLoaddingBar() {
    auto frame = eng::Sprite::create("menu/lv01.png");
    frame->setPosition(640, 740);
    addChild(std::move(frame));

    auto level = eng::Label::create("", screenlook::kFont, 32);
    level->setPosition(428, 740);
    labelLevel_ = add(std::move(level));

    auto bar = eng::ProgressBar::create("menu/lv02.png", eng::FillFrom::Left);
    bar->setPercentage(0.0f);
    bar->setPosition(686, 740);
    barExp_ = add(std::move(bar));

    auto exp = eng::Label::create("000/000", screenlook::kFont, 32);
    exp->setColor({38, 78, 90});
    exp->setPosition(686, 740);
    labelExp_ = add(std::move(exp));

    loadExp();
}

// The level is derived afresh from the total experience, and varLevelGame is brought into line
// with it before anything is drawn.
void SceneMaps::loadExp() {
    const int level = ControlData::convertExpToLevel();
    ControlData::varLevelGame = level;
    // These values stand at the top level, which has no next threshold: a full bar and the text
    // "0/0".
    int percent = 100;
    int current = 0;
    int needed = 0;
    // Levels count from 1, so entry level - 1 is where the current level starts and entry level is
    // where the next begins. With thresholds 100 and 300 and a total of 150, current is 50, needed
    // is 200 and the bar shows 25 percent.
    if (level < TableIndex::kPlayerLevels) {
        const int base = ControlData::arrExpLevel[level - 1];
        // A damaged total far below the first band must not overflow on its way to the bar.
        current = ControlData::addSaturated(ControlData::varExpGame, -base);
        needed = ControlData::arrExpLevel[level] - base;
        // The product is taken in 64 bits, since current * 100 would overflow an int above
        // 21,474,836. A band of zero width gives 0 instead of a division by zero.
        percent = needed != 0 ? static_cast<int>(std::clamp<int64_t>(int64_t{current} * 100 / needed, 0, 100)) : 0;
    }
    char text[32];
    if (barExp_) barExp_->setPercentage(static_cast<float>(percent));
    if (labelExp_) {
        // A total below its level's start (a defeat took back more than the level held) reads 0.
        std::snprintf(text, sizeof text, "%d/%d", std::max(current, 0), needed);
        labelExp_->setString(text);
    }
    if (labelLevel_) {
        std::snprintf(text, sizeof text, "Lv.%d", ControlData::varLevelGame);
        labelLevel_->setString(text);
    }
}

void SceneMaps::initSaveNotice() {
    auto notice = eng::Label::create("Progress cannot be saved on this device", screenlook::kFont, 24);
    notice->setColor({255, 110, 90});
    notice->setPosition(640, 26);
    // A dark strip under the line keeps it readable over the robot's platform.
    const float width = notice->getContentSize().width + 32.0f;
    // The strip is placed by its lower left corner, hence the half width taken off 640. It spans y
    // 8 to 44, centred on the text at 26.
    auto back = std::make_unique<eng::ColorLayer>(eng::Color4B{0, 0, 0, 170}, eng::Size{width, 36.0f});
    back->setAnchorPoint({0, 0});
    back->setPosition(640.0f - width / 2.0f, 8.0f);
    saveNoticeBack_ = add(std::move(back), 19);
    labelSaveNotice_ = add(std::move(notice), 20);
    updateSaveNotice();
}

// Called on every tick as well as at set-up, so the notice follows the save state in both
// directions while the hub is open.
void SceneMaps::updateSaveNotice() {
    const bool failing = ControlData::isSaveFailing();
    if (labelSaveNotice_) labelSaveNotice_->setVisible(failing);
    if (saveNoticeBack_) saveNoticeBack_->setVisible(failing);
}

void SceneMaps::initFonts() {
    auto shortcuts = eng::Menu::create();
    shortcuts->setPosition(0, 0);
    for (int i = 0; i < 3; ++i) {
        const float y = rowY(i);
        auto back = eng::Sprite::create("menu/bar_credit.png");
        back->setPosition(140, y);
        addChild(std::move(back));

        char file[24];
        std::snprintf(file, sizeof file, "menu/ic%d.png", i);
        auto icon = eng::Sprite::create(file);
        icon->setPosition(30, y);
        addChild(std::move(icon));

        auto value = eng::Label::create("", screenlook::kFont, 32);
        value->setColor(kCurrencyRows[i].colour);
        value->setPosition(140, y);
        labelCurrency_[i] = add(std::move(value), 2);

        auto shop = eng::MenuItem::createFaded("menu/bac.png", 100, [this](eng::MenuItem* s) { buttonShop(s); });
        // The position must be set before the bounding box is read below. With a left edge at 210,
        // the room would be 2 * (210 - 4 - 140) = 132.
        shop->setPosition(230, y);
        // A value stays centred on its bar; from six digits on it is narrowed so it does not run
        // under the shortcut.
        currencyRoom_ = 2.0f * (shop->getBoundingBox().minX() - kCurrencyGap - 140.0f);
        shortcuts->addItem(std::move(shop));
    }
    addChild(std::move(shortcuts), 3);
    // Needs the labels and currencyRoom_ from the loop above.
    loadCurrencies();
}

// A reward can arrive before the labels exist, so missing ones are skipped. The text is set before
// the fit, which has to measure the new value.
void SceneMaps::loadCurrencies() {
    char text[16];
    for (int i = 0; i < 3; ++i) {
        if (!labelCurrency_[i]) continue;
        std::snprintf(text, sizeof text, "%d", *kCurrencyRows[i].value);
        eng::Label* label = labelCurrency_[i];
        label->setString(text);
        label->fitToWidth(currencyRoom_);
    }
}

void SceneMaps::initCheckMission() {
    skeCraftHint_ = add(makeHint("effect_button_craft", {56, 500}), 5);
    skeQuestHint_ = add(makeHint("effect_button_quest", {1220, 500}), 5);
    // Both hints must exist by now, as loadImgTouch uses them unchecked.
    loadImgTouch();
}

void SceneMaps::loadImgTouch() {
    skeCraftHint_->setVisible(isOnCraft());
    skeQuestHint_->setVisible(isOnMission());
}

// Each price is looked up by the item's current level, and the first affordable one ends the
// search.
bool SceneMaps::isOnCraft() {
    for (int g = 0; g < TableIndex::kGuns; ++g) {
        if (affordable(ControlData::arrGunCostUpgrade[g][ControlData::getGunLevel(g)])) return true;
    }
    for (int b = 0; b < TableIndex::kBodies; ++b) {
        if (affordable(ControlData::arrBodyCostUpgrade[b][ControlData::getBodyLevel(b)])) return true;
    }
    return false;
}

// A true arrMissionReceive entry means the reward is still waiting. Progress of 12 against a
// target of 10 lights the hint while that flag is set, and no longer once it is cleared.
bool SceneMaps::isOnMission() {
    for (int i = 0; i < TableIndex::kTasks; ++i) {
        if (ControlData::arrMissionReceive[i] &&
            ControlData::arrMisionCheck[i][0] >= ControlData::arrMisionCheck[i][1]) {
            return true;
        }
    }
    return false;
}
