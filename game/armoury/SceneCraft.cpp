// The craft screen's set-up, its touches, the reward layer and leaving for the hub.

#include "game/armoury/SceneCraft.h"

#include <cstdio>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/Warning.h"
#include "engine/nodes/Button.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/ScrollView.h"
#include "engine/nodes/Sprite.h"
#include "engine/skeleton/SkeletonLoader.h"
#include "engine/skeleton/SkeletonNode.h"
#include "game/armoury/SceneCraftLook.h"
#include "game/data/ControlData.h"
#include "game/data/ScreenLook.h"
#include "game/screens/ScreenFactory.h"
#include "game/shell/SceneLoad.h"

const char* const SceneCraft::arrTextStar[6] = {"craft/is0.png", "craft/is1.png", "craft/is2.png",
                                                "craft/is3.png", "craft/is4.png", "craft/is5.png"};

namespace {

// The list: a 380 x 636 window over 380 x 2240 of rows, 140 points apart from the top.
constexpr eng::Vec2 kListOrigin{872, 104};
constexpr eng::Size kListView{380, 636};
constexpr eng::Size kListInner{380, 2240};

eng::Sprite* addSprite(eng::Node* parent, const char* file, eng::Vec2 at, int z = 0) {
    auto* s = parent->add(eng::Sprite::create(file), z);
    s->setPosition(at);
    return s;
}

eng::Label* addRowLabel(eng::Node* parent, float size, eng::Vec2 at) {
    auto* l = parent->add(eng::Label::create("", screenlook::kFont, size));
    l->setAnchorPoint({0, 0});
    l->setPosition(at);
    l->setColor(craftlook::kRowText);
    return l;
}

}  // namespace

std::unique_ptr<eng::Scene> SceneCraft::createScene() { return eng::createSceneWith<SceneCraft>(); }

bool SceneCraft::init() {
    if (!Layer::init()) return false;
    buildAfter(0.1f, "init", -1.0f, [this] { initStart(); });
    return true;
}

void SceneCraft::initStart() {
    SceneLoad::setClearImg(1, 0);
    inItemSelect = 0;
    inTabCraft = 0;

    addSprite(this, "craft/bgc.jpg", {640, 384})->setScale(2.0f);

    bodyPreview_ = add(eng::SkeletonNode::create(ControlData::cachedSkeleton("0")), 1);
    bodyPreview_->setSkin("character_01");
    bodyPreview_->setToSetupPose();
    bodyPreview_->setAnimation(0, "idle", true);
    bodyPreview_->update(0.0f);
    bodyPreview_->setPosition(craftlook::kBodyPreviewAt);
    bodyPreview_->setScale(craftlook::kPreviewScale);
    bodyPreview_->setVisible(false);

    gunPreview_ = add(eng::SkeletonNode::create(ControlData::cachedSkeleton("1")), 2);
    gunPreview_->setSkin("gun_01");
    gunPreview_->setToSetupPose();
    gunPreview_->setAnimation(0, "idle", true);
    gunPreview_->update(0.0f);
    gunPreview_->setPosition(craftlook::kGunPreviewAt);
    gunPreview_->setScale(craftlook::kPreviewScale);

    addSprite(this, "craft/require_material.png", {400, 384});
    tabBody_ = addSprite(this, "craft/bb_on.png", {668, 720});
    tabGun_ = addSprite(this, "craft/bg_on.png", {456, 720});
    buttonAction_ = addSprite(this, "craft/bc00.png", {548, 160});

    auto* menu = add(eng::Menu::create());
    menu->setPosition(0, 0);
    auto* back = menu->addItem(
        eng::MenuItem::createFaded("craft/button_back.png", 100, [this](eng::MenuItem* item) { buttonBack(item); }));
    back->setPosition(1160, 60);

    const float priceY[3] = {532, 324, 120};
    for (int i = 0; i < 3; ++i) {
        auto* l = add(eng::Label::create("10000", screenlook::kFont, 32));
        l->setPosition(120, priceY[i]);
        l->setColor(craftlook::kPriceStart);
        priceLabels_[i] = l;
    }

    // What the player has, under the prices it is read against.
    currencies_.build(*this, {150, 44}, 4);

    statsNext_ = add(eng::Label::create("", screenlook::kFont, 26, true), 4);
    statsNext_->setPosition(craftlook::kStatsNextAt);
    statsNext_->setColor(craftlook::kStatsNext);
    statsNext_->setOutline(craftlook::kStatsOutline, 2);

    // Why the grey button does nothing, said for a moment over the platform when it is pressed.
    refusal_ = add(eng::Label::create("", screenlook::kFont, 26, true), 4);
    refusal_->setPosition(craftlook::kRefusalAt);
    refusal_->setColor(craftlook::kPriceShort);
    refusal_->setOutline(craftlook::kStatsOutline, 2);
    refusal_->setVisible(false);

    initItemForLayer();
    loadSceneUpgrade();
    initLayerBonus();
}

void SceneCraft::initItemForLayer() {
    auto* frame = addSprite(this, "craft/tab_list.png", kListOrigin);
    frame->setAnchorPoint({0, 0});

    list_ = add(eng::ScrollView::create(kListView, kListInner));
    list_->setPosition(kListOrigin);
    eng::Node* inner = list_->getInner();

    // Above the rows and their glows: a neighbour's glow must never hide the selection.
    border_ = addSprite(inner, "craft/border.png", {190, 2170}, 3);

    for (int i = 0; i < kRows; ++i) {
        const eng::Vec2 at{190, 2170.0f - 140.0f * static_cast<float>(i)};
        Row& row = rows_[i];
        row.button = inner->add(eng::Button::create("craft/ti0.png", "craft/ti1.png", "craft/ti1.png"), 1, i);
        row.button->setPosition(at);
        row.button->setClickCallback([this](eng::Button* b) { buttonRow(b->getTag()); });

        auto* glow = inner->add(eng::SkeletonNode::create(ControlData::cachedSkeleton("27")), 2);
        glow->setSkin("default");
        glow->setToSetupPose();
        glow->setAnimation(0, "effect_tab_item", true);
        glow->update(0.0f);
        glow->setPosition(at);
        glow->setVisible(false);
        rowGlows_[i] = glow;

        eng::Node* b = row.button;
        row.icon = addSprite(b, ControlData::arrGunImgIcon[i], {60, 52});
        row.stars = addSprite(b, arrTextStar[0], {60, 20});
        // The crafted mark sits on the icon's top corner: further right it would cover the end of
        // the name and the required level, which run that far in the interface font.
        row.crafted = addSprite(b, "craft/icon_crafted.png", {100, 94}, 3);
        row.statIcon1 = addSprite(b, "craft/icon_atk.png", {140, 30});
        row.statIcon2 = addSprite(b, "craft/icon_speed.png", {260, 30});
        row.name = addRowLabel(b, 24, {120, 80});
        row.require = addRowLabel(b, 20, {120, 56});
        row.stat1 = addRowLabel(b, 24, {160, 16});
        row.stat2 = addRowLabel(b, 24, {280, 16});
    }

    // The list holds more rows than it shows: chevrons at its edges say which way it scrolls.
    screenlook::addScrollHints(*this, *list_, 5);
}

void SceneCraft::initLayerBonus() {
    layerBonus_ = add(std::make_unique<eng::ColorLayer>(eng::Color4B{0, 0, 0, 200}), 30);
    layerBonus_->setPosition(0, 0);
    // A panel: while it is up nothing beneath it reacts, and a touch anywhere off its OK button
    // closes it. Its own menu sits above this listener and still gets the OK button's touches.
    auto modal = std::make_shared<eng::TouchListener>();
    modal->swallow = true;
    modal->onBegan = [this](const eng::Touch&) {
        if (!layerBonus_->isVisible()) return false;
        hiddenLayerBonus();
        return true;
    };
    layerBonus_->addTouchListener(std::move(modal));

    auto* menu = layerBonus_->add(eng::Menu::create(), 3);
    menu->setPosition(0, 0);

    bonusTitle_ = layerBonus_->add(eng::Label::create("CONGRATULATIONS! YOU HAVE GOT", screenlook::kFont, 40));
    bonusTitle_->setPosition(640, 640);

    auto effectData = ControlData::cachedSkeleton("27");
    if (!effectData) effectData = eng::loadSkeleton("spine/effect_ui.json", "spine/effect_ui.atlas", 1.0f);
    auto* effect = layerBonus_->add(eng::SkeletonNode::create(std::move(effectData)));
    effect->setSkin("default");
    effect->setToSetupPose();
    effect->setAnimation(0, "effect_reward", true);
    effect->update(0.0f);
    effect->setPosition(640, 424);
    effect->setScale(1.2f);

    bonusIcon_ = addSprite(layerBonus_, "quest/ic00.png", {640, 424}, 3);
    bonusIcon_->setScale(1.4f);
    // Under the icon rather than over its lower part.
    bonusStars_ = addSprite(layerBonus_, "quest/ic00.png", {640, 340}, 3);
    bonusStars_->setScale(1.4f);

    auto* ok = menu->addItem(
        eng::MenuItem::createFaded("menu/btn_ok.png", 100, [this](eng::MenuItem* item) { buttonOk(item); }));
    ok->setPosition(640, 232);

    layerBonus_->setVisible(false);
}

void SceneCraft::showLayerBonus(int item, int level) {
    layerBonus_->setVisible(true);
    bonusTitle_->setString(level == 1 ? "CONGRATULATIONS! YOU HAVE CRAFTED" : "CONGRATULATIONS! YOU HAVE UPGRADED");
    bonusIcon_->setTexture(inTabCraft == 1 ? ControlData::arrBodyImgIcon[TableIndex::body(item)]
                                           : ControlData::arrGunImgIcon[TableIndex::gun(item)]);
    bonusStars_->setTexture(arrTextStar[TableIndex::itemLevel(level)]);
}

void SceneCraft::hiddenLayerBonus() { layerBonus_->setVisible(false); }

void SceneCraft::buttonOk(eng::MenuItem*) { hiddenLayerBonus(); }

void SceneCraft::buttonBack(eng::MenuItem*) { leaveScene(); }

void SceneCraft::onKeyReleased(eng::KeyCode key) {
    if (key == eng::KeyCode::Back) leaveScene();
}

bool SceneCraft::onTouchBegan(const eng::Touch& touch) {
    const eng::Vec2 p = touch.getLocation();
    if (layerBonus_->isVisible()) {
        hiddenLayerBonus();
    } else if (tabBody_->getBoundingBox().containsPoint(p)) {
        if (inTabCraft != 1) {
            inTabCraft = 1;
            loadSceneUpgrade();
        }
    } else if (tabGun_->getBoundingBox().containsPoint(p)) {
        if (inTabCraft != 0) {
            inTabCraft = 0;
            loadSceneUpgrade();
        }
    } else if (buttonAction_->getBoundingBox().containsPoint(p)) {
        if (buttonAction_->getTag() == 0) {
            buttonUpgrade();
        } else {
            showRefusal();
        }
    }
    return false;
}

void SceneCraft::leaveScene() {
    // A key release and the back button in the same frame must not save and leave twice.
    if (isLeaving_) return;
    isLeaving_ = true;
    // A failed write keeps the values in memory; the next save point writes them again.
    if (!ControlData::saveDataPlay()) eng::warn("", "craft: the profile could not be saved");
    eng::Director::instance().replaceScene(createScreen(ScreenId::Hub));
}
