/*
 * Turns script text into a flat list of commands, one line at a time, and checks each command's
 * arguments before the list is handed out. Each line loses its comment, is split into words and is
 * matched on its first word. The first bad line ends the parse and empties the list, so a script
 * with an error never runs in part.
 */
#include "engine/automation/Script.h"

#include <SDL.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "engine/core/Types.h"

namespace eng {

namespace {

// stof stops at the first character it can't use, so the count of used characters must match the
// length: "1.5x" uses 3 of 4 and is refused. It also accepts "inf" and "nan", which isfinite turns
// away. Out-of-range input throws and ends up as false.
bool toFloat(const std::string& s, float& out) {
    try {
        size_t used = 0;
        out = std::stof(s, &used);
        return used == s.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

// The same length check refuses "3.5", where stoi stops after the 3.
bool toInt(const std::string& s, int& out) {
    try {
        size_t used = 0;
        out = std::stoi(s, &used);
        return used == s.size();
    } catch (...) {
        return false;
    }
}

}  // namespace

ParsedScript parseScript(const std::string& text) {
    ParsedScript result;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    // Records the current line and drops what was parsed so far. It doesn't leave the loop, so
    // callers return result straight after it.
    auto fail = [&](const std::string& why) {
        result.errorLine = lineNo;
        result.error = why;
        result.commands.clear();
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        // The cut is made before splitting, so a '#' inside a path or key name starts a comment
        // too.
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string t; words >> t;) w.push_back(t);
        if (w.empty()) continue;
        ScriptCommand c;
        c.line = lineNo;
        const std::string& op = w[0];
        // w also holds the command word, hence n + 1.
        auto needs = [&](size_t n) {
            if (w.size() != n + 1) {
                fail(op + " takes " + std::to_string(n) + " argument" + (n == 1 ? "" : "s"));
                return false;
            }
            return true;
        };
        if (op == "wait") {
            float s = 0;
            if (!needs(1)) return result;
            if (!toFloat(w[1], s) || s < 0) return fail("wait needs seconds >= 0"), result;
            // The frame count must fit an int: a longer wait would wrap and run nothing.
            const double frames = std::round(static_cast<double>(s) / kFrameStep);
            if (frames > static_cast<double>(std::numeric_limits<int>::max())) {
                return fail("wait is too long (at most " +
                            std::to_string(static_cast<long long>(std::numeric_limits<int>::max() * static_cast<double>(kFrameStep))) +
                            " s)"),
                       result;
            }
            c.op = ScriptCommand::Op::Wait;
            c.frames = static_cast<int>(frames);
        } else if (op == "frames") {
            if (!needs(1)) return result;
            if (!toInt(w[1], c.frames) || c.frames < 0) return fail("frames needs a count >= 0"), result;
            c.op = ScriptCommand::Op::Frames;
        } else if (op == "tap") {
            if (!needs(2)) return result;
            if (!toFloat(w[1], c.x) || !toFloat(w[2], c.y)) return fail("tap needs X Y"), result;
            c.op = ScriptCommand::Op::Tap;
        } else if (op == "down" || op == "move" || op == "up") {
            if (!needs(3)) return result;
            if (!toInt(w[1], c.id) || !toFloat(w[2], c.x) || !toFloat(w[3], c.y)) {
                return fail(op + " needs ID X Y"), result;
            }
            c.op = op == "down" ? ScriptCommand::Op::Down : op == "move" ? ScriptCommand::Op::Move : ScriptCommand::Op::Up;
        } else if (op == "wheel") {
            if (!needs(3)) return result;
            if (!toFloat(w[1], c.x) || !toFloat(w[2], c.y) || !toFloat(w[3], c.notches)) {
                return fail("wheel needs X Y NOTCHES"), result;
            }
            c.op = ScriptCommand::Op::Wheel;
        } else if (op == "key") {
            // The rest of the line is one SDL key name, which may hold spaces ("Left Alt").
            std::string name = raw.substr(raw.find("key") + 3);
            // Trims both ends, so "key  Left Alt " gives "Left Alt". On a blank rest the first
            // erase removes everything and the second, starting at npos + 1 = 0, has nothing left
            // to do.
            name.erase(0, name.find_first_not_of(" \t\r"));
            name.erase(name.find_last_not_of(" \t\r") + 1);
            if (name.empty()) return fail("key needs a key name"), result;
            // "back" is the platform's back key, whatever the keyboard calls it.
            const SDL_Keycode k = name == "back" ? SDLK_AC_BACK : SDL_GetKeyFromName(name.c_str());
            if (k == SDLK_UNKNOWN) return fail("unknown key '" + name + "'"), result;
            c.op = ScriptCommand::Op::Key;
            c.id = static_cast<int>(k);
            c.text = name;
        } else if (op == "screenshot" || op == "dump" || op == "expect-scene") {
            // Exactly one word is allowed, so a path with spaces is refused.
            if (!needs(1)) return result;
            c.op = op == "screenshot" ? ScriptCommand::Op::Screenshot
                   : op == "dump"     ? ScriptCommand::Op::Dump
                                      : ScriptCommand::Op::ExpectScene;
            c.text = w[1];
        } else if (op == "quit") {
            if (!needs(0)) return result;
            c.op = ScriptCommand::Op::Quit;
        } else {
            return fail("unknown command '" + op + "'"), result;
        }
        result.commands.push_back(std::move(c));
    }
    return result;
}

}  // namespace eng
