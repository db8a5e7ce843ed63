/*
 * Lays out three currency plates in a row and writes the player's amounts on them. build() gives
 * the nodes to the parent and keeps plain pointers to the labels, which show() fills from
 * ControlData. Amounts are read only when show() runs, so it must be called again after they
 * change.
 */
#include "game/armoury/CurrencyStrip.h"

#include <cstdio>
#include <memory>

#include "engine/core/Node.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "game/data/ControlData.h"
#include "game/data/ScreenLook.h"

namespace {

constexpr float kPlateStep = 216.0f;
/// The icon sits on the plate's left end; the value is centred in the room right of it.
constexpr float kIconOffset = -92.0f;
constexpr float kValueOffset = 14.0f;
constexpr float kValueRoom = 150.0f;
constexpr eng::Color3B kColours[3] = {{84, 255, 0}, {255, 255, 0}, {203, 218, 221}};

}  // namespace

void CurrencyStrip::build(eng::Node& parent, eng::Vec2 firstCentre, int z) {
    for (int i = 0; i < 3; ++i) {
        // From a first centre at x 150 the plates land at 150, 366 and 582.
        const eng::Vec2 at{firstCentre.x + kPlateStep * static_cast<float>(i), firstCentre.y};
        auto plate = eng::Sprite::create("menu/bar_credit.png");
        plate->setPosition(at);
        parent.add(std::move(plate), z);

        char file[24];
        std::snprintf(file, sizeof file, "menu/ic%d.png", i);
        auto icon = eng::Sprite::create(file);
        icon->setPosition(at.x + kIconOffset, at.y);
        parent.add(std::move(icon), z + 1);

        auto value = eng::Label::create("", screenlook::kFont, 28, true);
        value->setColor(kColours[i]);
        value->setPosition(at.x + kValueOffset, at.y);
        values_[i] = parent.add(std::move(value), z + 1);
    }
    show();
}

void CurrencyStrip::show() {
    // The order must match the icon files and kColours, which build() picks by the same index.
    const int have[3] = {ControlData::varMoneyGame, ControlData::varGoldGame, ControlData::varSilverGame};
    for (int i = 0; i < 3; ++i) {
        eng::Label* label = values_[i];
        if (label == nullptr) continue;
        char text[16];
        // Sixteen characters hold any 32-bit int: at most eleven plus the terminator.
        std::snprintf(text, sizeof text, "%d", have[i]);
        label->setString(text);
        // A long number is narrowed to its room rather than running off the plate.
        label->fitToWidth(kValueRoom);
    }
}
