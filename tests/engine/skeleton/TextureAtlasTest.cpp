/*
 * Checks the parser of the text format that lists atlas pages and the regions on them. Good text
 * must yield pages and regions that can be found by name, and malformed text must give an error
 * message and leave the atlas empty.
 */
#include <gtest/gtest.h>

#include "engine/skeleton/TextureAtlas.h"

namespace {

using eng::TextureAtlas;

TEST(TextureAtlas, ReadsPagesAndRegionsWithCommentsBlankLinesAndCrLf) {
    // The text opens with a UTF-8 byte order mark, which must be skipped or the first line would
    // not be seen as a comment. It also mixes tabs, repeated spaces and both kinds of line ending.
    const std::string text =
        "\xEF\xBB\xBF# header\r\n"
        "page  spine/a.png\t64 32\r\n"
        "\r\n"
        "region zombie_01/body 0 0 16 32\r\n"
        "   # indented comment\n"
        "region head 16 0 16 16\n"
        "page b.png 8 8\n"
        "region dot 0 0 8 8";  // no final newline
    TextureAtlas atlas;
    std::string error;
    ASSERT_TRUE(atlas.parse(text, error)) << error;
    ASSERT_EQ(atlas.pages().size(), 2u);
    EXPECT_EQ(atlas.pages()[0].file, "spine/a.png");
    EXPECT_EQ(atlas.pages()[0].width, 64);
    EXPECT_EQ(atlas.pages()[1].file, "b.png");

    const int body = atlas.findRegion("zombie_01/body");
    ASSERT_GE(body, 0);
    // A region belongs to the nearest page line above it, so "body" gets page 0 and "dot", listed
    // after the second page, gets page 1.
    EXPECT_EQ(atlas.regions()[body].page, 0);
    EXPECT_EQ(atlas.regions()[body].height, 32);
    const int dot = atlas.findRegion("dot");
    ASSERT_GE(dot, 0);
    EXPECT_EQ(atlas.regions()[dot].page, 1);
    // Minus one means not found, which is why the lookups above assert an index of at least 0
    // before using it.
    EXPECT_EQ(atlas.findRegion("missing"), -1);
    EXPECT_EQ(atlas.findRegion(""), -1);
}

TEST(TextureAtlas, EmptyTextIsAnEmptyAtlas) {
    TextureAtlas atlas;
    std::string error;
    // No text is not an error; it parses to an atlas without pages.
    EXPECT_TRUE(atlas.parse("", error));
    EXPECT_TRUE(atlas.pages().empty());
}

TEST(TextureAtlas, RefusesMalformedTextAndStaysEmpty) {
    // Each text breaks one rule. On a 4 x 4 page, "r 3 0 2 1" starts inside but ends at 3 + 2 = 5,
    // past the edge. With x at 2147483647, adding the width in a plain int would overflow, so the
    // range check must avoid that sum.
    const char* bad[] = {
        "region a 0 0 1 1",                                    // region before any page
        "page a.png 0 10",                                     // zero size
        "page a.png -5 10",                                    // negative size
        "page a.png 99999999999 4",                            // number overflow
        "page a.png 20000 4",                                  // larger than any picture we make
        "page a.png 4.5 4",                                    // not an integer
        "page a.png 4",                                        // missing height
        "page ../outside.png 4 4",                             // leaves the content tree
        "page /etc/x.png 4 4",                                 // absolute
        "page a\\b.png 4 4",                                   // backslash
        "page sub//a.png 4 4",                                 // empty path part
        "page a.png 4 4\nregion r 0 0 5 1",                    // wider than the page
        "page a.png 4 4\nregion r 3 0 2 1",                    // runs off the right edge
        "page a.png 4 4\nregion r 0 0 1 -1",                   // negative size
        "page a.png 4 4\nregion r 2147483647 0 1 1",           // far outside, no overflow
        "page a.png 4 4\nregion r 0 0 1",                      // missing field
        "page a.png 4 4\nregion r 0 0 1 1 extra",              // extra field
        "page a.png 4 4\nregion r x 0 1 1",                    // not a number
        "page a.png 4 4\nregion r 0 0 1 1\nregion r 1 1 1 1",  // listed twice
        "pages a.png 4 4",                                     // unknown line
        "page a.png 4 4\nregion r 0 0 1 1\ngarbage",
    };
    for (const char* text : bad) {
        TextureAtlas atlas;
        std::string error;
        EXPECT_FALSE(atlas.parse(text, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        // Some texts fail only after a good page and region have been read, as the "garbage" line
        // does, so what was gathered before the error must be dropped too.
        EXPECT_TRUE(atlas.pages().empty() && atlas.regions().empty()) << text;
    }
}

}  // namespace
