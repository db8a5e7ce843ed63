/*
 * Exercises a vertical scroll view through its setters, through touches and the wheel sent via the
 * director, and through frames that let it glide. The inner area's y carries the scroll position:
 * it is lowest when the top of the list shows and 0 when the bottom shows. A listener on the scene
 * counts the touches the list did not claim. Exact positions are checked after drags because
 * drag() runs no frames, while the momentum tests run frames between moves.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Events.h"
#include "engine/nodes/ScrollView.h"
#include "tests/engine/nodes/WidgetTestKit.h"

using namespace eng;

namespace {

// A list of 380 x 636 at (872, 104) over 380 x 2240, like the armoury's item list.
class ScrollViewTest : public widgets::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        auto floor = std::make_shared<TouchListener>();
        // Claims whatever the list lets through, so the count tells whether the list took a touch.
        floor->onBegan = [this](const Touch&) {
            ++floorTouches_;
            return true;
        };
        scene_->addTouchListener(floor);
        // The scroll range follows from these heights: 636 - 2240 = -1604 shows the top and 0
        // shows the bottom. The view spans x 872 to 1252 and y 104 to 740.
        list_ = scene_->add(ScrollView::create({380, 636}, {380, 2240}), 1);
        list_->setPosition(872, 104);
    }
    float innerY() const { return list_->getInnerPosition().y; }
    ScrollView* list_ = nullptr;
    int floorTouches_ = 0;
};

TEST_F(ScrollViewTest, StartsAtTheTopAndClampsToItsRange) {
    EXPECT_EQ(list_->getAnchorPoint(), (Vec2{0, 0}));
    EXPECT_EQ(list_->viewWorldRect(), (Rect{872, 104, 380, 636}));
    EXPECT_FLOAT_EQ(innerY(), -1604.0f);
    struct Case {
        float asked, got;
    };
    for (const Case c : {Case{-800, -800}, Case{-5000, -1604}, Case{300, 0}, Case{0, 0}, Case{-1604, -1604}}) {
        // Asks for a sideways shift of 50 as well, which the list has to drop.
        list_->setInnerPosition({50, c.asked});
        EXPECT_FLOAT_EQ(innerY(), c.got) << "asked " << c.asked;
        EXPECT_FLOAT_EQ(list_->getInnerPosition().x, 0.0f) << "a vertical list never moves sideways";
    }
    list_->scrollToTop();
    EXPECT_FLOAT_EQ(innerY(), -1604.0f);
    list_->scrollToBottom();
    EXPECT_FLOAT_EQ(innerY(), 0.0f);
}

TEST_F(ScrollViewTest, ShortInnerAreaSticksToTheTop) {
    // The inner area is now shorter than the view. Its top is held at the view's top, so y is 636
    // - 400 = 236 and there is no range to scroll through.
    list_->setInnerSize({380, 400});
    EXPECT_FALSE(list_->canScroll());
    EXPECT_FLOAT_EQ(innerY(), 236.0f);
    list_->scrollToBottom();
    EXPECT_FLOAT_EQ(innerY(), 236.0f);
    drag(0, {1000, 300}, {1000, 100});
    EXPECT_FLOAT_EQ(innerY(), 236.0f);
}

TEST_F(ScrollViewTest, ResizingKeepsTheRowsAtTheTopInPlace) {
    list_->setInnerPosition({0, -1404});  // 200 points down from the top
    // The distance from the top is kept, not y itself. The new top position is 636 - 1200 = -564,
    // and 200 further down gives -364.
    list_->setInnerSize({380, 1200});
    EXPECT_FLOAT_EQ(innerY(), 636.0f - 1200.0f + 200.0f);
    // Here the top position is 636 - 700 = -64. Keeping the 200 points would give 136, which is
    // past the end at 0.
    list_->setInnerSize({380, 700});
    EXPECT_FLOAT_EQ(innerY(), 0.0f) << "clamped when the rest is too short";
}

TEST_F(ScrollViewTest, DragFollowsTheFingerWithinTheRange) {
    drag(0, {1000, 300}, {1000, 308});
    EXPECT_FLOAT_EQ(innerY(), -1604.0f) << "under the threshold nothing moves";
    // Once past the threshold the list follows the whole way from the first touch: -1604 + 150 =
    // -1454. The points spent reaching the threshold are not lost.
    drag(0, {1000, 300}, {1000, 450});
    EXPECT_FLOAT_EQ(innerY(), -1454.0f);
    drag(0, {1000, 300}, {1000, 200});
    EXPECT_FLOAT_EQ(innerY(), -1554.0f);
    // Three drags of 550 points make 1650, more than the 1554 left to the bottom, so the last one
    // runs into the end.
    for (int i = 0; i < 3; ++i) drag(0, {1000, 150}, {1000, 700});
    EXPECT_FLOAT_EQ(innerY(), 0.0f) << "the bottom is the end";
    drag(0, {1000, 700}, {1000, 110}, 10);
    EXPECT_FLOAT_EQ(innerY(), -590.0f);
    for (int i = 0; i < 3; ++i) drag(0, {1000, 700}, {1000, 110});
    EXPECT_FLOAT_EQ(innerY(), -1604.0f) << "and the top the other";
    // Even the drag that was too short to move anything was claimed by the list.
    EXPECT_EQ(floorTouches_, 0);
}

TEST_F(ScrollViewTest, OnlyTouchesThatBeginInTheViewAreClaimed) {
    drag(0, {800, 300}, {800, 600});
    // Begins at y 90, under the view's edge at 104, and then moves into the view. Where a touch
    // begins decides, so the list must not pick it up on the way.
    drag(0, {1000, 90}, {1000, 500});
    EXPECT_EQ(floorTouches_, 2);
    EXPECT_FLOAT_EQ(innerY(), -1604.0f);
    list_->setVisible(false);
    drag(0, {1000, 300}, {1000, 600});
    EXPECT_EQ(floorTouches_, 3);
    EXPECT_FLOAT_EQ(innerY(), -1604.0f);
}

TEST_F(ScrollViewTest, ReleaseKeepsAShortMomentum) {
    auto& d = director();
    d.touchBegan(0, {1000, 200});
    for (int i = 1; i <= 5; ++i) {
        d.touchMoved(0, {1000, 200.0f + 20.0f * static_cast<float>(i)});
        // A frame between the moves lets time pass, so that the drag has a speed of 20 points a
        // frame when it is released.
        qmtest::runFrames(1);
    }
    d.touchEnded(0, {1000, 300});
    const float released = innerY();
    EXPECT_FLOAT_EQ(released, -1504.0f);
    EXPECT_GT(list_->getVelocity(), 0.0f);
    qmtest::runFrames(1);
    const float first = innerY() - released;
    EXPECT_GT(first, 0.0f) << "it glides on in the direction of the drag";
    // Far more frames than the glide needs, so the speed must have reached exactly zero by then.
    qmtest::runFrames(200);
    EXPECT_FLOAT_EQ(list_->getVelocity(), 0.0f) << "and stops";
    const float glide = innerY() - released;
    EXPECT_GT(glide, first);
    EXPECT_LT(glide, 400.0f) << "a short glide, not a fling across the list";
    const float stopped = innerY();
    qmtest::runFrames(10);
    EXPECT_FLOAT_EQ(innerY(), stopped);
}

TEST_F(ScrollViewTest, MomentumStopsAtTheEndAndATouchCatchesIt) {
    // The drag covers 24 of these 30 points, so the glide has to cover the last 6 and stop at the
    // end.
    list_->setInnerPosition({0, -30});
    auto& d = director();
    d.touchBegan(0, {1000, 200});
    for (int i = 1; i <= 4; ++i) {
        d.touchMoved(0, {1000, 200.0f + 6.0f * static_cast<float>(i)});
        qmtest::runFrames(1);
    }
    d.touchEnded(0, {1000, 224});
    qmtest::runFrames(100);
    EXPECT_FLOAT_EQ(innerY(), 0.0f);
    EXPECT_FLOAT_EQ(list_->getVelocity(), 0.0f);

    list_->setInnerPosition({0, -1000});
    d.touchBegan(0, {1000, 200});
    for (int i = 1; i <= 4; ++i) {
        d.touchMoved(0, {1000, 200.0f + 30.0f * static_cast<float>(i)});
        qmtest::runFrames(1);
    }
    d.touchEnded(0, {1000, 320});
    // Two frames into the glide the list is still moving, so the next touch has something to
    // catch.
    qmtest::runFrames(2);
    d.touchBegan(1, {1000, 400});
    // Read after the touch went down, so the position is the one the finger has to hold.
    const float caught = innerY();
    qmtest::runFrames(5);
    EXPECT_FLOAT_EQ(innerY(), caught) << "a finger on a gliding list holds it";
    d.touchEnded(1, {1000, 400});
    qmtest::runFrames(5);
    EXPECT_FLOAT_EQ(innerY(), caught) << "and a tap leaves no glide";
}

TEST_F(ScrollViewTest, EnclosingFindsTheNearestList) {
    Node* row = list_->getInner()->add(std::make_unique<Node>());
    Node* deep = row->add(std::make_unique<Node>());
    auto* nested = row->add(ScrollView::create({10, 10}, {10, 20}));
    Node* inNested = nested->getInner()->add(std::make_unique<Node>());
    EXPECT_EQ(ScrollView::enclosing(deep), list_);
    EXPECT_EQ(ScrollView::enclosing(inNested), nested);
    // A list does not count as its own enclosing list; the search goes on to the one around it.
    EXPECT_EQ(ScrollView::enclosing(nested), list_);
    EXPECT_EQ(ScrollView::enclosing(scene_), nullptr);
}

}  // namespace

namespace {

// Rows of 140 from the top of the inner area; only the shown ones count for the hints.
TEST_F(ScrollViewTest, HintsShowWhileShownRowsLieBeyondTheView) {
    Node* inner = list_->getInner();
    std::vector<Node*> rows;
    // Row 0 spans inner y 2105 to 2235 and row 15 spans 5 to 135. At inner y -1604 the view shows
    // 1604 to 2240. Row 3 ends at 1685 and fits, but row 4 ends at 1545, so five rows need the
    // lower hint and four do not.
    for (int i = 0; i < 16; ++i) {
        auto row = std::make_unique<Node>();
        row->setContentSize({360, 130});
        row->setPosition(190, 2170.0f - 140.0f * static_cast<float>(i));
        rows.push_back(inner->add(std::move(row)));
    }
    Node* above = scene_->add(std::make_unique<Node>());
    Node* below = scene_->add(std::make_unique<Node>());
    list_->setScrollHints(above, below);
    // Each case: rows shown, inner y, hint above, hint below.
    const struct {
        int shown;
        float y;
        bool above, below;
    } cases[] = {
        {16, -1604, false, true}, {16, -800, true, true}, {16, 0, true, false},
        {4, -1604, false, false}, {5, -1604, false, true}, {5, -1530, true, false},
    };
    for (const auto& c : cases) {
        // Two neighbouring cases differ in the number of rows alone, at the same y of -1604, so
        // the hints have to be worked out again even when the position does not change.
        for (int i = 0; i < 16; ++i) rows[i]->setVisible(i < c.shown);
        list_->setInnerPosition({0, c.y});
        EXPECT_EQ(above->isVisible(), c.above) << c.shown << " rows at " << c.y;
        EXPECT_EQ(below->isVisible(), c.below) << c.shown << " rows at " << c.y;
    }
}

}  // namespace

namespace {

TEST_F(ScrollViewTest, TheWheelScrollsTheListUnderThePointer) {
    struct Case {
        const char* name;
        Vec2 at;
        float notches;
        bool taken;
        float innerY;  // from the top, -1604
    };
    // Two notches down move the list by 120 points, so one notch is worth 60. A wheel turn at an
    // end is still taken though nothing moves; one outside the view is refused.
    const Case cases[] = {
        {"down the list", {1000, 400}, -2, true, -1604 + 120},
        {"up at the top stays", {1000, 400}, 3, true, -1604},
        {"far down stops at the bottom", {1000, 400}, -100, true, 0},
        {"outside the view", {100, 400}, -2, false, -1604},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each expected position counts from the top, so the previous case's scrolling is undone
        // first.
        list_->scrollToTop();
        EXPECT_EQ(Director::instance().wheelScrolled(c.at, c.notches), c.taken);
        EXPECT_FLOAT_EQ(innerY(), c.innerY);
    }
    list_->setInnerSize({380, 300});
    EXPECT_FALSE(Director::instance().wheelScrolled({1000, 400}, -1)) << "a list that fits has nothing to scroll";
}

}  // namespace
