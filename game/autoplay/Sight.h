#pragma once
// What a player can tell from a node on the screen: the picture it shows and where it is; and
// what a player knows of the guns from their icons.

#include <string>

#include "engine/core/Node.h"
#include "engine/core/Types.h"

namespace sight {

/// The picture or skeleton file a node shows ("" when none).
inline std::string shownFile(const eng::Node& n) {
    eng::NodeDump d;
    n.describe(d);
    return d.file;
}

/// The centre of a node as drawn, in design points (the origin for none).
inline eng::Vec2 worldCentre(const eng::Node* n) {
    if (!n) return {};
    const eng::Node* parent = n->getParent();
    const eng::Rect box = parent ? parent->nodeToWorldTransform().applyRect(n->getBoundingBox()) : n->getBoundingBox();
    return {box.midX(), box.midY()};
}

/// Thunder and missile guns burst and hurt everything near the burst.
inline bool isAreaGun(int gun) { return gun >= 1 && (gun % 5 == 3 || gun % 5 == 4); }

}  // namespace sight
