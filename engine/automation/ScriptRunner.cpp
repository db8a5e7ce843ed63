/*
 * Plays parsed commands against the Director, using the same touch, key and wheel calls that live
 * input uses. advance() runs commands until one needs frames to pass, returns that count and picks
 * up at next_ on the following call. The caller must run those frames in between, since the runner
 * never ticks the Director itself. A failed expectation or output ends the run with exit code 1.
 */
#include "engine/automation/ScriptRunner.h"

#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <utility>

#include "engine/automation/Dump.h"
#include "engine/core/Director.h"
#include "engine/platform/EventTranslator.h"
#include "engine/render/Renderer.h"

namespace eng {

namespace {

// A key pressed and released through the same translation a window's keyboard gets.
void pressKey(EventTranslator& keys, int sdlKey, Director& d) {
    // Press and release are delivered in one go, with no frame between them.
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sdlKey;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(sdlKey);
        deliverInput(keys.translate(e), d);
    }
}

}  // namespace

ScriptRunner::ScriptRunner(const ParsedScript& script, Renderer& renderer, FileWritten written)
    : script_(script), renderer_(renderer), written_(std::move(written)) {}

// Returns 0 so that advance() can pass it on directly as its "script is over" answer.
int ScriptRunner::finish(int code) {
    finished_ = true;
    exitCode_ = code;
    return 0;
}

int ScriptRunner::advance() {
    if (finished_) return 0;
    Director& d = Director::instance();
    // The tap's Began went out in the previous call, which asked for one frame. The release goes
    // out now, before further commands. Taps use touch id 0, which a script's own "down 0" would
    // share.
    if (tapPending_) {
        // A tap is a touch held for exactly one frame.
        tapPending_ = false;
        d.touchEnded(0, {tapX_, tapY_});
    }
    while (next_ < script_.commands.size()) {
        // Checked before each command, so once the Director has ended the rest is skipped, with
        // exit code 0.
        if (d.hasEnded()) return finish(0);
        // next_ moves on before the command runs, so a wait that returns from here isn't repeated
        // by the next call.
        const ScriptCommand& c = script_.commands[next_++];
        using Op = ScriptCommand::Op;
        switch (c.op) {
            case Op::Wait:
            case Op::Frames:
                if (c.frames > 0) return c.frames;
                break;
            case Op::Tap:
                d.touchBegan(0, {c.x, c.y});
                tapPending_ = true;
                tapX_ = c.x;
                tapY_ = c.y;
                return 1;
            case Op::Down:
                d.touchBegan(c.id, {c.x, c.y});
                break;
            case Op::Move:
                d.touchMoved(c.id, {c.x, c.y});
                break;
            case Op::Up:
                d.touchEnded(c.id, {c.x, c.y});
                break;
            case Op::Key:
                pressKey(keys_, c.id, d);
                break;
            case Op::Wheel:
                d.wheelScrolled({c.x, c.y}, c.notches);
                break;
            case Op::Screenshot:
                // Draws afresh, so the picture includes what earlier commands changed since the
                // last frame.
                d.draw();
                if (!renderer_.screenshot(c.text)) {
                    std::fprintf(stderr, "script line %d: cannot write %s\n", c.line, c.text.c_str());
                    return finish(1);
                }
                renderer_.present();
                if (written_) written_(c.text);
                break;
            case Op::Dump: {
                {
                    // The inner block closes the stream before the callback receives the path.
                    std::ofstream out(c.text);
                    out << dumpRunningScene().dump(2) << '\n';
                    if (!out) {
                        std::fprintf(stderr, "script line %d: cannot write %s\n", c.line, c.text.c_str());
                        return finish(1);
                    }
                }
                if (written_) written_(c.text);
                break;
            }
            case Op::ExpectScene: {
                // A scene change that waits in the Director's queue is applied at the end of a
                // tick, so a script needs at least one frame between causing it and expecting it.
                const std::string now = runningScreenName();
                if (now != c.text) {
                    std::fprintf(stderr, "script line %d: expected scene %s, running %s\n", c.line, c.text.c_str(),
                                 now.empty() ? "(none)" : now.c_str());
                    return finish(1);
                }
                break;
            }
            case Op::Quit:
                return finish(0);
        }
    }
    return finish(0);
}

}  // namespace eng
