#include "game/hub/SceneQuest.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Director.h"
#include "engine/nodes/Button.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/ScrollView.h"
#include "engine/nodes/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"
#include "game/data/ControlData.h"
#include "game/data/ScreenLook.h"
#include "game/hub/HubPanel.h"
#include "game/screens/ScreenFactory.h"
#include "game/shell/SceneLoad.h"

const char* const SceneQuest::arrMissionText[kTasks][4] = {
    {"Giant Killer", "Kill 10 bosses", "quest/ic02.png", "+1"},
    {"Great Hunter", "Kill 500 zombies", "quest/ic00.png", "+200"},
    {"Money Collector", "Collect 500 credits", "quest/ic03.png", "+1000"},
    {"Friendship", "Play 5 times", "quest/ic01.png", "+500"},
};

const int SceneQuest::arrValueReceive[kTasks] = {1, 200, 1000, 500};

namespace {

constexpr float kTickInterval = 1.0f;
constexpr const char* kRowEffectKey = "27";
constexpr eng::Color3B kUnfinished{255, 0, 255};
/// The progress plate, in the row's own points: where its text starts and how wide it may run.
constexpr eng::Vec2 kProgressAt{900, 92};
constexpr float kProgressRoom = 150.0f;

/// The profile field that task i pays into: a stored box, gold, money, silver.
int& rewardField(int task) {
    switch (task) {
        case 0:
            return ControlData::varBox;
        case 1:
            return ControlData::varGoldGame;
        case 2:
            return ControlData::varMoneyGame;
        default:
            return ControlData::varSilverGame;
    }
}

/// Adds a reward without wrapping a value that a damaged profile has already pushed to the top.

std::unique_ptr<eng::SkeletonNode> makeRowEffect() {
    auto figure = eng::SkeletonNode::create(ControlData::cachedSkeleton(kRowEffectKey));
    figure->setSkin("default");
    figure->setToSetupPose();
    figure->update(0.0f);
    figure->setAnimation(0, "effect_tab_quest", true);
    return figure;
}

std::unique_ptr<eng::Label> makeInkLabel(const char* text, eng::Vec2 at) {
    auto label = eng::Label::create(text, screenlook::kFont, 28);
    label->setAnchorPoint({0, 0});
    label->setColor(screenlook::kInk);
    label->setPosition(at);
    return label;
}

}  // namespace

std::unique_ptr<eng::Scene> SceneQuest::createScene() { return eng::createSceneWith<SceneQuest>(); }

bool SceneQuest::init() {
    if (!Layer::init()) return false;
    buildAfter(0.1f, "initStart", kTickInterval, [this] { initStart(); });
    return true;
}

void SceneQuest::initStart() {
    // Before anything is shown, so that the list never shows yesterday's tasks.
    ControlData::loadTimeMission();
    SceneLoad::setClearImg(3, 0);

    addHubPanel(*this, "DAILY TASKS", {424, 696, 696}, [this](eng::MenuItem* sender) { buttonClose(sender); });

    auto list = eng::ScrollView::create({1088, 540}, {1088, 620});
    list->setPosition(96, 132);
    listMission = add(std::move(list));
    eng::Node* inner = listMission->getInner();

    char progress[32];
    for (int i = 0; i < kTasks; ++i) {
        const float y = 540.0f - 148.0f * static_cast<float>(i);

        auto row = eng::Button::create("quest/tab_quest.png", "quest/tab_quest.png", "quest/tab_quest.png");
        row->setTag(i);
        row->setPosition(544, y);
        row->setClickCallback([this](eng::Button* sender) { buttonMission(sender); });
        eng::Button* button = inner->add(std::move(row), 0, i);

        auto effect = makeRowEffect();
        effect->setPosition(button->getPosition());
        skeleRowEffect[i] = inner->add(std::move(effect), 2);

        auto icon = eng::Sprite::create(arrMissionText[i][kRewardIcon]);
        icon->setPosition(72, y);
        inner->addChild(std::move(icon));
        auto reward = eng::Label::create(arrMissionText[i][kRewardText], screenlook::kFont, 28);
        reward->setPosition(72, y - 44);
        inner->addChild(std::move(reward));

        button->addChild(makeInkLabel(arrMissionText[i][kTitle], {140, 88}));
        button->addChild(makeInkLabel(arrMissionText[i][kDescription], {140, 32}));

        labelProgress[i] = button->add(makeInkLabel(progress, kProgressAt));

        auto status = eng::Sprite::create("quest/btn_go.png");
        status->setPosition(940, 44);
        imgStatus[i] = button->add(std::move(status));
    }
    // The last task lies below the panel's edge at first: chevrons say that the list scrolls.
    screenlook::addScrollHints(*this, *listMission, 5);
    loadImgMain();
}

SceneQuest::RowState SceneQuest::rowState(int task) {
    if (ControlData::arrMisionCheck[task][0] < ControlData::arrMisionCheck[task][1]) return RowState::Go;
    return ControlData::arrMissionReceive[task] ? RowState::Collect : RowState::Done;
}

void SceneQuest::loadImgMain() {
    char progress[32];
    for (int i = 0; i < kTasks; ++i) {
        const RowState state = rowState(i);
        imgStatus[i]->setTexture(state == RowState::Go        ? "quest/btn_go.png"
                                 : state == RowState::Collect ? "quest/btn_collect.png"
                                                              : "quest/button_done.png");
        labelProgress[i]->setColor(state == RowState::Go ? kUnfinished : screenlook::kInk);
        // Past the goal the count reads as the goal: the task is done either way, and a larger
        // number would run off its plate. A long goal is narrowed to the plate.
        const int goal = ControlData::arrMisionCheck[i][1];
        std::snprintf(progress, sizeof progress, "%d/%d", std::clamp(ControlData::arrMisionCheck[i][0], 0, goal), goal);
        labelProgress[i]->setString(progress);
        labelProgress[i]->fitToWidth(kProgressRoom);
        skeleRowEffect[i]->setVisible(state == RowState::Collect);
    }
}

void SceneQuest::buttonMission(eng::Button* sender) {
    const int task = sender ? sender->getTag() : -1;
    if (task < 0 || task >= kTasks || isLeaving_) return;
    switch (rowState(task)) {
        case RowState::Go:
            // Working on a task means battles; the profile is saved on the way there.
            leaveTo(createScreen(ScreenId::LevelSelect));
            break;
        case RowState::Collect:
        {
            // The mark and the reward are saved together before the row shows it taken: the
            // reward can be taken once a day and no more.
            ControlData::Transaction change;
            ControlData::arrMissionReceive[task] = false;
            ControlData::add(rewardField(task), arrValueReceive[task]);
            change.commit();
            loadImgMain();
            break;
        }
        case RowState::Done:
            break;
    }
}

void SceneQuest::buttonClose(eng::MenuItem*) { leaveTo(createScreen(ScreenId::Hub)); }

void SceneQuest::onKeyReleased(eng::KeyCode key) {
    if (key == eng::KeyCode::Back) leaveTo(createScreen(ScreenId::Hub));
}

void SceneQuest::leaveTo(std::unique_ptr<eng::Scene> next) {
    if (isLeaving_) return;
    isLeaving_ = true;
    // The rewards collected here and their marks reach the store together, or not at all.
    ControlData::saveDataPlay();
    eng::Director::instance().replaceScene(std::move(next));
}

void SceneQuest::update(float) {}

bool SceneQuest::onTouchBegan(const eng::Touch&) { return false; }

void SceneQuest::onTouchMoved(const eng::Touch&) {}

void SceneQuest::onTouchEnded(const eng::Touch&) {}
