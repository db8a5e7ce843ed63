// The equipment panels: the stats line, the four slots, the grid of items for the open slot with
// its information block, choosing a slot and equipping an item.

#include <array>
#include <cstdio>

#include "engine/core/Action.h"
#include "engine/core/Warning.h"
#include "engine/nodes/Button.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ScrollView.h"
#include "engine/nodes/Sprite.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/Services.h"
#include "game/armoury/SceneEquip.h"
#include "game/armoury/SceneEquipLook.h"
#include "game/data/ControlData.h"

using equiplook::addLabel;
using equiplook::addSprite;
using equiplook::setInt;
using equiplook::setReal;

namespace {

constexpr eng::Vec2 kGridOrigin{872, 104};
constexpr eng::Size kGridView{400, 468};
/// Room for the player's level before the heart icon, and for an owned count inside its cell.
constexpr float kLevelRoom = 132.0f;
constexpr float kCountRoom = 92.0f;
constexpr eng::Size kGridInner{400, 724};
// Inner y that shows the top of the grid: view height less inner height.
constexpr float kGridTop = 468.0f - 724.0f;
// The marker stands this far from its cell's centre.
constexpr eng::Vec2 kMarkerOffset{16, 14};
constexpr float kBlinkHalf = 0.2f;
constexpr uint8_t kNotChoosable = 160;
constexpr eng::Color3B kOwnedTint{255, 255, 255};
constexpr eng::Color3B kLockedTint{120, 120, 120};

// Slot pictures, which are also the slots' touch areas.
constexpr std::array<eng::Vec2, 4> kSlotAt{{{174, 576}, {720, 576}, {174, 420}, {720, 420}}};
// Slot-type buttons above the grid: guns, body, support items.
constexpr std::array<eng::Vec2, 3> kTypeButtonAt{{{948, 688}, {1068, 688}, {1188, 688}}};

// Keys of the four choices, with what they answer when never written.
struct ChoiceKey {
    const char* key;
    int def;
};
constexpr ChoiceKey kFirstGun{"zt", 0};
constexpr ChoiceKey kSecondGun{"zy", -1};
constexpr ChoiceKey kBody{"zu", 0};
constexpr ChoiceKey kSupport{"zi", 0};

struct Write {
    ChoiceKey key;
    int value;
};

// Writes one choice of one or two keys. When a write fails every key already written is put back,
// so the store never holds half a swap (the same gun in both gun slots, or a lost second gun).
bool writeChoice(std::initializer_list<Write> writes) {
    eng::KeyValueStore& store = eng::Services::store();
    // A swap of two slots lands in one transaction.
    eng::StoreBatch batch(store);
    std::array<int, 4> old{};
    if (writes.size() > old.size()) return false;
    size_t done = 0;
    for (const Write& w : writes) {
        old[done] = store.getInt(w.key.key, w.key.def);
        const bool ok = store.setInt(w.key.key, w.value);
        ++done;
        if (ok) continue;
        for (size_t i = 0; i < done; ++i) store.setInt(writes.begin()[i].key.key, old[i]);
        eng::warn("", "equip: the choice could not be saved; the slots keep what they had");
        return false;
    }
    return batch.finish();
}

bool isGunCrafted(int gun) { return gun >= 0 && gun < TableIndex::kGuns && ControlData::getGunLevel(gun) > 0; }

bool isBodyCrafted(int body) { return body >= 0 && body < TableIndex::kBodies && ControlData::getBodyLevel(body) > 0; }

bool isSupportOwned(int item) {
    return item >= 0 && item < TableIndex::kSupportItems && ControlData::getSupportNum(item) > 0;
}

const float* gunStats(int gun) {
    const int g = TableIndex::gun(gun);
    return ControlData::arrGunInfo[g][ControlData::getGunLevel(g)];
}

float bodyBlood(int body) {
    const int b = TableIndex::body(body);
    return ControlData::arrBodyInfo[b][ControlData::getBodyLevel(b)];
}

}  // namespace

void SceneEquip::initGeneral() {
    inSlotSelect = 0;

    stats_[0] = addLabel(this, "", 28, {40, 676}, true);
    setInt(stats_[0], "Lv: %d", eng::Services::store().getInt("zb", 1));
    // Narrowed rather than run into the heart icon beside it.
    stats_[0]->fitToWidth(kLevelRoom);
    stats_[1] = addLabel(this, "", 28, {220, 676}, true);
    stats_[2] = addLabel(this, "", 28, {450, 676}, true);
    stats_[3] = addLabel(this, "", 28, {700, 676}, true);
    addSprite(this, "craft/icon_heart.png", {180, 676})->setAnchorPoint({0, 0});
    addSprite(this, "craft/icon_atk.png", {420, 676})->setAnchorPoint({0, 0});
    addSprite(this, "craft/icon_speed.png", {670, 676})->setAnchorPoint({0, 0});

    readEquipped();

    grid_ = add(eng::ScrollView::create(kGridView, kGridInner));
    grid_->setPosition(kGridOrigin);
    eng::Node* inner = grid_->getInner();
    marker_ = addSprite(inner, "equip/esi.png", getPositionItem(0) + kMarkerOffset, 2);
    marker_->runAction(eng::actions::repeatForever(
        eng::actions::sequenceOf(eng::actions::fadeOut(kBlinkHalf), eng::actions::fadeIn(kBlinkHalf))));

    for (int i = 0; i < kCells; ++i) {
        auto* cell = inner->add(eng::Button::create("equip/aaa.png", "equip/aaa.png", "equip/aaa.png"), 0, i);
        cell->setPosition(getPositionItem(i));
        cell->setClickCallback([this](eng::Button* b) { buttonItem(b); });
        cells_[i] = cell;
        cellIcons_[i] = addSprite(cell, ControlData::arrGunImgIcon[i], {64, 64});
        cellCounts_[i] = addLabel(cell, "00", 32, {20, 20});
        // The panels' dark text on a dark cell needs a light edge to be read over the icon.
        cellCounts_[i]->setOutline(equiplook::kCountEdge, 2);
    }

    infoIcons_[0] = addSprite(this, "craft/icon_atk.png", {900, 600});
    infoIcons_[0]->setAnchorPoint({0, 0});
    infoIcons_[1] = addSprite(this, "craft/icon_speed.png", {1088, 600});
    infoIcons_[1]->setAnchorPoint({0, 0});
    infoValues_[0] = addLabel(this, "300", 32, {928, 592});
    infoValues_[1] = addLabel(this, "0.00", 32, {1112, 592});
    infoName_ = addLabel(this, ControlData::arrGunName[0], 32, {900, 628});
    infoText_ = addLabel(this, ControlData::arrBodyInfoText[0], 24, {900, 592});

    typeButtons_[0] = addSprite(this, "equip/btn_g01.png", kTypeButtonAt[0]);
    typeButtons_[1] = addSprite(this, "equip/btn_b01.png", kTypeButtonAt[1]);
    typeButtons_[2] = addSprite(this, "equip/btn_s01.png", kTypeButtonAt[2]);

    slots_[0] = addSprite(this, ControlData::arrGunImgIcon[varGunFirst], kSlotAt[0]);
    slots_[1] = addSprite(this, ControlData::arrGunImgIcon[0], kSlotAt[1]);
    slots_[2] = addSprite(this, ControlData::arrBodyImgIcon[varBody], kSlotAt[2]);
    slots_[3] = addSprite(this, ControlData::arrSupportImgIcon[0], kSlotAt[3]);
    slotFrame_ = addSprite(this, "equip/slot_effect.png", kSlotAt[0], 2);
    if (varGunSecond >= 0) slots_[1]->setTexture(ControlData::arrGunImgIcon[varGunSecond]);
    if (varSupport >= 0) slots_[3]->setTexture(ControlData::arrSupportImgIcon[varSupport]);

    loadImgGeneral();
}

void SceneEquip::readEquipped() {
    varGunFirst = ControlData::getGunInUse();
    varGunSecond = ControlData::getSecondGun();
    varBody = ControlData::getBodyInUse();
    // A chosen item with none left is shown as no item; the battle deselects it the same way.
    varSupport = ControlData::getSupportInUse();
    if (varSupport >= 0 && ControlData::getSupportNum(varSupport) < 1) varSupport = -1;
}

void SceneEquip::loadImgGeneral() {
    loadImgMain();
    loadGeneral();
    funLoadImg();
    loadItemInfo();
}

void SceneEquip::loadImgMain() {
    readEquipped();

    // The slots show what the store holds, so a choice that could not be saved is not shown as made.
    slots_[0]->setTexture(ControlData::arrGunImgIcon[varGunFirst]);
    if (varGunSecond >= 0) slots_[1]->setTexture(ControlData::arrGunImgIcon[varGunSecond]);
    slots_[2]->setTexture(ControlData::arrBodyImgIcon[varBody]);
    if (varSupport >= 0) slots_[3]->setTexture(ControlData::arrSupportImgIcon[varSupport]);
    // An empty slot stays touchable: it is hidden by its opacity, not its visibility.
    slots_[1]->setOpacity(varGunSecond == -1 ? 0 : 255);
    slots_[3]->setOpacity(varSupport == -1 ? 0 : 255);
    loadStats();
}

void SceneEquip::loadStats() {
    setReal(stats_[1], "HP %.0f", bodyBlood(varBody));
    const float* gun = gunStats(varGunFirst);
    setReal(stats_[2], "ATK %.0f", gun[0]);
    setReal(stats_[3], "SPD %.2f", gun[1]);
}

void SceneEquip::loadGeneral() {
    const bool guns = inSlotSelect == 0 || inSlotSelect == 1;
    typeButtons_[0]->setTexture(guns ? "equip/btn_g01.png" : "equip/btn_g00.png");
    typeButtons_[1]->setTexture(inSlotSelect == 2 ? "equip/btn_b01.png" : "equip/btn_b00.png");
    typeButtons_[2]->setTexture(inSlotSelect == 3 ? "equip/btn_s01.png" : "equip/btn_s00.png");
}

void SceneEquip::funLoadImg() {
    for (eng::Label* count : cellCounts_) count->setVisible(false);

    // The item equipped in the open slot, -1 for an empty slot.
    int equipped = -1;
    switch (inSlotSelect) {
        case 0:
            equipped = varGunFirst;
            break;
        case 1:
            equipped = varGunSecond;
            break;
        case 2:
            equipped = varBody;
            break;
        default:
            equipped = varSupport;
            break;
    }
    marker_->setVisible(equipped >= 0);
    if (equipped >= 0) {
        marker_->setPosition(getPositionItem(equipped) + kMarkerOffset);
        updateLocationScrollView(equipped);
    } else {
        grid_->setInnerPosition({0, kGridTop});
    }

    for (int i = 0; i < kCells; ++i) {
        eng::Sprite* icon = cellIcons_[i];
        bool available = false;
        bool shown = true;
        if (inSlotSelect == 0 || inSlotSelect == 1) {
            icon->setTexture(ControlData::arrGunImgIcon[i]);
            available = ControlData::getGunLevel(i) > 0;
        } else if (inSlotSelect == 2) {
            shown = i < TableIndex::kBodies;
            if (shown) {
                icon->setTexture(ControlData::arrBodyImgIcon[i]);
                available = ControlData::getBodyLevel(i) > 0;
            }
        } else {
            shown = i < TableIndex::kSupportItems;
            if (shown) {
                icon->setTexture(ControlData::arrSupportImgIcon[i]);
                const int owned = ControlData::getSupportNum(i);
                available = owned > 0;
                if (available) {
                    setInt(cellCounts_[i], "%d", owned);
                    // A count of five digits and more is narrowed to stay inside its cell.
                    cellCounts_[i]->fitToWidth(kCountRoom);
                    cellCounts_[i]->setVisible(true);
                }
            }
        }
        // The item already in the open slot cannot be chosen again; in the second gun slot the first
        // gun can, which swaps the two.
        icon->setOpacity(!shown ? 0 : available ? 255 : kNotChoosable);
        // Faded alone, a locked icon over the dark cell looks almost like an owned one; greyed as
        // well, the player sees at a glance what can be taken.
        icon->setColor(available ? kOwnedTint : kLockedTint);
        icon->setTag(shown && available && i != equipped ? 1 : 0);
    }
}

void SceneEquip::loadItemInfo() {
    if (inSlotSelect == 0 || inSlotSelect == 1) {
        const int g = inSlotSelect == 0 ? ControlData::getGunInUse() : ControlData::getSecondGun();
        for (int i = 0; i < 2; ++i) {
            infoIcons_[i]->setVisible(true);
            infoValues_[i]->setVisible(true);
        }
        infoText_->setVisible(false);
        infoIcons_[0]->setTexture("craft/icon_atk.png");
        if (g < 0) {
            infoName_->setString("No Data");
            infoValues_[0]->setString("000");
            infoValues_[1]->setString("0.00");
        } else {
            const float* gun = gunStats(g);
            infoName_->setString(ControlData::arrGunName[g]);
            setReal(infoValues_[0], "%.0f", gun[0]);
            setReal(infoValues_[1], "%.2f", gun[1]);
        }
    } else if (inSlotSelect == 2) {
        const int b = ControlData::getBodyInUse();
        infoIcons_[0]->setVisible(true);
        infoIcons_[0]->setTexture("craft/icon_heart.png");
        infoValues_[0]->setVisible(true);
        setReal(infoValues_[0], "  HP %.0f", bodyBlood(b));
        infoIcons_[1]->setVisible(false);
        infoValues_[1]->setVisible(false);
        infoText_->setVisible(false);
        infoName_->setString(ControlData::arrBodyName[b]);
    } else {
        // The stored choice, owned or not: an item used up in battle still says what it was.
        const int s = ControlData::getSupportInUse();
        for (int i = 0; i < 2; ++i) {
            infoIcons_[i]->setVisible(false);
            infoValues_[i]->setVisible(false);
        }
        infoText_->setVisible(true);
        infoName_->setString(s < 0 ? "No Data" : ControlData::arrSupportName[s]);
        infoText_->setString(s < 0 ? "No Data" : ControlData::arrSupportInfoText[s]);
    }
}

bool SceneEquip::processTouchGeneral(eng::Vec2 location) {
    auto hits = [location](const eng::Node* n) { return n->getBoundingBox().containsPoint(location); };
    int slot = -1;
    if (hits(slots_[0]) || hits(typeButtons_[0])) {
        slot = 0;
    } else if (hits(slots_[1])) {
        slot = 1;
    } else if (hits(slots_[2]) || hits(typeButtons_[1])) {
        slot = 2;
    } else if (hits(slots_[3]) || hits(typeButtons_[2])) {
        slot = 3;
    }
    if (slot < 0 || slot == inSlotSelect) return false;
    inSlotSelect = slot;
    slotFrame_->setPosition(slots_[slot]->getPosition());
    loadImgGeneral();
    return true;
}

void SceneEquip::buttonItem(eng::Button* cell) {
    const int c = cell->getTag();
    if (c < 0 || c >= kCells || cellIcons_[c]->getTag() < 1) return;

    // A cell's tag is as fresh as the last refresh; what is equipped is checked against the profile
    // as it is now, so nothing uncrafted or used up is ever put in a slot.
    switch (inSlotSelect) {
        case 0:
            if (!isGunCrafted(c)) break;
            if (c == ControlData::getSecondGun()) {
                writeChoice({{kSecondGun, -1}, {kFirstGun, c}});
            } else {
                writeChoice({{kFirstGun, c}});
            }
            break;
        case 1: {
            const int t = ControlData::getGunInUse();
            const int y = ControlData::getSecondGun();
            if (!isGunCrafted(c)) break;
            if (c != t) {
                writeChoice({{kSecondGun, c}});
            } else if (y >= 0 && isGunCrafted(y)) {
                writeChoice({{kSecondGun, c}, {kFirstGun, y}});
            }
            break;
        }
        case 2:
            if (isBodyCrafted(c)) writeChoice({{kBody, c}});
            break;
        default:
            if (isSupportOwned(c)) writeChoice({{kSupport, c}});
            break;
    }
    loadImgGeneral();
}
