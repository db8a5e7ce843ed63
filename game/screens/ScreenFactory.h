#pragma once
// Screens meet here: a screen asks for another by id and never includes its header.

#include <memory>

#include "engine/core/Scene.h"

/// Every screen a scene change can open. The numbers are the ones the loading scene's target and
/// the picture groups of SceneLoad::setClearImg() use for the same screens.
enum class ScreenId : int {
    Hub = 0,
    Craft = 1,
    Quest = 3,
    Equip = 4,
    Shop = 5,
    LevelSelect = 6,
    Battle = 7,
};

/// A new scene holding the initialised screen `id`.
std::unique_ptr<eng::Scene> createScreen(ScreenId id);
