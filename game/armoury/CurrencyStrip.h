#pragma once
// The player's money, gold and silver in a row of three plates, as the hub shows them, so that a
// price can be read against what the player has.

#include <array>

#include "engine/core/Types.h"

namespace eng {
class Label;
class Node;
}  // namespace eng

/// Three currency plates built on a screen; show() refreshes them from the profile.
class CurrencyStrip {
public:
    /// Builds the plates with their centres from `firstCentre` rightwards (the parent owns them).
    void build(eng::Node& parent, eng::Vec2 firstCentre, int z);
    /// Shows the profile's money, gold and silver.
    void show();
    /// Value label i: 0 money, 1 gold, 2 silver (null before build()).
    eng::Label* value(int i) const { return values_[i]; }

private:
    std::array<eng::Label*, 3> values_{};
};
