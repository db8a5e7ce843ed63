#include "game/data/ScreenLook.h"

#include "engine/nodes/ScrollView.h"
#include "engine/nodes/Sprite.h"

namespace screenlook {

void addScrollHints(eng::Node& screen, eng::ScrollView& list, int z) {
    // Each chevron sits just inside its edge of the view, pointing the way the list goes on.
    constexpr float kInset = 22.0f;
    const eng::Rect view = list.viewWorldRect();
    const float midX = view.origin.x + view.size.width / 2;
    auto above = eng::Sprite::create("menu/scroll_more.png");
    above->setRotation(180.0f);
    above->setPosition(midX, view.origin.y + view.size.height - kInset);
    auto below = eng::Sprite::create("menu/scroll_more.png");
    below->setPosition(midX, view.origin.y + kInset);
    list.setScrollHints(screen.addChild(std::move(above), z), screen.addChild(std::move(below), z));
}

}  // namespace screenlook
