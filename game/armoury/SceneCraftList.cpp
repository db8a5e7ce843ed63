// The craft screen's list and selection: filling the rows for the open tab, the selected item's
// price and button state, the glows, and the craft/upgrade step itself.

#include <algorithm>
#include <cstdio>

#include "engine/core/Action.h"
#include "engine/core/Warning.h"
#include "engine/nodes/Button.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ScrollView.h"
#include "engine/nodes/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"
#include "game/armoury/SceneCraft.h"
#include "game/armoury/SceneCraftLook.h"
#include "game/data/ControlData.h"

namespace {

constexpr int kTopLevel = TableIndex::kItemLevels - 1;
// Inner y that shows the top of the list: view height 636 less inner height 2240.
constexpr float kListTop = 636.0f - 2240.0f;
constexpr float kBlinkHalf = 0.2f;
constexpr uint8_t kBlinkDim = 96;
constexpr float kRefusalShows = 1.5f;
constexpr float kRefusalFade = 0.4f;

eng::Vec2 rowPosition(int row) { return {190, 2170.0f - 140.0f * static_cast<float>(row)}; }

int rowsOfTab(int tab) { return tab == 1 ? TableIndex::kBodies : TableIndex::kGuns; }

void setText(eng::Label* label, const char* format, double value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, format, value);
    label->setString(buf);
}

void setInt(eng::Label* label, int value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d", value);
    label->setString(buf);
}

// The preview window of the price panel, and the height of the platform ring drawn in it.
constexpr eng::Rect kPreviewWindow{222, 204, 536, 458};
constexpr float kPreviewFloor = 232.0f;
constexpr float kPreviewFill = 0.9f;

// Shows a preview at its own place and scale when it fits the preview window; a figure drawn
// larger than the window is shrunk to fit and stood on the platform instead of spilling over the
// prices and the button.
void fitPreview(eng::SkeletonNode* figure, eng::Vec2 at, float scale) {
    figure->setPosition(at);
    figure->setScale(scale);
    figure->update(0.0f);
    const eng::Rect box = figure->getBoundingBox();
    const eng::Size& win = kPreviewWindow.size;
    if (box.size.height <= win.height && box.size.width <= win.width) return;
    const float k = kPreviewFill * std::min(win.height / box.size.height, win.width / box.size.width);
    figure->setScale(scale * k);
    const eng::Rect fitted = figure->getBoundingBox();
    figure->setPosition(at.x + kPreviewWindow.midX() - fitted.midX(), at.y + kPreviewFloor - fitted.minY());
}

bool canPay(const int* price) {
    return ControlData::varMoneyGame >= price[0] && ControlData::varGoldGame >= price[1] &&
           ControlData::varSilverGame >= price[2];
}

}  // namespace

void SceneCraft::readItem(int item, int& level, const int*& price, int& required) const {
    if (inTabCraft == 1) {
        const int b = TableIndex::body(item);
        level = ControlData::getBodyLevel(b);
        price = ControlData::arrBodyCostUpgrade[b][level];
        required = ControlData::arrBodyRequireLevel[b];
    } else {
        const int g = TableIndex::gun(item);
        level = ControlData::getGunLevel(g);
        price = ControlData::arrGunCostUpgrade[g][level];
        required = ControlData::arrGunRequireLevel[g];
    }
}

void SceneCraft::loadRow(int i) {
    Row& row = rows_[i];
    int level = 0;
    const int* price = nullptr;
    int required = 0;
    readItem(i, level, price, required);
    row.button->setVisible(true);
    row.stars->setTexture(arrTextStar[level]);
    row.crafted->setVisible(level > 0);
    if (inTabCraft == 1) {
        row.icon->setTexture(ControlData::arrBodyImgIcon[i]);
        row.statIcon1->setTexture("craft/icon_heart.png");
        row.statIcon2->setVisible(false);
        setText(row.stat1, "%.0f", ControlData::arrBodyInfo[i][level]);
        row.stat2->setVisible(false);
        row.name->setString(ControlData::arrBodyName[i]);
    } else {
        row.icon->setTexture(ControlData::arrGunImgIcon[i]);
        row.statIcon1->setTexture("craft/icon_atk.png");
        row.statIcon2->setVisible(true);
        row.statIcon2->setTexture("craft/icon_speed.png");
        setText(row.stat1, "%.0f", ControlData::arrGunInfo[i][level][0]);
        row.stat2->setVisible(true);
        setText(row.stat2, "%.2f", ControlData::arrGunInfo[i][level][1]);
        row.name->setString(ControlData::arrGunName[i]);
    }
    char buf[48];
    std::snprintf(buf, sizeof buf, "Require Level: %d/%d", ControlData::varLevelGame, required);
    row.require->setString(buf);
}

void SceneCraft::loadSceneUpgrade() {
    inItemSelect = 0;
    list_->setInnerPosition({0, kListTop});
    border_->setPosition(rowPosition(0));

    const bool bodies = inTabCraft == 1;
    tabBody_->setTexture(bodies ? "craft/bb_on.png" : "craft/bb_off.png");
    tabGun_->setTexture(bodies ? "craft/bg_off.png" : "craft/bg_on.png");
    bodyPreview_->setVisible(bodies);
    gunPreview_->setVisible(!bodies);

    const int shown = rowsOfTab(inTabCraft);
    for (int i = 0; i < kRows; ++i) {
        if (i < shown) {
            loadRow(i);
            rowGlows_[i]->setVisible(isLoadEnoughUpdate(i));
        } else {
            rows_[i].button->setVisible(false);
            rowGlows_[i]->setVisible(false);
        }
    }
    loadFontsGames();
}

void SceneCraft::loadFontsGames() {
    // Rows beyond the open tab are hidden and cannot be chosen; this keeps the tables safe anyway.
    const int s = std::clamp(inItemSelect, 0, rowsOfTab(inTabCraft) - 1);
    inItemSelect = s;
    border_->setPosition(rowPosition(s));

    char skin[32];
    if (inTabCraft == 1) {
        std::snprintf(skin, sizeof skin, "character_0%d", s + 1);
        bodyPreview_->setSkin(skin);
        fitPreview(bodyPreview_, craftlook::kBodyPreviewAt, craftlook::kPreviewScale);
    } else {
        std::snprintf(skin, sizeof skin, s < 10 ? "gun_0%d" : "gun_%d", s);
        gunPreview_->setSkin(skin);
        fitPreview(gunPreview_, craftlook::kGunPreviewAt, craftlook::kPreviewScale);
    }

    int level = 0;
    const int* price = nullptr;
    int required = 0;
    readItem(s, level, price, required);
    inLevelSelect = level;
    arrCostSelect = {price[0], price[1], price[2]};

    Row& row = rows_[s];
    if (inTabCraft == 1) {
        setText(row.stat1, "%.0f", ControlData::arrBodyInfo[s][level]);
    } else {
        setText(row.stat1, "%.0f", ControlData::arrGunInfo[s][level][0]);
        setText(row.stat2, "%.2f", ControlData::arrGunInfo[s][level][1]);
    }
    row.stars->setTexture(arrTextStar[level]);
    row.crafted->setVisible(level > 0);

    showNextStats(s, level);
    currencies_.show();

    const int have[3] = {ControlData::varMoneyGame, ControlData::varGoldGame, ControlData::varSilverGame};
    const bool maxed = level >= kTopLevel;
    bool affordable = true;
    for (int i = 0; i < 3; ++i) {
        eng::Label* label = priceLabels_[i];
        // A maxed item has no next step to pay for: its prices read MAX, calmly.
        const bool isShort = !maxed && have[i] < arrCostSelect[i];
        if (maxed) {
            label->setString("MAX");
        } else {
            setInt(label, arrCostSelect[i]);
        }
        affordable = affordable && !isShort;
        label->setColor(maxed ? craftlook::kPriceMax : (isShort ? craftlook::kPriceShort : craftlook::kPriceOk));
        if (isShort == priceShort_[i]) continue;
        priceShort_[i] = isShort;
        label->stopAllActions();
        if (isShort) {
            // It dims and brightens, never fading out: the price stays readable.
            label->runAction(eng::actions::repeatForever(eng::actions::sequenceOf(
                eng::actions::fadeTo(kBlinkHalf, 255), eng::actions::fadeTo(kBlinkHalf, kBlinkDim))));
        } else {
            // Stopped mid-fade it would stay dim.
            label->setOpacity(255);
        }
    }

    const bool allowed = ControlData::varLevelGame >= required && affordable;
    if (level == 0) {
        buttonAction_->setTexture(allowed ? "craft/bc00.png" : "craft/bc01.png");
        buttonAction_->setTag(allowed ? 0 : 1);
    } else if (level < kTopLevel) {
        buttonAction_->setTexture(allowed ? "craft/ug00.png" : "craft/ug01.png");
        buttonAction_->setTag(allowed ? 0 : 1);
    } else {
        buttonAction_->setTexture("craft/ug01.png");
        buttonAction_->setTag(1);
    }
}

void SceneCraft::showNextStats(int item, int level) {
    char text[96];
    const int next = std::min(level + 1, kTopLevel);
    const bool maxed = level >= kTopLevel;
    if (inTabCraft == 1) {
        const double now = ControlData::arrBodyInfo[item][level];
        if (maxed) {
            std::snprintf(text, sizeof text, "HP %.0f   MAX LEVEL", now);
        } else {
            std::snprintf(text, sizeof text, "HP %.0f \u2192 %.0f", now, ControlData::arrBodyInfo[item][next]);
        }
    } else {
        const auto& info = ControlData::arrGunInfo[item];
        if (maxed) {
            std::snprintf(text, sizeof text, "ATK %.0f   SPD %.2f   MAX LEVEL", info[level][0], info[level][1]);
        } else {
            std::snprintf(text, sizeof text, "ATK %.0f \u2192 %.0f   SPD %.2f \u2192 %.2f", info[level][0],
                          info[next][0], info[level][1], info[next][1]);
        }
    }
    statsNext_->setString(text);
}

void SceneCraft::showRefusal() {
    int level = 0;
    const int* price = nullptr;
    int required = 0;
    readItem(inItemSelect, level, price, required);
    char text[64];
    if (level >= kTopLevel) {
        std::snprintf(text, sizeof text, "Already at the top level");
    } else if (ControlData::varLevelGame < required) {
        std::snprintf(text, sizeof text, "Needs player level %d", required);
    } else {
        // The currencies that fall short, in the order the prices show them.
        static const char* const kNames[3] = {"money", "gold", "silver"};
        const int have[3] = {ControlData::varMoneyGame, ControlData::varGoldGame, ControlData::varSilverGame};
        int n = std::snprintf(text, sizeof text, "Not enough");
        bool first = true;
        for (int i = 0; i < 3 && n > 0 && n < static_cast<int>(sizeof text); ++i) {
            if (have[i] >= price[i]) continue;
            n += std::snprintf(text + n, sizeof text - static_cast<size_t>(n), first ? " %s" : ", %s", kNames[i]);
            first = false;
        }
    }
    refusal_->setString(text);
    refusal_->stopAllActions();
    refusal_->setOpacity(255);
    refusal_->setVisible(true);
    refusal_->runAction(eng::actions::sequenceOf(eng::actions::delay(kRefusalShows), eng::actions::fadeOut(kRefusalFade)));
}

bool SceneCraft::isLoadEnoughUpdate(int item) {
    int level = 0;
    const int* price = nullptr;
    int required = 0;
    readItem(item, level, price, required);
    const bool levelOk = ControlData::varLevelGame >= required;
    if (item >= 0 && item < kRows) rows_[item].require->setColor(levelOk ? craftlook::kRowText : craftlook::kRowTooLow);
    return level < kTopLevel && canPay(price) && levelOk;
}

void SceneCraft::loadAniEffectEnough() {
    const int shown = rowsOfTab(inTabCraft);
    for (int i = 0; i < kRows; ++i) rowGlows_[i]->setVisible(i < shown && isLoadEnoughUpdate(i));
}

void SceneCraft::buttonRow(int tag) {
    if (tag < 0 || tag >= rowsOfTab(inTabCraft)) return;
    refusal_->stopAllActions();
    refusal_->setVisible(false);
    inItemSelect = tag;
    loadFontsGames();
}

void SceneCraft::buttonUpgrade() {
    const int s = inItemSelect;
    int level = 0;
    const int* price = nullptr;
    int required = 0;
    readItem(s, level, price, required);
    // Checked again at the moment of paying, from the profile as it is now: the button's state is
    // only as fresh as the last selection, and nobody may pay more than they have.
    if (level >= kTopLevel || ControlData::varLevelGame < required || !canPay(price)) {
        loadFontsGames();
        return;
    }
    const int next = level + 1;
    const bool bodies = inTabCraft == 1;
    // The new level and its price are saved together, or neither is.
    ControlData::Transaction change;
    // The level is stored before anything is paid: a step whose level the store did not keep is
    // not a step, so the player keeps the price and sees no reward.
    if (!(bodies ? ControlData::setBodyLevel(s, next) : ControlData::setGunLevel(s, next))) {
        eng::warn("", std::string("craft: the new level of ") + (bodies ? "body " : "gun ") + std::to_string(s) +
                          " could not be saved; nothing was paid");
        bodies ? ControlData::setBodyLevel(s, level) : ControlData::setGunLevel(s, level);
        loadAniEffectEnough();
        loadFontsGames();
        return;
    }
    ControlData::varMoneyGame -= price[0];
    ControlData::varGoldGame -= price[1];
    ControlData::varSilverGame -= price[2];
    change.commit();
    loadAniEffectEnough();
    loadFontsGames();
    showLayerBonus(s, inLevelSelect);
}
