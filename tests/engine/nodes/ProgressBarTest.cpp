/*
 * Checks which part of its picture a progress bar shows for a given end and percentage, as picture
 * pixels and as an area in the bar. Percentages outside 0 to 100 are clamped, the bar keeps the
 * size of the whole picture at any fill tested, and an unreadable picture gives an empty bar with
 * a warning.
 */
#include <gtest/gtest.h>

#include "engine/core/Warning.h"
#include "engine/nodes/ProgressBar.h"
#include "tests/engine/nodes/WidgetTestKit.h"

using namespace eng;

namespace {

class ProgressBarTest : public widgets::WidgetTest {};

// One expected part, given twice because the picture counts rows from the top and the bar from the
// bottom.
struct RegionCase {
    FillFrom from;
    float percent;
    Rect pixels;  // top-left origin, in the 200 x 40 picture
    Rect area;    // bottom-left origin, in the bar's space
};

TEST_F(ProgressBarTest, ShowsThePartFromItsEnd) {
    const std::string file = picture("bar.png", 200, 40);
    // For Bottom at 25, a quarter of 40 rows is 10: picture rows 30 to 39, but y 0 to 10 in the
    // bar. Top at 25 is the mirror image. An empty part keeps its full extent across the fill
    // direction, as in 0 x 40.
    const RegionCase cases[] = {
        {FillFrom::Left, 25, {0, 0, 50, 40}, {0, 0, 50, 40}},
        {FillFrom::Right, 25, {150, 0, 50, 40}, {150, 0, 50, 40}},
        {FillFrom::Bottom, 25, {0, 30, 200, 10}, {0, 0, 200, 10}},
        {FillFrom::Top, 25, {0, 0, 200, 10}, {0, 30, 200, 10}},
        {FillFrom::Right, 100, {0, 0, 200, 40}, {0, 0, 200, 40}},
        {FillFrom::Left, 0, {0, 0, 0, 40}, {0, 0, 0, 40}},
        {FillFrom::Right, 150, {0, 0, 200, 40}, {0, 0, 200, 40}},  // clamped to 100
        {FillFrom::Top, -20, {0, 0, 200, 0}, {0, 40, 200, 0}},     // clamped to 0
    };
    for (const RegionCase& c : cases) {
        auto bar = ProgressBar::create(file, c.from);
        bar->setPercentage(c.percent);
        SCOPED_TRACE(testing::Message() << "from " << static_cast<int>(c.from) << " at " << c.percent);
        EXPECT_EQ(bar->shownPixels(), c.pixels);
        EXPECT_EQ(bar->shownArea(), c.area);
        EXPECT_GE(bar->getPercentage(), 0.0f);
        EXPECT_LE(bar->getPercentage(), 100.0f);
    }
}

TEST_F(ProgressBarTest, SizedAndAnchoredLikeItsWholePicture) {
    auto bar = ProgressBar::create(picture("bar.png", 120, 30), FillFrom::Right);
    bar->setPosition(400, 300);
    bar->setPercentage(10);
    EXPECT_EQ(bar->getContentSize(), (Size{120, 30}));
    // The centre is the anchor: 400 - 60 = 340 and 300 - 15 = 285. The 10 percent fill does not
    // shrink the box.
    EXPECT_EQ(bar->getBoundingBox(), (Rect{340, 285, 120, 30}));
    NodeDump d;
    bar->describe(d);
    EXPECT_EQ(d.file, "bar.png");
    EXPECT_EQ(d.extra, "10%");
}

TEST_F(ProgressBarTest, UnreadablePictureLeavesAnEmptyBar) {
    // Must exist before the bar is created, since the warning is raised while the picture is
    // loaded or used.
    eng::WarningCapture warnings;
    auto bar = ProgressBar::create("missing.png");
    bar->setPercentage(50);
    const std::string err = warnings.text();
    EXPECT_EQ(bar->getContentSize(), (Size{0, 0}));
    EXPECT_EQ(bar->shownPixels(), Rect{});
    EXPECT_NE(err.find("missing.png"), std::string::npos);
}

}  // namespace
