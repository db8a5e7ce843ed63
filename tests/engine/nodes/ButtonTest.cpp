/*
 * Checks how a Button turns touches into presses and clicks, alone and inside a scrolling list.
 * Touches are sent through the director; the button's callbacks record clicks and phases, and a
 * listener on the scene itself counts the touches that got past the button. The list tests add the
 * contest between the two: a short move stays a press, and a longer one becomes a scroll that
 * cancels it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Events.h"
#include "engine/core/Warning.h"
#include "engine/nodes/Button.h"
#include "engine/nodes/ScrollView.h"
#include "tests/engine/nodes/WidgetTestKit.h"

using namespace eng;

namespace {

class ButtonTest : public widgets::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // Acts as the ground under the widgets. It claims what reaches it, so floorTouches_ stays
        // 0 when a button takes the touch and grows by 1 when none does.
        auto floor = std::make_shared<TouchListener>();
        floor->onBegan = [this](const Touch&) {
            ++floorTouches_;
            return true;
        };
        scene_->addTouchListener(floor);
        // Both pictures are 100 x 60, the size the coordinates in the tests rely on.
        picture("n.png", 100, 60);
        picture("p.png", 100, 60);
    }
    // Hooks both callbacks to the fixture's records and returns the same button, so creation can
    // be wrapped in one expression.
    Button* watch(Button* b) {
        b->setClickCallback([this](Button* btn) { clicks_.push_back(btn); });
        b->setTouchCallback([this](Button*, TouchPhase p) { phases_.push_back(p); });
        return b;
    }
    std::vector<Button*> clicks_;
    std::vector<TouchPhase> phases_;
    int floorTouches_ = 0;
};

using P = TouchPhase;

TEST_F(ButtonTest, ClicksWhenTheTouchEndsOnIt) {
    Button* b = watch(scene_->add(Button::create("n.png", "p.png"), 1));
    b->setPosition(200, 200);  // (150, 170) - (250, 230)
    EXPECT_EQ(b->getContentSize(), (Size{100, 60}));
    director().touchBegan(0, {200, 200});
    EXPECT_TRUE(b->isPressed());
    EXPECT_TRUE(clicks_.empty());
    // (240, 220) is still inside the button, so the press survives the move.
    director().touchMoved(0, {240, 220});
    director().touchEnded(0, {240, 220});
    // Exactly one entry: a second click for the same touch would fail too.
    EXPECT_EQ(clicks_, std::vector<Button*>{b});
    EXPECT_EQ(phases_, (std::vector<P>{P::Began, P::Moved, P::Ended}));
    EXPECT_FALSE(b->isPressed());
    EXPECT_EQ(floorTouches_, 0);
}

TEST_F(ButtonTest, ReleasingOutsideCancels) {
    Button* b = watch(scene_->add(Button::create("n.png"), 1));
    b->setPosition(200, 200);
    director().touchBegan(0, {200, 200});
    // x = 400 is far beyond the right edge at 250. The button keeps the touch, but the release
    // there is reported as Cancelled in place of Ended and gives no click.
    director().touchMoved(0, {400, 200});
    EXPECT_FALSE(b->isPressed()) << "the pressed look follows the finger";
    director().touchEnded(0, {400, 200});
    EXPECT_TRUE(clicks_.empty());
    EXPECT_EQ(phases_, (std::vector<P>{P::Began, P::Moved, P::Cancelled}));
}

TEST_F(ButtonTest, IgnoresTouchesWhileDisabledHiddenOrMissed) {
    // The button hangs under a holder, so hiding an ancestor can be tested apart from hiding the
    // button.
    Node* holder = scene_->add(std::make_unique<Node>(), 1);
    Button* b = watch(holder->add(Button::create("n.png")));
    b->setPosition(200, 200);
    struct Case {
        const char* what;
        bool enabled, visible, holderVisible;
        Vec2 at;
    };
    // Each row changes one condition and leaves the rest good. In the last one x = 251 lies one
    // point beyond the edge at 250.
    const Case cases[] = {
        {"disabled", false, true, true, {200, 200}},
        {"hidden", true, false, true, {200, 200}},
        {"parent hidden", true, true, false, {200, 200}},
        {"missed", true, true, true, {251, 200}},
    };
    // All three switches are set anew for each row, so nothing carries over from the row before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        b->setEnabled(c.enabled);
        b->setVisible(c.visible);
        holder->setVisible(c.holderVisible);
        floorTouches_ = 0;
        tap(0, c.at);
        // The button must also let the touch through, not just stay silent.
        EXPECT_EQ(floorTouches_, 1);
    }
    EXPECT_TRUE(clicks_.empty());
    EXPECT_TRUE(phases_.empty());
}

TEST_F(ButtonTest, ZoomsWhilePressedAndReturnsToItsScale) {
    Button* b = scene_->add(Button::create("n.png"), 1);
    b->setPosition(200, 200);
    b->setScale(2.0f);
    b->setZoomOnPress(true);
    director().touchBegan(0, {200, 200});
    // The zoom multiplies the scale already set: 2.0 * 1.1 = 2.2. Releasing must bring back 2.0
    // and not 1.0.
    EXPECT_FLOAT_EQ(b->getScaleX(), 2.2f);
    EXPECT_FLOAT_EQ(b->getScaleY(), 2.2f);
    director().touchEnded(0, {200, 200});
    EXPECT_FLOAT_EQ(b->getScale(), 2.0f);
}

TEST_F(ButtonTest, UnreadablePicturesGiveAnEmptyButton) {
    // Collects the warnings about the two unreadable pictures for the length of the test.
    eng::WarningCapture warnings;
    Button* b = watch(scene_->add(Button::create("gone.png", "gone2.png"), 1));
    b->setPosition(200, 200);
    EXPECT_EQ(b->getContentSize(), (Size{0, 0}));
    // One point away from the position: a button of size 0 x 0 has no area to hit there.
    tap(0, {201, 201});
    EXPECT_TRUE(clicks_.empty());
}

TEST_F(ButtonTest, LeavingTheSceneDropsThePress) {
    Button* b = watch(scene_->add(Button::create("n.png"), 1));
    b->setPosition(200, 200);
    b->setZoomOnPress(true);
    director().touchBegan(0, {200, 200});
    // The scene is covered while the finger is down, and no end is sent for touch 0. Leaving must
    // therefore clear the press and the zoom by itself.
    director().pushScene(std::make_unique<Scene>());
    qmtest::runFrames(1);
    EXPECT_FALSE(b->isPressed());
    EXPECT_FLOAT_EQ(b->getScale(), 1.0f);
    director().popScene();
    qmtest::runFrames(1);
    // A new touch id, as touch 0 was never ended.
    tap(1, {200, 200});
    EXPECT_EQ(clicks_, std::vector<Button*>{b}) << "the button takes touches again after coming back";
}

// A list of 200 x 100 at (100, 100) over an inner area of 200 x 400, with one row button.
class ListButtonTest : public ButtonTest {
protected:
    void SetUp() override {
        ButtonTest::SetUp();
        list_ = scene_->add(ScrollView::create({200, 100}, {200, 400}), 1);
        // The inner area starts with its top at the view's top: 100 - 400 = -300, the offset the
        // tests below count from.
        list_->setPosition(100, 100);
        // Inner (100, 370) -> world (200, 170): the button spans y 140 - 200, the view 100 - 200.
        button_ = watch(list_->getInner()->add(Button::create("n.png")));
        button_->setPosition(100, 370);
    }
    ScrollView* list_ = nullptr;
    Button* button_ = nullptr;
};

TEST_F(ListButtonTest, TapClicksAndSmallWobbleDoesNotScroll) {
    director().touchBegan(0, {200, 170});
    director().touchMoved(0, {203, 178});  // 8 points: under the drag threshold
    director().touchEnded(0, {203, 178});
    EXPECT_EQ(clicks_, std::vector<Button*>{button_});
    EXPECT_FLOAT_EQ(list_->getInnerPosition().y, -300.0f);
}

// The first move is 5 points and stays a press; the second is 25 points from the start, so the
// list takes the touch over.
TEST_F(ListButtonTest, DragCancelsThePressAndScrollsTheList) {
    director().touchBegan(0, {200, 150});
    director().touchMoved(0, {200, 155});
    EXPECT_TRUE(button_->isPressed());
    director().touchMoved(0, {200, 175});
    EXPECT_FALSE(button_->isPressed());
    EXPECT_TRUE(list_->isDragging());
    director().touchMoved(0, {200, 190});
    director().touchEnded(0, {200, 190});  // ends over the button, which moved up with the list
    EXPECT_TRUE(clicks_.empty());
    // The cancel comes once, when the drag starts. The later move and the release reach the list
    // alone.
    EXPECT_EQ(phases_, (std::vector<P>{P::Began, P::Moved, P::Cancelled}));
    // The list follows the finger's whole path, including the points before the drag began: 190 -
    // 150 = 40 and -300 + 40 = -260.
    EXPECT_FLOAT_EQ(list_->getInnerPosition().y, -260.0f);
    EXPECT_FALSE(list_->isDragging());
}

TEST_F(ListButtonTest, PartOutsideTheViewIsNotTouchable) {
    list_->setInnerPosition({0, -250});  // button now spans world y 190 - 250; the view ends at 200
    // y = 220 is within the button but above the view's top at 200, so the clipped part must not
    // react.
    tap(0, {200, 220});
    EXPECT_TRUE(phases_.empty());
    EXPECT_EQ(floorTouches_, 1) << "neither the button nor the list takes it";
    // y = 195 is inside both the view and the visible strip of the button.
    tap(0, {200, 195});
    EXPECT_EQ(clicks_, std::vector<Button*>{button_});
}

TEST_F(ListButtonTest, ShortListKeepsButtonsPlain) {
    // 80 points of content in a view of 100 are held to the top, which puts the inner area at y
    // 20. The button at inner y 370 is now far above the view.
    list_->setInnerSize({200, 80});
    director().touchBegan(0, {200, 130});
    EXPECT_TRUE(phases_.empty()) << "button moved with the list's top";
    director().touchEnded(0, {200, 130});
    Button* b = button_;
    b->setPosition(100, 40);  // inner (50, 10) - (150, 70); inner at y 20 -> world y 130 - 190
    director().touchBegan(0, {200, 150});
    // 35 points would start a drag in a list that can scroll; y = 185 is still on the button,
    // which ends at 190.
    director().touchMoved(0, {200, 185});
    director().touchEnded(0, {200, 185});
    EXPECT_EQ(clicks_, std::vector<Button*>{b}) << "nothing to scroll, so a long move is still a press";
}

}  // namespace
