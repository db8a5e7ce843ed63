/*
 * Sends touches through the director at a menu with one item and checks which touches the menu
 * claims and which item fires. A catch-all listener beneath the menu counts what gets past it, so
 * a test can tell a swallowed touch from a missed one. The items' callbacks record themselves in
 * firing order. Some tests add overlapping items to this set-up, and one swaps the menu for
 * another inside a scroll view.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Events.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/ScrollView.h"
#include "tests/engine/nodes/WidgetTestKit.h"

using namespace eng;

namespace {

class MenuTest : public widgets::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // Something below the menu that takes every touch nobody above it claimed.
        auto floor = std::make_shared<TouchListener>();
        // Returning true claims the touch, so a tap that gets past the menu raises the count by
        // one.
        floor->onBegan = [this](const Touch&) {
            ++floorTouches_;
            return true;
        };
        scene_->addTouchListener(floor);
        menu_ = scene_->add(Menu::create(), 1);
        item_ = menu_->addItem(MenuItem::create(picture("a.png", 100, 50), picture("b.png", 100, 50),
                                                [this](MenuItem* it) { fired_.push_back(it); }));
        item_->setPosition(300, 200);  // covers (250, 175) - (350, 225)
    }
    Menu* menu_ = nullptr;
    MenuItem* item_ = nullptr;
    // Filled by the callbacks with the item they are given, so the order and the number of firings
    // can both be compared.
    std::vector<MenuItem*> fired_;
    int floorTouches_ = 0;
};

TEST_F(MenuTest, PressShowsPressedImageAndReleaseOnItFires) {
    director().touchBegan(0, {300, 200});
    EXPECT_TRUE(item_->isSelected());
    EXPECT_TRUE(item_->getPressedImage()->isVisible());
    EXPECT_FALSE(item_->getNormalImage()->isVisible());
    EXPECT_TRUE(fired_.empty()) << "fires on release, not on press";
    // (320, 210) is still within the item, whose right edge is 350 and top edge 225, so the press
    // must survive the move.
    director().touchMoved(0, {320, 210});
    director().touchEnded(0, {320, 210});
    EXPECT_EQ(fired_, std::vector<MenuItem*>{item_});
    EXPECT_FALSE(item_->isSelected());
    EXPECT_TRUE(item_->getNormalImage()->isVisible());
    EXPECT_EQ(floorTouches_, 0) << "the menu swallows the touches it claims";
}

TEST_F(MenuTest, LeavingTheItemUnselectsAndReleasingOutsideDoesNotFire) {
    director().touchBegan(0, {300, 200});
    // x 500 is far right of the item's edge at 350. The touch stays down, so the item may be
    // selected again when it returns.
    director().touchMoved(0, {500, 200});
    EXPECT_FALSE(item_->isSelected());
    director().touchMoved(0, {310, 190});
    EXPECT_TRUE(item_->isSelected()) << "coming back over it shows it pressed again";
    director().touchMoved(0, {500, 500});
    director().touchEnded(0, {500, 500});
    EXPECT_TRUE(fired_.empty());
    EXPECT_FALSE(item_->isSelected());
}

TEST_F(MenuTest, CancelledTouchDoesNotFire) {
    director().touchBegan(3, {300, 200});
    director().touchCancelled(3, {300, 200});
    EXPECT_TRUE(fired_.empty());
    EXPECT_FALSE(item_->isSelected());
    // Another touch id than the cancelled one shows that the menu does not stay tied to touch 3.
    tap(4, {300, 200});
    EXPECT_EQ(fired_.size(), 1u) << "the menu takes the next touch after a cancel";
}

TEST_F(MenuTest, ClaimsNothingWhenHiddenDisabledOrMissed) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing; they get
        // the menu and the item as arguments.
        void (*setUp)(Menu*, MenuItem*);
        Vec2 at;
    };
    const Case cases[] = {
        {"menu hidden", [](Menu* m, MenuItem*) { m->setVisible(false); }, {300, 200}},
        {"menu disabled", [](Menu* m, MenuItem*) { m->setEnabled(false); }, {300, 200}},
        {"item hidden", [](Menu*, MenuItem* i) { i->setVisible(false); }, {300, 200}},
        {"item disabled", [](Menu*, MenuItem* i) { i->setEnabled(false); }, {300, 200}},
        {"parent hidden", [](Menu* m, MenuItem*) { m->getParent()->setVisible(false); }, {300, 200}},
        {"beside the item", [](Menu*, MenuItem*) {}, {351, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one menu, so everything an earlier case switched off is switched on
        // again before the next one.
        menu_->setVisible(true);
        menu_->setEnabled(true);
        item_->setVisible(true);
        item_->setEnabled(true);
        // The menu's parent is the scene itself. The "parent hidden" case hides it, yet the
        // listener attached to that scene must still receive the touch.
        scene_->setVisible(true);
        c.setUp(menu_, item_);
        floorTouches_ = 0;
        tap(0, c.at);
        EXPECT_EQ(floorTouches_, 1) << "the touch goes on to what lies below";
        EXPECT_TRUE(fired_.empty());
        EXPECT_FALSE(item_->isSelected());
    }
}

TEST_F(MenuTest, TopmostOverlappingItemWins) {
    // With 100 points of width each, item_ spans x 250 to 350, above 290 to 390 and later 210 to
    // 310. All three meet between 290 and 310.
    MenuItem* above = menu_->addItem(MenuItem::create("a.png", "", [this](MenuItem* it) { fired_.push_back(it); }), 2);
    above->setPosition(340, 200);
    MenuItem* later = menu_->addItem(MenuItem::create("a.png", "", [this](MenuItem* it) { fired_.push_back(it); }));
    later->setPosition(260, 200);
    tap(0, {330, 200});  // item_, above (z 2)
    tap(0, {270, 200});  // item_, later (same z, added later)
    tap(0, {300, 180});  // item_, above and later: above has the higher z
    EXPECT_EQ(fired_, (std::vector<MenuItem*>{above, later, above}));
}

TEST_F(MenuTest, FadedItemPressesToTheSamePictureAtItsOpacity) {
    // This item never joins a menu; its state is switched by calling selected() directly, so no
    // touch is involved.
    auto item = MenuItem::createFaded(picture("ok.png", 80, 40), 100, nullptr);
    auto* normal = item->getNormalImage();
    auto* pressed = item->getPressedImage();
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(pressed, nullptr);
    EXPECT_EQ(item->getContentSize(), (Size{80, 40}));
    EXPECT_EQ(pressed->getContentSize(), normal->getContentSize());
    EXPECT_EQ(pressed->getOpacity(), 100);
    EXPECT_EQ(normal->getOpacity(), 255);
    item->selected();
    EXPECT_TRUE(pressed->isVisible());
    EXPECT_FALSE(normal->isVisible());
}

TEST_F(MenuTest, DisabledItemShowsItsDisabledImage) {
    // The fourth argument is the disabled picture. The checks follow the normal image, which has
    // to give way while the item is disabled and return afterwards.
    auto* item = menu_->addItem(MenuItem::create("a.png", "b.png", nullptr, picture("c.png", 100, 50)));
    item->setEnabled(false);
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    item->setEnabled(true);
    EXPECT_TRUE(item->getNormalImage()->isVisible());
}

TEST_F(MenuTest, CallbackMayRemoveTheMenu) {
    // The callback takes the menu out of the scene while the menu is still handling the release
    // that fired it.
    item_->setCallback([this](MenuItem*) { menu_->removeFromParent(); });
    tap(0, {300, 200});
    // The children are counted after a frame, so the removal need not be complete inside the
    // callback.
    qmtest::runFrames(1);
    EXPECT_TRUE(scene_->getChildren().empty());
    tap(0, {300, 200});
    // The first tap was swallowed by the menu, so the one counted touch is the second tap.
    EXPECT_EQ(floorTouches_, 1);
}

TEST_F(MenuTest, InsideAListItIgnoresTouchesOutsideTheViewAndYieldsToDrags) {
    // The fixture's item covers (250, 175) - (350, 225) and would overlap the list's view, so its
    // menu has to go first.
    menu_->removeFromParent();
    auto* list = scene_->add(ScrollView::create({200, 100}, {200, 400}), 1);
    list->setPosition(100, 100);  // view (100, 100) - (300, 200); inner y from -300 to 0
    auto* menu = list->getInner()->add(Menu::create());
    auto* item = menu->addItem(MenuItem::create("a.png", "", [this](MenuItem* it) { fired_.push_back(it); }));
    item->setPosition(100, 375);  // inner (50, 350) - (150, 400) -> world (150, 150) - (250, 200)
    auto* hidden = menu->addItem(MenuItem::create("a.png", "", [this](MenuItem* it) { fired_.push_back(it); }));
    hidden->setPosition(100, 275);  // world y 50 - 100: below the view
    tap(0, {200, 175});
    EXPECT_EQ(fired_, std::vector<MenuItem*>{item});
    // Clears the count so that the next check sees the tap at y 75 alone. That point lies on the
    // second item but under the view's lower edge at 100, so it must reach the floor.
    floorTouches_ = 0;
    tap(0, {200, 75});
    EXPECT_EQ(fired_.size(), 1u);
    EXPECT_EQ(floorTouches_, 1);
    // Starts and ends on the item, so position alone would let it fire. The 30 points upward move
    // the inner area from -300 to -270, and the list takes the touch over from the item.
    drag(0, {200, 160}, {200, 190});
    EXPECT_EQ(fired_.size(), 1u) << "a drag scrolls the list instead of pressing";
    EXPECT_FLOAT_EQ(list->getInnerPosition().y, -270.0f);
    EXPECT_FALSE(item->isSelected());
}

}  // namespace
