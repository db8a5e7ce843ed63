#pragma once
// Records the addresses the game would open in a browser, in process, instead of starting one.

#include <string>
#include <vector>

#include "engine/services/Url.h"

namespace qmtest {

/// While it lives, every accepted address goes to urls() and no process is started.
class UrlRecorder {
public:
    UrlRecorder() {
        previous_ = eng::setUrlLaunchHook([this](const std::string&, const std::string& url) {
            urls_.push_back(url);
            return true;
        });
    }
    ~UrlRecorder() { eng::setUrlLaunchHook(std::move(previous_)); }
    UrlRecorder(const UrlRecorder&) = delete;
    UrlRecorder& operator=(const UrlRecorder&) = delete;

    /// The addresses handed over so far, oldest first.
    const std::vector<std::string>& urls() const { return urls_; }

private:
    std::vector<std::string> urls_;
    eng::UrlLaunchHook previous_;
};

}  // namespace qmtest
