#pragma once
// The look every screen shares: the interface font and the colours more than one screen uses.

#include "engine/core/Types.h"

namespace eng {
class Node;
class ScrollView;
}  // namespace eng

namespace screenlook {

/// The interface font.
inline constexpr const char* kFont = "fonts/fonts_game.ttf";
/// Dark blue-grey text on the light panels (craft rows, equipment, daily tasks, victory panel).
inline constexpr eng::Color3B kInk{42, 77, 92};
/// Bright green amounts and prices (shop packs, skill upgrades, rewards).
inline constexpr eng::Color3B kGreen{86, 255, 2};

/// Chevrons at the top and bottom edges of a list, shown while rows lie beyond them: a hint that the
/// list scrolls. The list must already stand in `screen`.
void addScrollHints(eng::Node& screen, eng::ScrollView& list, int z);

}  // namespace screenlook
