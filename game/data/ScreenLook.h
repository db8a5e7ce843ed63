#pragma once
// The look every screen shares: the interface font and the colours more than one screen uses.

#include "engine/core/Types.h"

namespace screenlook {

/// The interface font.
inline constexpr const char* kFont = "fonts/fonts_game.ttf";
/// Dark blue-grey text on the light panels (craft rows, equipment, daily tasks, victory panel).
inline constexpr eng::Color3B kInk{42, 77, 92};
/// Bright green amounts and prices (shop packs, skill upgrades, rewards).
inline constexpr eng::Color3B kGreen{86, 255, 2};

}  // namespace screenlook
