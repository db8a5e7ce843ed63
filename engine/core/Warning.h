#pragma once
// One place where every "went wrong, the game runs on" report goes.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// A problem the game survived: the file or subject it concerns, what happened, and why.
struct Warning {
    std::string file;
    std::string what;
    std::string why;
};

/// Where warnings go; by default one line on stderr: "warning: FILE: WHAT (WHY)".
using WarningSink = std::function<void(const Warning&)>;

/// Reports a warning to the current sink. `file` and `why` may be empty.
void warn(std::string_view file, std::string_view what, std::string_view why = {});
/// Replaces the sink (an empty one restores stderr); answers the previous sink.
WarningSink setWarningSink(WarningSink sink);
/// The line the default sink prints for a warning, without the newline.
std::string formatWarning(const Warning& w);

/// Collects every warning reported while it lives instead of printing it, then puts the
/// previous sink back. Meant for tests.
class WarningCapture {
public:
    WarningCapture();
    ~WarningCapture();
    WarningCapture(const WarningCapture&) = delete;
    WarningCapture& operator=(const WarningCapture&) = delete;

    /// The warnings so far, oldest first.
    const std::vector<Warning>& warnings() const { return warnings_; }
    /// True when some warning's file, what or why contains `text`.
    bool contains(std::string_view text) const;
    /// Every warning as printed, one a line.
    std::string text() const;

private:
    std::vector<Warning> warnings_;
    WarningSink previous_;
};

}  // namespace eng
