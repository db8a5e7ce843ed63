#pragma once
// The craft and upgrade screen: two tabs (guns, bodies), a scrolling list of the tab's items, a
// preview of the selected one, the price of its next step and one craft/upgrade button.

#include <array>
#include <memory>

#include "engine/core/Events.h"
#include "engine/core/Scene.h"
#include "game/armoury/CurrencyStrip.h"

namespace eng {
class Button;
class Label;
class MenuItem;
class ScrollView;
class SkeletonNode;
class Sprite;
}  // namespace eng

class SceneCraft : public eng::Layer {
public:
    /// Rows of the list: one per gun (the body tab uses the first five).
    static constexpr int kRows = 16;

    /// Star pictures by item level 0 to 5.
    static const char* const arrTextStar[6];

    /// A new scene holding one initialised craft layer.
    static std::unique_ptr<eng::Scene> createScene();

    /// Arms the 0.1 s build timer; the listeners are registered once the screen is built.
    bool init() override;
    /// Builds the screen: background, previews, price panel, tabs, buttons, list, reward layer.
    void initStart();
    /// Builds the scrolling list and its sixteen rows.
    void initItemForLayer();
    /// Builds the hidden reward layer.
    void initLayerBonus();
    /// Fills the list for the open tab, selects row 0 and scrolls to the top.
    void loadSceneUpgrade();
    /// Shows the selected item's details, the price of its next step and the button's state.
    void loadFontsGames();
    /// True when the next step of item `item` of the open tab is allowed now; colours that row's
    /// required-level label.
    bool isLoadEnoughUpdate(int item);
    /// Shows each row's glow exactly when its next step is allowed.
    void loadAniEffectEnough();
    /// Shows the reward layer for an item that has just reached `level`.
    void showLayerBonus(int item, int level);
    /// Hides the reward layer.
    void hiddenLayerBonus();
    /// The reward layer's OK button.
    void buttonOk(eng::MenuItem* sender);
    /// The back button: saves the profile and returns to the hub.
    void buttonBack(eng::MenuItem* sender);
    /// Tabs and the craft/upgrade button; never claims the touch.
    bool onTouchBegan(const eng::Touch& touch) override;
    /// Any key release leaves the screen like the back button.
    void onKeyReleased(eng::KeyCode key) override;

    /// Open tab: 0 guns, 1 bodies.
    int tabCraft() const { return inTabCraft; }
    /// Selected row.
    int itemSelect() const { return inItemSelect; }
    /// Level of the selected item at its last selection.
    int levelSelect() const { return inLevelSelect; }
    /// Money, gold and silver price of the selected item's next step.
    const std::array<int, 3>& costSelect() const { return arrCostSelect; }
    /// The list (null before the screen is built).
    eng::ScrollView* list() const { return list_; }
    /// The frame over the selected row.
    eng::Sprite* selectionBorder() const { return border_; }
    /// The craft/upgrade button picture; its tag is 0 when the step is allowed, 1 when not.
    eng::Sprite* actionButton() const { return buttonAction_; }
    /// The gun tab picture.
    eng::Sprite* gunTab() const { return tabGun_; }
    /// The body tab picture.
    eng::Sprite* bodyTab() const { return tabBody_; }
    /// Price label i: 0 money, 1 gold, 2 silver.
    eng::Label* priceLabel(int i) const { return priceLabels_[i]; }
    /// Row i's button; its children are the row's pictures and labels.
    eng::Button* rowButton(int i) const { return rows_[i].button; }
    /// Row i's glow, shown when its next step is allowed.
    eng::SkeletonNode* rowGlow(int i) const { return rowGlows_[i]; }
    /// Row i's star picture.
    eng::Sprite* rowStars(int i) const { return rows_[i].stars; }
    /// Row i's item icon.
    eng::Sprite* rowIcon(int i) const { return rows_[i].icon; }
    /// Row i's crafted mark.
    eng::Sprite* rowCrafted(int i) const { return rows_[i].crafted; }
    /// Row i's item name.
    eng::Label* rowName(int i) const { return rows_[i].name; }
    /// Row i's required-level label.
    eng::Label* rowRequire(int i) const { return rows_[i].require; }
    /// Row i's first (0) or second (1) stat label.
    eng::Label* rowStat(int i, int which) const { return which == 0 ? rows_[i].stat1 : rows_[i].stat2; }
    /// The body preview, shown on the body tab.
    eng::SkeletonNode* bodyPreview() const { return bodyPreview_; }
    /// The gun preview, shown on the gun tab.
    eng::SkeletonNode* gunPreview() const { return gunPreview_; }
    /// The reward layer shown after a successful step.
    eng::Layer* rewardLayer() const { return layerBonus_; }
    /// The reward layer's item icon.
    eng::Sprite* rewardIcon() const { return bonusIcon_; }
    /// The reward layer's star picture.
    eng::Sprite* rewardStars() const { return bonusStars_; }
    /// The reward layer's title.
    eng::Label* rewardTitle() const { return bonusTitle_; }
    /// The selected item's stats now and at its next level.
    eng::Label* nextStats() const { return statsNext_; }
    /// The player's money, gold and silver.
    const CurrencyStrip& currencies() const { return currencies_; }
    /// Why the last press of the grey button did nothing (hidden until then).
    eng::Label* refusal() const { return refusal_; }

private:
    /// One row of the list; nodes are owned by the scene graph.
    struct Row {
        eng::Button* button = nullptr;
        eng::Sprite* stars = nullptr;
        eng::Sprite* icon = nullptr;
        eng::Sprite* crafted = nullptr;
        eng::Sprite* statIcon1 = nullptr;
        eng::Sprite* statIcon2 = nullptr;
        eng::Label* name = nullptr;
        eng::Label* require = nullptr;
        eng::Label* stat1 = nullptr;
        eng::Label* stat2 = nullptr;
    };

    /// The touch callback of a row: selects it.
    void buttonRow(int tag);
    /// Performs the craft or upgrade step of the selected item.
    void buttonUpgrade();
    /// Saves the profile and returns to the hub.
    void leaveScene();
    /// Item i of the open tab: its level, price of its next step and required player level.
    void readItem(int item, int& level, const int*& price, int& required) const;
    /// Shows row i with the content of item i of the open tab.
    void loadRow(int row);
    /// Shows an item's stats at its level and at the next one.
    void showNextStats(int item, int level);
    /// Says for a moment why the selected item's step is not allowed.
    void showRefusal();

    eng::SkeletonNode* bodyPreview_ = nullptr;
    eng::SkeletonNode* gunPreview_ = nullptr;
    std::array<eng::SkeletonNode*, kRows> rowGlows_{};
    int inTabCraft = 0;
    int inLevelSelect = 0;
    std::array<int, 3> arrCostSelect{};
    eng::Sprite* border_ = nullptr;
    std::array<Row, kRows> rows_{};
    eng::ScrollView* list_ = nullptr;
    std::array<eng::Label*, 3> priceLabels_{};
    eng::Sprite* tabGun_ = nullptr;
    eng::Sprite* tabBody_ = nullptr;
    eng::Sprite* buttonAction_ = nullptr;
    int inItemSelect = 0;
    eng::Layer* layerBonus_ = nullptr;
    eng::Sprite* bonusIcon_ = nullptr;
    eng::Sprite* bonusStars_ = nullptr;
    eng::Label* bonusTitle_ = nullptr;
    std::array<bool, 3> priceShort_{};
    eng::Label* statsNext_ = nullptr;
    eng::Label* refusal_ = nullptr;
    CurrencyStrip currencies_;
    bool isLeaving_ = false;
};
