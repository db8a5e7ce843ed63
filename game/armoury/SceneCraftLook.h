#pragma once
// Shared by the craft screen's source files: its colours and where its previews stand.

#include <memory>

#include "engine/core/Types.h"
#include "game/data/ScreenLook.h"

namespace eng {
struct SkeletonData;
}

namespace craftlook {

/// Row texts: names, stats, a required level the player has reached.
inline constexpr eng::Color3B kRowText = screenlook::kInk;
/// A required level above the player's.
inline constexpr eng::Color3B kRowTooLow{255, 58, 58};
/// A price the player can pay.
inline constexpr eng::Color3B kPriceOk{38, 77, 92};
/// A price above what the player has.
inline constexpr eng::Color3B kPriceShort{255, 58, 57};
/// The price labels before the first selection fills them.
inline constexpr eng::Color3B kPriceStart{242, 189, 25};

/// The selected item's stats now and next, along the top of the preview window.
inline constexpr eng::Vec2 kStatsNextAt{490, 632};
inline constexpr eng::Color3B kStatsNext{236, 244, 248};
inline constexpr eng::Color3B kStatsOutline{16, 26, 36};
/// Why a step is refused, over the preview's platform.
inline constexpr eng::Vec2 kRefusalAt{490, 250};
/// A maxed item's price labels.
inline constexpr eng::Color3B kPriceMax{120, 132, 140};

/// Where the body and gun previews stand, and their scale, when they fit the preview window.
inline constexpr eng::Vec2 kBodyPreviewAt{532, 320};
inline constexpr eng::Vec2 kGunPreviewAt{500, 368};
inline constexpr float kPreviewScale = 2.0f;

}  // namespace craftlook
