/*
 * Checks how a Label measures, wraps and stores its text, and what it does without a usable font.
 * Labels are built with a real font and never drawn; their size and lines are read straight after
 * each change. Most bounds are ratios or loose ranges, so they do not depend on exact glyph
 * widths.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Warning.h"
#include "engine/nodes/Label.h"
#include "tests/engine/nodes/WidgetTestKit.h"

using namespace eng;
using widgets::allocationsDuring;
using widgets::kFont;

namespace {

class LabelTest : public widgets::WidgetTest {};

// Measures text on a throwaway label without a wrap limit, giving the wrap tests their limits in
// the font's own widths.
float widthOf(const char* text, float size = 32, bool bold = false) {
    return Label(text, kFont, size, bold).getContentSize().width;
}

TEST_F(LabelTest, ContentSizeIsTheTextSize) {
    Label one("Hello", kFont, 32);
    const Size s = one.getContentSize();
    EXPECT_GT(s.width, 60.0f);
    EXPECT_LT(s.width, 140.0f);
    EXPECT_GT(s.height, 32.0f);
    EXPECT_LT(s.height, 48.0f);
    // More than twice as wide, because the space between the words has a width too.
    EXPECT_GT(widthOf("Hello Hello"), 2.0f * s.width);
    EXPECT_NEAR(widthOf("Hello", 64), 2.0f * s.width, 3.0f);
    // Bold may come out up to half a point narrower, but no more.
    EXPECT_GT(widthOf("Hello", 32, true), widthOf("Hello", 32, false) - 0.5f);

    Label two("Hello\nHi", kFont, 32);
    EXPECT_EQ(two.lineCount(), 2u);
    EXPECT_FLOAT_EQ(two.getContentSize().width, s.width) << "as wide as the widest line";
    // The second line adds nearly a full line height; 1.8 leaves room for different spacing.
    EXPECT_GT(two.getContentSize().height, 1.8f * s.height);

    // No text means no lines at all, not one empty line.
    Label empty("", kFont, 32);
    EXPECT_EQ(empty.getContentSize(), (Size{0, 0}));
    EXPECT_EQ(empty.lineCount(), 0u);
}

TEST_F(LabelTest, SizeFollowsChanges) {
    Label l("00", kFont, 24);
    const Size small = l.getContentSize();
    l.setString("000000");
    // Six digits against two is about three times the width; 2.5 leaves some slack.
    EXPECT_GT(l.getContentSize().width, 2.5f * small.width);
    l.setString("00");
    // Compared exactly: the size must depend on the current text and not on what was shown before.
    EXPECT_EQ(l.getContentSize(), small);
    l.setFontSize(48);
    EXPECT_GT(l.getContentSize().height, 1.8f * small.height);
    l.setFontSize(24);
    l.setOutline({0, 0, 0}, 2);
    // A width of 2 on each side adds 4 in both directions.
    EXPECT_EQ(l.getContentSize(), (Size{small.width + 4, small.height + 4})) << "the outline adds its width all round";
}

TEST_F(LabelTest, ChangingTextWithinCapacityDoesNotAllocate) {
    // The first nine characters set the capacity. The shorter texts must not give it up, or
    // growing back to nine would allocate again.
    Label money("000000000", kFont, 32);
    const Size before = money.getContentSize();
    EXPECT_EQ(allocationsDuring([&] { money.setString("000000000"); }), 0);
    EXPECT_EQ(money.getContentSize(), before);
    EXPECT_EQ(allocationsDuring([&] {
                  money.setString("12");
                  money.setString("12345");
                  money.setString("987654321");
              }),
              0);
    EXPECT_EQ(money.getString(), "987654321");

    // Both texts have 19 characters, so breaking the lines anew must also manage with the storage
    // at hand.
    Label wrapped("a few words to wrap", kFont, 24);
    wrapped.setMaxLineWidth(widthOf("a few words", 24));
    EXPECT_EQ(allocationsDuring([&] { wrapped.setString("other words to wrap"); }), 0);
}

TEST_F(LabelTest, WrapsAtSpacesAndBreaksLongWords) {
    Label l("one two three four", kFont, 24);
    // The extra point keeps rounding from pushing out a word that just fits.
    l.setMaxLineWidth(widthOf("one two three", 24) + 1.0f);
    ASSERT_EQ(l.lineCount(), 2u);
    // The space at the break belongs to neither line.
    EXPECT_EQ(l.lineText(0), "one two three");
    EXPECT_EQ(l.lineText(1), "four");
    EXPECT_LE(l.getContentSize().width, l.getMaxLineWidth());

    l.setMaxLineWidth(widthOf("one two", 24) + 1.0f);
    ASSERT_EQ(l.lineCount(), 3u);
    EXPECT_EQ(l.lineText(0), "one two");
    EXPECT_EQ(l.lineText(1), "three");
    EXPECT_EQ(l.lineText(2), "four");

    // Mixes letters of more than one byte, a fixed line break and a word too long for any line.
    l.setString("Ünïcödé\nwordthatisfartoolong");
    l.setMaxLineWidth(widthOf("word", 24) + 1.0f);
    std::string joined;
    for (size_t i = 0; i < l.lineCount(); ++i) {
        const std::string line = l.lineText(i);
        // Stops on an empty line, as the next check reads its first byte.
        ASSERT_FALSE(line.empty());
        // In UTF-8, bytes of the form 10xxxxxx continue a character; a line starting with one
        // would mean the break fell inside a letter.
        EXPECT_NE(static_cast<unsigned char>(line[0]) & 0xC0, 0x80) << "never splits a character";
        EXPECT_LE(widthOf(line.c_str(), 24), l.getMaxLineWidth());
        joined += line;
    }
    // Breaking inside a word adds no hyphen and loses nothing; just the fixed line break is
    // missing from the joined text.
    EXPECT_EQ(joined, "Ünïcödéwordthatisfartoolong");
    EXPECT_GE(l.lineCount(), 6u);
    // A limit of 0 turns wrapping off, leaving the two lines made by the line break in the text.
    l.setMaxLineWidth(0);
    EXPECT_EQ(l.lineCount(), 2u);
}

// A font that fails is reported once per file, however many labels, sizes, styles or text changes
// ask for it again.
TEST_F(LabelTest, UnreadableFontGivesAnEmptyLabelAndOneWarning) {
    eng::WarningCapture warnings;
    Label a("text", "fonts/none.ttf", 32);
    Label b("more", "fonts/none.ttf", 20);
    b.setString("other");
    picture("broken.ttf", 4, 4);  // a picture, not a font
    Label c("text", "broken.ttf", 32);
    Label d("text", "broken.ttf", 32, true);
    // Read after all four labels exist, so repeated warnings would be in it.
    const std::string err = warnings.text();
    for (const Label* l : {&a, &b, &c, &d}) {
        EXPECT_FALSE(l->hasFont());
        EXPECT_EQ(l->getContentSize(), (Size{0, 0}));
    }
    EXPECT_EQ(b.getString(), "other") << "the text is kept for when it shows";
    auto count = [&err](const std::string& s) {
        size_t n = 0;
        // Moves on by one character after each match, so repeats are found wherever they stand.
        for (size_t p = err.find(s); p != std::string::npos; p = err.find(s, p + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("fonts/none.ttf"), 1u) << err;
    EXPECT_EQ(count("broken.ttf"), 1u) << err;
}

TEST_F(LabelTest, DescribesItsText) {
    Label l("SHOP", kFont, 48);
    // The caller owns the dump, and describe fills it in.
    NodeDump d;
    l.describe(d);
    EXPECT_EQ(d.text, "SHOP");
    EXPECT_STREQ(l.kindName(), "Label");
}

}  // namespace
