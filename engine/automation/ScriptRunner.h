#pragma once
// Plays a parsed automation script against the director, a few commands at a time, so that a
// backend can run the frames in between at its own pace (all at once headless, in slices of
// the page's animation frames in the browser).

#include <functional>
#include <string>

#include "engine/automation/Script.h"
#include "engine/platform/EventTranslator.h"

namespace eng {

class Renderer;

class ScriptRunner {
public:
    /// Called with the path of each screenshot or dump once it is written.
    using FileWritten = std::function<void(const std::string& path)>;

    /// Plays script (which must outlive the runner); screenshots are drawn with renderer.
    ScriptRunner(const ParsedScript& script, Renderer& renderer, FileWritten written = {});

    /// Runs commands until one needs time to pass; answers how many frames to run before the next
    /// call (each frame the app's steps per frame), 0 once the script is over (or the director
    /// has ended).
    int advance();
    /// True once advance() has answered 0.
    bool finished() const { return finished_; }
    /// 0 done, 1 an expectation or an output failed.
    int exitCode() const { return exitCode_; }

private:
    int finish(int code);

    const ParsedScript& script_;
    Renderer& renderer_;
    FileWritten written_;
    EventTranslator keys_;
    size_t next_ = 0;
    bool tapPending_ = false;
    float tapX_ = 0, tapY_ = 0;
    bool finished_ = false;
    int exitCode_ = 0;
};

}  // namespace eng
