#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/core/Warning.h"
#include "engine/services/Url.h"
#include "tests/support/TestEnv.h"

namespace fs = std::filesystem;

namespace {

// A stand-in browser that appends the argument it was given to a file; no browser is opened.
// These tests start the launcher for real, as the game does.
class UrlTest : public testing::Test {
protected:
    void SetUp() override {
        previousHook_ = eng::setUrlLaunchHook({});
        dir_ = qmtest::makeTempDir();
        log_ = dir_ + "/opened.txt";
        const std::string script = dir_ + "/browser";
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" << log_ << "'\n";
        ::chmod(script.c_str(), 0755);
        eng::setUrlLauncher(script);
    }
    void TearDown() override {
        eng::setUrlLauncher("xdg-open");
        eng::setUrlLaunchHook(std::move(previousHook_));
        fs::remove_all(dir_);
    }
    // The launcher runs in the background: wait (bounded) for its record.
    std::string waitForLog() {
        for (int i = 0; i < 500 && !fs::exists(log_); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::ifstream in(log_);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    eng::UrlLaunchHook previousHook_;
    std::string dir_;
    std::string log_;
};

TEST_F(UrlTest, OnlyWebAddressesAreOpened) {
    eng::WarningCapture warnings;
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.com/", "mailto:a@example.com",
                            "", "http:", "http://", "https:///path", "-https://example.com", " https://example.com",
                            "https://example.com/a b", "https://example.com/\nsecond", "https://exa\x7fmple.com",
                            "https://ex\xc3\xa4mple.com"}) {
        EXPECT_FALSE(eng::openUrl(url)) << url;
    }
    // The address is handed over as one argument, untouched: no shell sees it.
    const std::string tricky = "HTTPS://example.com/app?id=1&x=$(touch%20pwned)`id`;echo";
    ASSERT_TRUE(eng::openUrl(tricky));
    EXPECT_EQ(waitForLog(), tricky + "\n");
    EXPECT_FALSE(fs::exists("pwned"));
}

TEST_F(UrlTest, AMissingLauncherIsAFailure) {
    eng::setUrlLauncher(dir_ + "/no-such-browser");
    eng::WarningCapture warnings;
    EXPECT_FALSE(eng::openUrl("https://example.com/"));
    EXPECT_NE(warnings.text(), "");
}

}  // namespace
