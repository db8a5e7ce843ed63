// The skill panel below the slots: per skill its name, level, description, the value its level
// gives, the price of the next level and the upgrade button that pays it.

#include <algorithm>
#include <cstdio>

#include "engine/core/Action.h"
#include "engine/core/Warning.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "game/armoury/SceneEquip.h"
#include "game/armoury/SceneEquipLook.h"
#include "game/data/ControlData.h"

using equiplook::addLabel;
using equiplook::addSprite;
using equiplook::setInt;

const char* const SceneEquip::arrSkillName[2] = {"Magnetic Shield", "Bullet Rain"};
const char* const SceneEquip::arrSkillDes[2] = {"Makes you invulnerable for a few seconds",
                                                "Bombs rain down across the whole field"};
const char* const SceneEquip::arrSkillDes2[2] = {"Cooldown", "Base damage"};

namespace {

// Skill s's row lies this much lower than skill 0's.
float rowDrop(int skill) { return 104.0f * static_cast<float>(skill); }

eng::Vec2 buttonAt(int skill) { return {744, 238 - rowDrop(skill)}; }

// Where a top-level skill's button goes: past the right edge, out of every touch's reach.
constexpr eng::Vec2 kButtonAway{1500, 100};

// Space kept between a text and what stands next to it.
constexpr float kGap = 6.0f;

constexpr eng::Color3B kCannotPay{140, 140, 140};
constexpr float kNoticeShows = 1.5f;
/// From where "NEXT LEVEL" starts to the panel's right edge.
constexpr float kNextRoom = 196.0f;

void showValue(eng::Label* label, int skill, int level) {
    setInt(label, skill == 0 ? "%ds" : "%d", ControlData::arrSkillInfo[skill][level]);
}

}  // namespace

void SceneEquip::initItemSkill() {
    addSprite(this, "img/iss.png", {100, 260})->setScale(0.6f);
    addSprite(this, "img/ism.png", {100, 160})->setScale(0.6f);

    for (int s = 0; s < 2; ++s) {
        const int level = ControlData::getSkillLevel(s);
        const float d = rowDrop(s);

        eng::Sprite* button = addSprite(this, "equip/button_upgrade.png", buttonAt(s));
        button->setScale(0.4f);
        addSprite(button, "img/icm.png", {72, 50});
        eng::Label* price = addLabel(button, "", 44, {132, 50});
        price->setAnchorPoint({0, 0.5f});
        price->setColor(equiplook::kPrice);
        setInt(price, "%d", ControlData::arrSkillCost[s][level]);
        skillButtons_[s] = button;
        skillPrices_[s] = price;

        addLabel(this, arrSkillName[s], 28, {172, 272 - d});
        skillLevels_[s] = addLabel(this, "", 20, {168, 248 - d});
        setInt(skillLevels_[s], "Level %d/10", level);
        skillNexts_[s] = addLabel(this, "", 24, {640, 272 - d}, true);
        eng::Label* des = addLabel(this, arrSkillDes[s], 20, {168, 228 - d});
        // Narrowed rather than run under the button.
        des->fitToWidth(button->getBoundingBox().minX() - kGap - des->getPositionX());
        eng::Label* des2 = addLabel(this, arrSkillDes2[s], 20, {168, 208 - d});
        // The value stands beside its caption; a font wider than the panel was drawn for pushes it
        // right rather than letting the two run into each other.
        const float valueX = std::max(268 + 20.0f * static_cast<float>(s), des2->getBoundingBox().maxX() + kGap);
        skillValues_[s] = addLabel(this, "", 20, {valueX, 208 - d}, true);
        skillValues_[s]->setColor(equiplook::kHighlight);
        showValue(skillValues_[s], s, level);
    }
    loadItemSkill(0);
    loadItemSkill(1);
}

void SceneEquip::loadItemSkill(int skill) {
    const int s = TableIndex::skill(skill);
    const int level = ControlData::getSkillLevel(s);
    if (level >= kSkillTop) {
        skillButtons_[s]->setPosition(kButtonAway);
        skillNexts_[s]->setString("MAX LEVEL");
        skillNexts_[s]->setColor(equiplook::kHighlight);
    } else {
        skillButtons_[s]->setPosition(buttonAt(s));
        setInt(skillPrices_[s], "%d", ControlData::arrSkillCost[s][level]);
        skillNexts_[s]->setString("NEXT LEVEL");
        skillNexts_[s]->setColor(equiplook::kText);
    }
    skillNexts_[s]->fitToWidth(kNextRoom);
    setInt(skillLevels_[s], "Level %d/10", level);
    showValue(skillValues_[s], s, level);
    // A step the player cannot pay for looks it: a grey button and a red price.
    const bool affordable = level < kSkillTop && ControlData::varMoneyGame >= ControlData::arrSkillCost[s][level];
    skillButtons_[s]->setColor(affordable ? eng::colors::kWhite : kCannotPay);
    skillPrices_[s]->setColor(affordable ? equiplook::kPrice : craftlook::kPriceShort);
    currencies_.show();
}

void SceneEquip::showSkillNotice(int skill, const char* text) {
    // In place of "NEXT LEVEL" for a moment, then the row shows itself again.
    eng::Label* notice = skillNexts_[skill];
    notice->stopAllActions();
    notice->setString(text);
    notice->fitToWidth(kNextRoom);
    notice->setColor(craftlook::kPriceShort);
    notice->runAction(eng::actions::sequenceOf(eng::actions::delay(kNoticeShows),
                                               eng::actions::callFunc([this, skill] { loadItemSkill(skill); })));
}

void SceneEquip::buttonUpgradeSkill(int skill) {
    const int s = TableIndex::skill(skill);
    const int level = ControlData::getSkillLevel(s);
    // The button is out of reach at the top level; a stored level at the top is checked here too,
    // so no level beyond the tables is ever written.
    if (level >= kSkillTop) return;
    const int price = ControlData::arrSkillCost[s][level];
    if (ControlData::varMoneyGame < price) {
        // Said, not silently ignored: the player learns why nothing happened.
        showSkillNotice(s, "Not enough money");
        return;
    }
    // The new level and its price are saved together, or neither is.
    ControlData::Transaction change;
    // The level is stored before anything is paid: an upgrade the store did not keep is not an
    // upgrade, and the player keeps the money.
    if (!ControlData::setSkillLevel(s, level + 1)) {
        eng::warn("", "equip: the new level of skill " + std::to_string(s) + " could not be saved; nothing was paid");
        ControlData::setSkillLevel(s, level);
        loadItemSkill(s);
        showSkillNotice(s, "Could not be saved: try again");
        return;
    }
    ControlData::varMoneyGame -= price;
    change.commit();
    loadItemSkill(s);
}
