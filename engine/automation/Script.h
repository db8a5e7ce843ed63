#pragma once
// Automation scripts: one command a line, '#' starts a comment.

#include <string>
#include <variant>
#include <vector>

namespace eng {

/// One parsed command with its source line.
struct ScriptCommand {
    enum class Op { Wait, Frames, Tap, Down, Move, Up, Key, Wheel, Screenshot, Dump, ExpectScene, Quit };
    Op op = Op::Frames;
    int line = 0;
    int frames = 0;        ///< wait (rounded to whole frames), frames
    int id = 0;            ///< down, move, up; key: the SDL key code
    float x = 0, y = 0;    ///< tap, down, move, up, wheel
    float notches = 0;     ///< wheel: positive towards the top
    std::string text;      ///< screenshot/dump path, expected scene name, key name
};

/// The result of parsing: commands, or the first error with its line number.
struct ParsedScript {
    std::vector<ScriptCommand> commands;
    int errorLine = 0;  ///< 0 when the script is good
    std::string error;
};

/// Parses a whole script text.
ParsedScript parseScript(const std::string& text);

}  // namespace eng
