// TradeHelper's operations: which host method each calls, with what, and what the queries answer.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/shell/TradeHelper.h"
#include "game/shell/TradeHost.h"
#include "game/shell/TradeHostSandbox.h"
#include "game/shell/TradeHostScripted.h"
#include "tests/game/shell/HostTestKit.h"
#include "tests/support/TestEnv.h"

namespace {

using hosttest::RecordedCall;
using hosttest::RecordingHost;

// RecordingHost writes into log_, so TearDown removes the host while log_, a member of the
// fixture, still exists.
class TradeHelperTest : public testing::Test {
protected:
    void SetUp() override {
        qmtest::resetEngine();
        TradeHelper::setHost(std::make_unique<RecordingHost>(log_));
    }
    void TearDown() override { TradeHelper::setHost(nullptr); }
    std::vector<RecordedCall> log_;
};

// One row of the operation table: the call to run and the single record it must leave in log_.
struct OperationCase {
    const char* what;
    std::function<void()> run;
    const char* method;
    const char* descriptor;
    // Empty braces in a row select std::monostate, which stands for a call without an argument.
    std::variant<std::monostate, int32_t, bool, std::string> arg;
    // True for the rows whose descriptor ends in Z, where the host has to return a value.
    bool asked;
};

TEST_F(TradeHelperTest, EachOperationCallsItsHostMethodOnceWithItsArgument) {
    // The text mixes two-, three- and four-byte UTF-8 sequences, so a conversion that handled only
    // short ones would fail the comparison.
    const std::string text = "Sch\xC3\xB6n \xE2\x9C\x93 \xF0\x9F\xA4\x96";  // "Schön ✓ 🤖"
    const OperationCase cases[] = {
        {"showIntertitial", [] { TradeHelper::showIntertitial(); }, "showIntertitial", "()V", {}, false},
        {"callBuyItem(0)", [] { TradeHelper::callBuyItem(0); }, "showBuyItem", "(I)V", int32_t{0}, false},
        {"callBuyItem(11)", [] { TradeHelper::callBuyItem(11); }, "showBuyItem", "(I)V", int32_t{11}, false},
        {"showBanner(true)", [] { TradeHelper::showBanner(true); }, "showAdmob", "(Z)V", true, false},
        {"showBanner(false)", [] { TradeHelper::showBanner(false); }, "hideAdMod", "(Z)V", false, false},
        {"showToast", [&] { TradeHelper::showToast(text.c_str(), true); }, "showText", "(Ljava/lang/String;)V", text,
         false},
        {"showRate", [] { TradeHelper::showRate(); }, "openRate", "()V", {}, false},
        {"showDownload", [] { TradeHelper::showDownload(); }, "openDownload", "()V", {}, false},
        {"openURI", [] { TradeHelper::openURI(); }, "showDialogDownload", "()V", {}, false},
        {"isOnline", [] { TradeHelper::isOnline(); }, "isConnected", "()Z", {}, true},
        {"isRewardedAdsLoaded", [] { TradeHelper::isRewardedAdsLoaded(); }, "isConnected", "()Z", {}, true},
    };
    for (const auto& c : cases) {
        // Clearing before the run makes log_[0] this row's own call; the ASSERT on the size leaves
        // the test before an empty log could be indexed.
        log_.clear();
        c.run();
        ASSERT_EQ(log_.size(), 1u) << c.what;
        EXPECT_EQ(log_[0].method, c.method) << c.what;
        EXPECT_EQ(log_[0].descriptor, c.descriptor) << c.what;
        EXPECT_EQ(log_[0].arg, c.arg) << c.what;
        EXPECT_EQ(log_[0].asked, c.asked) << c.what;
    }
}

TEST_F(TradeHelperTest, BothQueriesGiveTheHostsAnswer) {
    for (const bool answer : {true, false}) {
        // One flag sets both results, since both queries end in the host's isConnected, as the
        // table above shows.
        TradeHelper::setHost(std::make_unique<RecordingHost>(log_, answer));
        EXPECT_EQ(TradeHelper::isOnline(), answer);
        EXPECT_EQ(TradeHelper::isRewardedAdsLoaded(), answer);
    }
}

TEST_F(TradeHelperTest, NoTextShowsNoNotice) {
    // A null text must return before the host is called; the log stays empty.
    TradeHelper::showToast(nullptr, false);
    EXPECT_TRUE(log_.empty());
}

// With no host set, host() supplies the sandbox itself. TradeHost::create instead answers null for
// a name it does not know, so a caller can tell a wrong name from a valid host.
TEST_F(TradeHelperTest, HostsByName) {
    TradeHelper::setHost(nullptr);
    EXPECT_NE(dynamic_cast<TradeHostSandbox*>(&TradeHelper::host()), nullptr) << "the desktop default";
    EXPECT_TRUE(TradeHelper::isOnline());

    EXPECT_NE(dynamic_cast<TradeHostSandbox*>(TradeHost::create("sandbox").get()), nullptr);
    const std::pair<const char*, TradeHostScripted::Answer> scripted[] = {
        {"grant", TradeHostScripted::Answer::Grant},
        {"refuse", TradeHostScripted::Answer::Refuse},
        {"silent", TradeHostScripted::Answer::Silent}};
    for (const auto& [name, answer] : scripted) {
        // The owner stays in a local because s points into it and is read in later statements.
        auto host = TradeHost::create(name);
        auto* s = dynamic_cast<TradeHostScripted*>(host.get());
        ASSERT_NE(s, nullptr) << name;
        EXPECT_EQ(s->answer(), answer) << name;
    }
    EXPECT_EQ(TradeHost::create("jni"), nullptr);
    EXPECT_EQ(TradeHost::create(""), nullptr);
}

}  // namespace
