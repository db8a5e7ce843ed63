/*
 * Opens scenes through createScreen and identifies them by the class name of their first child,
 * once for each id in a table and once for a number outside it. The scene must exist and have a
 * child before that child is read, hence the ASSERT checks ahead of the name check.
 */
#include <gtest/gtest.h>

#include "engine/automation/Dump.h"
#include "game/screens/ScreenFactory.h"
#include "tests/support/GameTestEnv.h"

namespace {

using ScreenFactoryTest = qmtest::GameTest;

TEST_F(ScreenFactoryTest, EachIdOpensItsScreenAndKeepsItsNumber) {
    struct Case {
        ScreenId id;
        int number;
        const char* screen;
    };
    const Case cases[] = {
        {ScreenId::Hub, 0, "SceneMaps"},    {ScreenId::Craft, 1, "SceneCraft"},
        {ScreenId::Quest, 3, "SceneQuest"}, {ScreenId::Equip, 4, "SceneEquip"},
        {ScreenId::Shop, 5, "SceneShop"},   {ScreenId::LevelSelect, 6, "SceneLevel"},
        {ScreenId::Battle, 7, "ScenePlay"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        // The numbers are pinned apart from the order of the rows: 2 is not among them, so Quest
        // is 3 although it stands third.
        EXPECT_EQ(static_cast<int>(c.id), c.number);
        auto scene = createScreen(c.id);
        ASSERT_NE(scene, nullptr);
        ASSERT_FALSE(scene->getChildren().empty());
        EXPECT_EQ(eng::className(*scene->getChildren().front()), c.screen);
    }
}

TEST_F(ScreenFactoryTest, AnIdFromOutsideTheListOpensTheHub) {
    auto scene = createScreen(static_cast<ScreenId>(42));
    ASSERT_NE(scene, nullptr);
    ASSERT_FALSE(scene->getChildren().empty());
    EXPECT_EQ(eng::className(*scene->getChildren().front()), "SceneMaps");
}

}  // namespace
