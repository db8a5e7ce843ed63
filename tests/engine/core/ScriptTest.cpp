/*
 * Feeds small scripts to parseScript and checks the command list or the error that comes back.
 * Success is an errorLine of 0 with one command per instruction; failure is the line number, a
 * message and no commands. Nothing is executed here, so the expected key codes come straight from
 * SDL.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/automation/Script.h"

using namespace eng;

TEST(ScriptTest, ParsesEveryCommand) {
    const auto s = parseScript(
        "# a comment\n"
        "wait 1.0\nframes 3\ntap 10 20   # trailing comment\n"
        "down 2 1 2\nmove 2 3 4\nup 2 5 6\nkey back\n"
        "screenshot a.png\ndump b.json\nexpect-scene SceneMaps\nquit\nwheel 5 6 -2.5\n");
    // Stops here on a parse error, since the checks below index into the commands.
    ASSERT_EQ(s.errorLine, 0) << s.error;
    ASSERT_EQ(s.commands.size(), 12u);
    EXPECT_EQ(s.commands[11].op, ScriptCommand::Op::Wheel);
    EXPECT_FLOAT_EQ(s.commands[11].notches, -2.5f);
    // Waits are stored as frames: 1.0 s at 0.025 s a frame is 40.
    EXPECT_EQ(s.commands[0].frames, 40);
    EXPECT_EQ(s.commands[2].op, ScriptCommand::Op::Tap);
    EXPECT_EQ(s.commands[3].id, 2);
    EXPECT_EQ(s.commands[9].text, "SceneMaps");
    EXPECT_EQ(s.commands[2].line, 4);
}

TEST(ScriptTest, KeysByTheirNames) {
    struct Case {
        const char* line;
        int key;
    };
    // A key name may hold a space, as in "Left Alt", so it runs to the end of the line less any
    // comment and the blanks before it.
    for (const Case& c : {Case{"key back", SDLK_AC_BACK}, Case{"key Escape", SDLK_ESCAPE}, Case{"key Return", SDLK_RETURN},
                          Case{"key A", SDLK_a}, Case{"key Left Alt  # the chord's first half", SDLK_LALT},
                          Case{"key Space", SDLK_SPACE}, Case{"key F11", SDLK_F11}, Case{"key 1", SDLK_1}}) {
        const auto s = parseScript(std::string(c.line) + "\n");
        ASSERT_EQ(s.errorLine, 0) << c.line << ": " << s.error;
        ASSERT_EQ(s.commands.size(), 1u);
        EXPECT_EQ(s.commands[0].op, ScriptCommand::Op::Key);
        EXPECT_EQ(s.commands[0].id, c.key) << c.line;
    }
}

TEST(ScriptTest, TheLongestWaitThatFitsRuns) {
    const auto s = parseScript("wait 53000000\n");
    ASSERT_EQ(s.commands.size(), 1u) << s.error;
    // 53000000 s times 40 frames is 2120000000, just below the 32-bit limit of 2147483647.
    EXPECT_GT(s.commands[0].frames, 2100000000);
}

TEST(ScriptTest, ErrorsNameTheirLine) {
    struct Case {
        const char* text;
        int line;
    };
    // Covers missing, surplus and malformed arguments and unknown words. The wait of 6e7 s would
    // need 2400000000 frames, more than 32 bits with a sign can hold, so it is an error and not a
    // wrapped number.
    for (const Case& c : {Case{"wait\n", 1}, Case{"frames 2\nframes -1\n", 2}, Case{"tap 1\n", 1},
                          Case{"\n\njump 3\n", 3}, Case{"key front\n", 1}, Case{"key\n", 1}, Case{"wheel 1 2\n", 1}, Case{"wheel 1 2 x\n", 1}, Case{"key Left Altx\n", 1}, Case{"tap 1 2 3\n", 1},
                          Case{"down x 1 2\n", 1}, Case{"wait 1s\n", 1}, Case{"quit now\n", 1},
                          Case{"frames 1\nwait 6e7\n", 2}, Case{"wait 1e30\n", 1}}) {
        const auto s = parseScript(c.text);
        EXPECT_EQ(s.errorLine, c.line) << c.text;
        EXPECT_FALSE(s.error.empty());
        // One bad line discards the whole script: "frames 2" before "frames -1" is dropped too, so
        // no half-valid script can be run.
        EXPECT_TRUE(s.commands.empty());
    }
}
