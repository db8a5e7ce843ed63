#pragma once
// Shared by the equipment screen's source files: its text colours and the small builders that
// place its pictures and labels.

#include <cstdio>
#include <memory>

#include "engine/core/Types.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "game/armoury/SceneCraftLook.h"
#include "game/data/ScreenLook.h"

namespace equiplook {

/// Labels on both panels.
inline constexpr eng::Color3B kText = screenlook::kInk;
/// A skill's value, and its next-level label once the skill is at the top.
inline constexpr eng::Color3B kHighlight{235, 14, 252};
/// The edge around an owned count in a grid cell.
inline constexpr eng::Color3B kCountEdge{236, 242, 244};
/// The price on a skill's upgrade button.
inline constexpr eng::Color3B kPrice = screenlook::kGreen;

/// A picture added to parent at a position (centred unless an anchor is given).
inline eng::Sprite* addSprite(eng::Node* parent, const char* file, eng::Vec2 at, int z = 0) {
    auto* s = parent->add(eng::Sprite::create(file), z);
    s->setPosition(at);
    return s;
}

/// A label in the interface font anchored at its lower-left corner, in the panels' colour.
inline eng::Label* addLabel(eng::Node* parent, const char* text, float size, eng::Vec2 at, bool bold = false) {
    auto* l = parent->add(eng::Label::create(text, screenlook::kFont, size, bold));
    l->setAnchorPoint({0, 0});
    l->setPosition(at);
    l->setColor(kText);
    return l;
}

/// Sets a label to one number formatted by a printf format that takes an int.
inline void setInt(eng::Label* label, const char* format, int value) {
    char buf[48];
    std::snprintf(buf, sizeof buf, format, value);
    label->setString(buf);
}

/// Sets a label to one number formatted by a printf format that takes a double.
inline void setReal(eng::Label* label, const char* format, double value) {
    char buf[48];
    std::snprintf(buf, sizeof buf, format, value);
    label->setString(buf);
}

}  // namespace equiplook
