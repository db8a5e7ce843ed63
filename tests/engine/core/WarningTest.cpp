/*
 * Checks how a warning is turned into a line and where warnings go. A replaceable sink receives
 * them, and a WarningCapture takes its place for as long as it lives.
 */
#include <gtest/gtest.h>

#include "engine/core/Warning.h"

using namespace eng;

namespace {

// An empty file drops its "name: " part and an empty reason its brackets, so no stray punctuation
// is left.
TEST(WarningTest, PrintsFileWhatAndWhyLeavingOutWhatIsEmpty) {
    struct Case {
        Warning w;
        const char* line;
    };
    const Case cases[] = {
        {{"pictures/a.png", "cannot read picture", "no such file"},
         "warning: pictures/a.png: cannot read picture (no such file)"},
        {{"", "no OpenGL renderer", "none found"}, "warning: no OpenGL renderer (none found)"},
        {{"levels/1.txt", "could not be read", ""}, "warning: levels/1.txt: could not be read"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatWarning(c.w), c.line);
}

TEST(WarningTest, ACaptureCollectsAndPutsThePreviousSinkBack) {
    int outer = 0;
    // Keeps the previous sink. It must be put back before the test returns, since the new one
    // refers to the local counter.
    WarningSink before = setWarningSink([&](const Warning&) { ++outer; });
    {
        // The inner block sets the capture's lifetime; leaving it restores the counting sink.
        WarningCapture capture;
        warn("a.png", "cannot read picture", "gone");
        warn("", "second");
        ASSERT_EQ(capture.warnings().size(), 2u);
        EXPECT_EQ(capture.warnings()[0].file, "a.png");
        EXPECT_TRUE(capture.contains("gone"));
        EXPECT_FALSE(capture.contains("absent"));
        EXPECT_EQ(capture.text(), "warning: a.png: cannot read picture (gone)\nwarning: second\n");
    }
    // Captured warnings are not passed on to the sink underneath.
    EXPECT_EQ(outer, 0);
    warn("", "after");
    EXPECT_EQ(outer, 1);
    setWarningSink(std::move(before));
}

}  // namespace
