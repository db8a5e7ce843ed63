#include "game/screens/ScreenFactory.h"

// The one file that knows every screen.
#include "game/armoury/SceneCraft.h"
#include "game/armoury/SceneEquip.h"
#include "game/battle/ScenePlay.h"
#include "game/hub/SceneLevel.h"
#include "game/hub/SceneMaps.h"
#include "game/hub/SceneQuest.h"
#include "game/hub/SceneShop.h"

std::unique_ptr<eng::Scene> createScreen(ScreenId id) {
    switch (id) {
        case ScreenId::Hub:
            return SceneMaps::createScene();
        case ScreenId::Craft:
            return SceneCraft::createScene();
        case ScreenId::Quest:
            return SceneQuest::createScene();
        case ScreenId::Equip:
            return SceneEquip::createScene();
        case ScreenId::Shop:
            return SceneShop::createScene();
        case ScreenId::LevelSelect:
            return SceneLevel::createScene();
        case ScreenId::Battle:
            return ScenePlay::createScene();
    }
    // An id from outside the list (a cast number) opens the hub, like the loading scene does.
    return SceneMaps::createScene();
}
