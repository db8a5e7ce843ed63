#pragma once
// The equipment screen: four slots (first gun, second gun, body, support item) with a stats line
// on the left, a grid of the items that fit the open slot with their information on the right,
// and the skill panel below the slots, where the shield and the bullet rain are upgraded.

#include <array>
#include <memory>

#include "engine/core/Scene.h"
#include "game/armoury/CurrencyStrip.h"

namespace eng {
class Button;
class Label;
class MenuItem;
class ScrollView;
class Sprite;
}  // namespace eng

class SceneEquip : public eng::Layer {
public:
    /// Cells of the grid: one per gun; bodies and support items use the first five and four.
    static constexpr int kCells = 16;
    /// Skill levels run up to this one.
    static constexpr int kSkillTop = 10;

    /// Display name of each skill.
    static const char* const arrSkillName[2];
    /// First description line of each skill.
    static const char* const arrSkillDes[2];
    /// Second description line of each skill, the one its value stands beside.
    static const char* const arrSkillDes2[2];

    /// A new scene holding one initialised equipment layer.
    static std::unique_ptr<eng::Scene> createScene();

    /// Arms the 0.1 s build timer; the listeners are registered once the screen is built.
    bool init() override;
    /// Builds the background, the two panels and the back button, then the equipment and skills.
    void initStart();
    /// Builds the stats line, the grid, the information block, the slot-type buttons and the slots.
    void initGeneral();
    /// The refresh: slots, slot-type buttons, grid and information block, from the store.
    void loadImgGeneral();
    /// Re-reads the equipped items and shows them in the slots and the stats line.
    void loadImgMain();
    /// Shows which slot-type button is open.
    void loadGeneral();
    /// Fills the grid for the open slot.
    void funLoadImg();
    /// Fills the information block for the item in the open slot.
    void loadItemInfo();
    /// Opens the slot under a touch; false when the touch is on no slot or on the open one.
    bool processTouchGeneral(eng::Vec2 location);
    /// A grid cell was chosen: equips its item in the open slot when the cell can be chosen.
    void buttonItem(eng::Button* cell);
    /// Builds the skill panel.
    void initItemSkill();
    /// Shows skill s's level, value, price and button.
    void loadItemSkill(int skill);
    /// Says for a moment, in place of skill s's "NEXT LEVEL", why its upgrade did not happen.
    void showSkillNotice(int skill, const char* text);
    /// Slot selection, then the skill upgrade buttons; never claims the touch.
    bool onTouchBegan(const eng::Touch& touch) override;
    /// Any key release goes back to the hub.
    void onKeyReleased(eng::KeyCode key) override;
    /// The back button: back to the hub.
    void buttonBack(eng::MenuItem* sender);

    /// Centre of grid cell i inside the grid.
    static eng::Vec2 getPositionItem(int cell);
    /// Scrolls the grid so that cell i's row is in view.
    void updateLocationScrollView(int cell);

    /// Open slot: 0 first gun, 1 second gun, 2 body, 3 support item.
    int slotSelect() const { return inSlotSelect; }
    /// The first gun as the last refresh read it.
    int firstGun() const { return varGunFirst; }
    /// The second gun as the last refresh read it, -1 for none.
    int secondGun() const { return varGunSecond; }
    /// The body as the last refresh read it.
    int body() const { return varBody; }
    /// The support item as the last refresh read it, -1 when none is chosen or none is owned.
    int support() const { return varSupport; }
    /// The grid (null before the screen is built).
    eng::ScrollView* grid() const { return grid_; }
    /// The stats line: 0 level, 1 blood, 2 damage, 3 interval.
    eng::Label* statLabel(int i) const { return stats_[i]; }
    /// The frame over the open slot.
    eng::Sprite* slotFrame() const { return slotFrame_; }
    /// The blinking marker over the equipped item's cell.
    eng::Sprite* marker() const { return marker_; }
    /// Slot-type button: 0 guns, 1 body, 2 support items.
    eng::Sprite* slotTypeButton(int i) const { return typeButtons_[i]; }
    /// Slot picture: 0 first gun, 1 second gun, 2 body, 3 support item.
    eng::Sprite* slotPicture(int i) const { return slots_[i]; }
    /// Information icon 0 or 1.
    eng::Sprite* infoIcon(int i) const { return infoIcons_[i]; }
    /// Information value 0 or 1.
    eng::Label* infoValue(int i) const { return infoValues_[i]; }
    /// The information block's item name.
    eng::Label* infoName() const { return infoName_; }
    /// The information block's description.
    eng::Label* infoText() const { return infoText_; }
    /// Grid cell i's button; its tag is the cell number.
    eng::Button* cell(int i) const { return cells_[i]; }
    /// Grid cell i's icon; its tag is 1 when the cell can be chosen.
    eng::Sprite* cellIcon(int i) const { return cellIcons_[i]; }
    /// Grid cell i's owned count.
    eng::Label* cellCount(int i) const { return cellCounts_[i]; }
    /// Skill s's upgrade button.
    eng::Sprite* skillButton(int s) const { return skillButtons_[s]; }
    /// Skill s's level label.
    eng::Label* skillLevelLabel(int s) const { return skillLevels_[s]; }
    /// The player's money, gold and silver.
    const CurrencyStrip& currencies() const { return currencies_; }
    /// Skill s's value label (cooldown or base damage).
    eng::Label* skillValueLabel(int s) const { return skillValues_[s]; }
    /// Skill s's next-level label.
    eng::Label* skillNextLabel(int s) const { return skillNexts_[s]; }
    /// Skill s's price label.
    eng::Label* skillPriceLabel(int s) const { return skillPrices_[s]; }

private:
    /// Raises skill s one level for its price when the player can pay.
    void buttonUpgradeSkill(int skill);
    /// Reads the four equipped items from the store into their copies.
    void readEquipped();
    /// Shows the stats line for the equipped body and first gun.
    void loadStats();
    /// Back to the hub, once.
    void leaveScene();

    eng::ScrollView* grid_ = nullptr;
    int inSlotSelect = 0;
    std::array<eng::Label*, 4> stats_{};
    int varGunFirst = 0;
    int varGunSecond = -1;
    int varBody = 0;
    int varSupport = 0;
    eng::Sprite* slotFrame_ = nullptr;
    eng::Sprite* marker_ = nullptr;
    std::array<eng::Sprite*, 3> typeButtons_{};
    std::array<eng::Sprite*, 4> slots_{};
    std::array<eng::Sprite*, 2> infoIcons_{};
    std::array<eng::Label*, 2> infoValues_{};
    eng::Label* infoName_ = nullptr;
    eng::Label* infoText_ = nullptr;
    std::array<eng::Button*, kCells> cells_{};
    std::array<eng::Sprite*, kCells> cellIcons_{};
    std::array<eng::Label*, kCells> cellCounts_{};

    std::array<eng::Sprite*, 2> skillButtons_{};
    std::array<eng::Label*, 2> skillLevels_{};
    std::array<eng::Label*, 2> skillValues_{};
    std::array<eng::Label*, 2> skillNexts_{};
    std::array<eng::Label*, 2> skillPrices_{};
    CurrencyStrip currencies_;

    bool isLeaving_ = false;
};
