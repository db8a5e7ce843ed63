/*
 * Routes warnings to one process-wide sink, or to stderr when none is set. A single mutex guards
 * the sink and stays held while it runs, so calls from different threads never overlap.
 * WarningCapture installs a sink that appends to its own list and restores the former one when
 * destroyed, so nested captures must end in reverse order of creation.
 */
#include "engine/core/Warning.h"

#include <cstdio>
#include <mutex>

namespace eng {

namespace {
// Loaders on other threads may warn too; recursive so that a sink may itself warn.
std::recursive_mutex& sinkMutex() {
    static std::recursive_mutex m;
    return m;
}

WarningSink& currentSink() {
    static WarningSink sink;
    return sink;
}
}  // namespace

std::string formatWarning(const Warning& w) {
    std::string line = "warning: ";
    if (!w.file.empty()) {
        line += w.file;
        line += ": ";
    }
    line += w.what;
    if (!w.why.empty()) {
        line += " (";
        line += w.why;
        line += ")";
    }
    return line;
}

void warn(std::string_view file, std::string_view what, std::string_view why) {
    // Owned strings, so a sink can copy the warning and keep it after the caller's views are gone.
    Warning w{std::string(file), std::string(what), std::string(why)};
    std::lock_guard lock(sinkMutex());
    if (const WarningSink& sink = currentSink()) {
        sink(w);
        return;
    }
    std::fprintf(stderr, "%s\n", formatWarning(w).c_str());
}

WarningSink setWarningSink(WarningSink sink) {
    std::lock_guard lock(sinkMutex());
    WarningSink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

WarningCapture::WarningCapture() {
    // The sink holds this object's address, so the capture must stay where it was built.
    previous_ = setWarningSink([this](const Warning& w) { warnings_.push_back(w); });
}

WarningCapture::~WarningCapture() { setWarningSink(std::move(previous_)); }

bool WarningCapture::contains(std::string_view text) const {
    for (const Warning& w : warnings_) {
        // Each field is searched alone: "a.png: cannot" is not found even where text() shows it.
        if (w.file.find(text) != std::string::npos || w.what.find(text) != std::string::npos ||
            w.why.find(text) != std::string::npos)
            return true;
    }
    return false;
}

std::string WarningCapture::text() const {
    std::string all;
    for (const Warning& w : warnings_) {
        all += formatWarning(w);
        all += '\n';
    }
    return all;
}

}  // namespace eng
