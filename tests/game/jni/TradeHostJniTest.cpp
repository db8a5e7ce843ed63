// The JNI host against a real JVM started in this process with -Xcheck:jni: a Java stand-in of
// the host activity records every call and answers through the native callbacks, which the JVM
// finds by their exported names in the JNI host library. Everything the JVM prints is captured,
// and every test ends with a clean record.

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <jni.h>

#include <cstdarg>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Warning.h"
#include "game/jni/TradeHostJni.h"
#include "game/shell/TradeHelper.h"
#include "tests/game/shell/HostTestKit.h"
#include "tests/support/TestEnv.h"

namespace {

using hosttest::ProbeLayer;

// Guards g_output, since the JVM may print from threads other than the one running the tests.
std::mutex g_outputMutex;
std::string g_output;
JavaVM* g_vm = nullptr;

// The JVM's own printing (checks, warnings, errors) lands here rather than on the terminal.
extern "C" jint JNICALL captureOutput(FILE*, const char* format, va_list args) {
    // Text beyond 4095 characters is cut off before it is kept, while the returned count is the
    // full length, as vfprintf would give it.
    char text[4096];
    const int n = std::vsnprintf(text, sizeof text, format, args);
    std::lock_guard<std::mutex> lock(g_outputMutex);
    g_output += text;
    return n;
}

std::string takeOutput() {
    std::lock_guard<std::mutex> lock(g_outputMutex);
    // Swapping empties the shared string under the lock, so each call returns just what was
    // printed since the one before.
    std::string s;
    s.swap(g_output);
    return s;
}

// One JVM for the whole program: a process can create only one.
class JvmEnvironment : public testing::Environment {
public:
    void SetUp() override {
        // The JVM options take plain char pointers into these two strings, so both must stay alive
        // and unchanged until JNI_CreateJavaVM has returned.
        std::string classPath = std::string("-Djava.class.path=") + QM_JNI_CLASS_PATH;
        std::string library = std::string("-Dquellmark.jnihost=") + QM_JNI_HOST_LIBRARY;
        JavaVMOption options[4] = {};
        options[0].optionString = classPath.data();
        options[1].optionString = library.data();
        options[2].optionString = const_cast<char*>("-Xcheck:jni");
        options[3].optionString = const_cast<char*>("vfprintf");
        // The "vfprintf" option passes its function through extraInfo. Without it the -Xcheck:jni
        // reports would go to the terminal and the checks in TearDown would have nothing to
        // search.
        options[3].extraInfo = reinterpret_cast<void*>(&captureOutput);
        JavaVMInitArgs init{};
        init.version = JNI_VERSION_1_6;
        init.nOptions = 4;
        init.options = options;
        // An option the JVM does not know makes the start fail, rather than letting the tests run
        // without the checking they count on.
        init.ignoreUnrecognized = JNI_FALSE;
        void* env = nullptr;
        // On failure the pointer stays null. Each test then fails on the assertion in SetUp with a
        // message, instead of crashing on its first JNI call.
        if (JNI_CreateJavaVM(&g_vm, &env, &init) != JNI_OK) g_vm = nullptr;
    }
};

// Registered while statics are initialised, before the tests are run. GoogleTest takes ownership
// of the environment and deletes it.
testing::Environment* const g_jvm = testing::AddGlobalTestEnvironment(new JvmEnvironment);

JNIEnv* jni() {
    void* env = nullptr;
    // GetEnv succeeds only on a thread attached to the JVM. The thread that created the JVM is
    // attached, so this works as long as tests run on the thread that ran JvmEnvironment::SetUp;
    // elsewhere it gives null.
    return g_vm && g_vm->GetEnv(&env, JNI_VERSION_1_6) == JNI_OK ? static_cast<JNIEnv*>(env) : nullptr;
}

// Runs fn with the stand-in activity class, in a local frame of its own.
void withActivity(const std::function<void(JNIEnv*, jclass)>& fn) {
    // The class and any local references fn makes are released when the frame is popped, so none
    // of them may be kept after fn returns. A failed ASSERT leaves this function only: the caller
    // carries on, and takeLog, for one, would then return an empty string.
    JNIEnv* env = jni();
    ASSERT_NE(env, nullptr);
    ASSERT_EQ(env->PushLocalFrame(16), JNI_OK);
    jclass cls = env->FindClass(QM_JNI_CLASS);
    ASSERT_NE(cls, nullptr) << QM_JNI_CLASS;
    fn(env, cls);
    env->PopLocalFrame(nullptr);
}

void setField(const char* name, int value) {
    withActivity(
        [&](JNIEnv* env, jclass cls) { env->SetStaticIntField(cls, env->GetStaticFieldID(cls, name, "I"), value); });
}

void setFlag(const char* name, bool value) {
    withActivity([&](JNIEnv* env, jclass cls) {
        env->SetStaticBooleanField(cls, env->GetStaticFieldID(cls, name, "Z"), value ? JNI_TRUE : JNI_FALSE);
    });
}

void setThrowAt(const char* method) {
    withActivity([&](JNIEnv* env, jclass cls) {
        jstring s = env->NewStringUTF(method);
        env->SetStaticObjectField(cls, env->GetStaticFieldID(cls, "throwAt", "Ljava/lang/String;"), s);
    });
}

// The calls the stand-in recorded since the last look, one "name descriptor arguments" a line.
std::string takeLog() {
    std::string log;
    withActivity([&](JNIEnv* env, jclass cls) {
        auto s = static_cast<jstring>(
            env->CallStaticObjectMethod(cls, env->GetStaticMethodID(cls, "takeLog", "()Ljava/lang/String;")));
        ASSERT_FALSE(env->ExceptionCheck());
        const char* chars = env->GetStringUTFChars(s, nullptr);
        // Copied before the characters are released, because the pointer is not valid after that.
        log = chars;
        env->ReleaseStringUTFChars(s, chars);
    });
    return log;
}

int oddHostCalls() {
    // Remains -1 when the class is not found, so a test that expects 0 calls fails rather than
    // passing on a class that was never there.
    int calls = -1;
    JNIEnv* env = jni();
    jclass cls = env->FindClass("org/quellmark/test/OddHost");
    if (cls) {
        calls = env->GetStaticIntField(cls, env->GetStaticFieldID(cls, "calls", "I"));
        env->DeleteLocalRef(cls);
    }
    return calls;
}

class TradeHostJniTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(g_vm, nullptr) << "the JVM did not start";
        qmtest::resetEngine();
        withActivity([](JNIEnv* env, jclass cls) {
            env->CallStaticVoidMethod(cls, env->GetStaticMethodID(cls, "reset", "()V"));
            ASSERT_FALSE(env->ExceptionCheck());
        });
        probe_ = hosttest::runProbe();
        TradeHelper::setHost(std::make_unique<TradeHostJni>(g_vm));
        // Last on purpose: it throws away whatever the JVM printed during start-up and set-up, so
        // TearDown judges the test body alone.
        takeOutput();
    }
    void TearDown() override {
        JNIEnv* env = jni();
        if (env) {
            // Checked before it is cleared, so the test that left an exception pending is the one
            // that fails. Clearing keeps it from spoiling the next test, which uses the same
            // thread.
            EXPECT_FALSE(env->ExceptionCheck()) << "an exception was left pending";
            env->ExceptionClear();
        }
        const std::string output = takeOutput();
        EXPECT_EQ(output.find("WARNING"), std::string::npos) << output;
        EXPECT_EQ(output.find("FATAL"), std::string::npos) << output;
        TradeHelper::setHost(nullptr);
        eng::Director::instance().reset();
    }
    ProbeLayer* probe_ = nullptr;
};

TEST_F(TradeHostJniTest, TheLibraryWasLoadedByTheJvm) {
    // The activity class loads the library as it starts (System.load), which calls JNI_OnLoad.
    EXPECT_EQ(TradeHostJni::loadedVm(), g_vm);
    EXPECT_STREQ(TradeHostJni::activityClass(), QM_JNI_CLASS);
}

TEST_F(TradeHostJniTest, EachOperationCallsItsMethodWithItsDescriptorAndArgument) {
    struct Case {
        std::function<void()> run;
        const char* logged;
    };
    // The smallest int is written as -2147483647 - 1 because 2147483648 does not fit an int before
    // the minus is applied. Text is logged as its UTF-16 length and then hex code points, so "Hi"
    // becomes 2 48 69. Both isOnline and isRewardedAdsLoaded ask isConnected.
    const Case cases[] = {
        {[] { TradeHelper::showIntertitial(); }, "showIntertitial ()V\n"},
        {[] { TradeHelper::callBuyItem(0); }, "showBuyItem (I)V 0\n"},
        {[] { TradeHelper::callBuyItem(11); }, "showBuyItem (I)V 11\n"},
        {[] { TradeHelper::callBuyItem(-2147483647 - 1); }, "showBuyItem (I)V -2147483648\n"},
        {[] { TradeHelper::showBanner(true); }, "showAdmob (Z)V true\n"},
        {[] { TradeHelper::showBanner(false); }, "hideAdMod (Z)V false\n"},
        {[] { TradeHelper::showToast("Hi", true); }, "showText (Ljava/lang/String;)V 2 48 69\n"},
        {[] { TradeHelper::showRate(); }, "openRate ()V\n"},
        {[] { TradeHelper::showDownload(); }, "openDownload ()V\n"},
        {[] { TradeHelper::openURI(); }, "showDialogDownload ()V\n"},
        {[] { EXPECT_TRUE(TradeHelper::isOnline()); }, "isConnected ()Z\n"},
        {[] { EXPECT_TRUE(TradeHelper::isRewardedAdsLoaded()); }, "isConnected ()Z\n"},
    };
    for (const auto& c : cases) {
        c.run();
        // Reading the log also empties it, so an exact match shows that the operation made this
        // one call and no other.
        EXPECT_EQ(takeLog(), c.logged);
    }
    setFlag("connected", false);
    EXPECT_FALSE(TradeHelper::isOnline());
    EXPECT_FALSE(TradeHelper::isRewardedAdsLoaded());
}

TEST_F(TradeHostJniTest, TextArrivesAsTheSameCharacters) {
    struct Case {
        const char* utf8;
        const char* logged;  // UTF-16 length, then the code points in hex
    };
    // The length counts UTF-16 units: the check mark, space and robot face are three code points
    // but 1 + 1 + 2 = 4 units. Bytes that can start no valid sequence become one fffd each, while
    // a valid beginning cut short becomes a single one. Some literals are split because a hex
    // escape would otherwise swallow a following letter such as e, b or A as another digit.
    const Case cases[] = {
        {"", "0"},
        {"Gr\xC3\xBC\xC3\x9F"
         "e",
         "5 47 72 fc df 65"},
        {"\xE2\x9C\x93 \xF0\x9F\xA4\x96", "4 2713 20 1f916"},    // a check mark and a robot face
        {"\xF0\x9D\x84\x9E\xF4\x8F\xBF\xBF", "4 1d11e 10ffff"},  // a clef, the last code point
        {"a\xFF"
         "b",
         "3 61 fffd 62"},                      // a byte that is never UTF-8
        {"\xC0\xAF", "2 fffd fffd"},           // an overlong slash
        {"\xED\xA0\x80", "3 fffd fffd fffd"},  // an encoded surrogate
        {"\xF0\x9F\xA4", "1 fffd"},            // cut short
        {"\xE2\x9C"
         "A",
         "2 fffd 41"},
    };
    for (const auto& c : cases) {
        TradeHelper::showToast(c.utf8, false);
        EXPECT_EQ(takeLog(), std::string("showText (Ljava/lang/String;)V ") + c.logged + "\n") << c.logged;
    }
}

TEST_F(TradeHostJniTest, AnswersComeBackThroughTheNativeCallbacks) {
    setField("purchaseAnswer", 1);
    TradeHelper::callBuyItem(4);
    EXPECT_EQ(probe_->looks(), 1) << "a true purchase looks for the shop at once";
    setField("purchaseAnswer", 0);
    TradeHelper::callBuyItem(4);
    EXPECT_EQ(probe_->looks(), 1) << "a failed one does not";
    setField("adAnswer", 2);
    TradeHelper::showIntertitial();
    // One advert call with adAnswer 2 brings two more looks, from 1 to 3, though the log below
    // still shows a single showIntertitial.
    EXPECT_EQ(probe_->looks(), 3);
    EXPECT_EQ(takeLog(), "showBuyItem (I)V 4\nshowBuyItem (I)V 4\nshowIntertitial ()V\n");
}

TEST_F(TradeHostJniTest, AnswersFromAJavaThreadWaitForTheMainLoop) {
    setFlag("answerFromThread", true);
    setField("adAnswer", 1);
    setField("purchaseAnswer", 1);
    TradeHelper::showIntertitial();
    TradeHelper::callBuyItem(9);
    EXPECT_EQ(probe_->looks(), 0) << "nothing runs on the host's thread";
    // One advert answer and one purchase answer are waiting, and a single frame has to deliver
    // both.
    qmtest::runFrames(1);
    EXPECT_EQ(probe_->looks(), 2);
    EXPECT_EQ(probe_->lastThread(), std::this_thread::get_id());
}

TEST_F(TradeHostJniTest, AnyNonZeroByteIsTrue) {
    // RTLD_NOLOAD gives a handle only if the library is already loaded, so the functions called
    // here belong to the copy the JVM uses. It still adds a reference, which dlclose gives back.
    void* self = dlopen(QM_JNI_HOST_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(self, nullptr);
    using Entry = void (*)(JNIEnv*, jclass, jboolean);
    // JNI export names are Java_, the mangled class name, an underscore and the method name. A
    // renamed callback shows up here as a null pointer.
    const std::string prefix = std::string("Java_") + QM_JNI_MANGLED + "_";
    auto buyed = reinterpret_cast<Entry>(dlsym(self, (prefix + "callFunBuyedItems").c_str()));
    auto rewards = reinterpret_cast<Entry>(dlsym(self, (prefix + "callFunRewardsAds").c_str()));
    ASSERT_NE(buyed, nullptr);
    ASSERT_NE(rewards, nullptr);
    int looks = 0;
    // Both 2 and 0x80 have their lowest bit clear, so a conversion that looked at that bit alone
    // would take them for false. After the five values the count stands at 0, 1, 2, 3 and 4.
    for (const jboolean b : {jboolean{0}, jboolean{1}, jboolean{2}, jboolean{0x80}, jboolean{0xFF}}) {
        buyed(jni(), nullptr, b);
        looks += b != 0;
        EXPECT_EQ(probe_->looks(), looks) << int{b};
    }
    // Unlike a failed purchase, an advert answer of false still looks for a screen, so the count
    // goes up by one.
    rewards(jni(), nullptr, 0);
    EXPECT_EQ(probe_->looks(), looks + 1);
    dlclose(self);
}

TEST_F(TradeHostJniTest, AMissingClassOrMethodDoesNothing) {
    const char* classes[] = {"org/quellmark/test/NoSuchHost", "org/quellmark/test/BareHost",
                             "org/quellmark/test/OddHost"};
    for (const char* cls : classes) {
        TradeHelper::setHost(std::make_unique<TradeHostJni>(g_vm, cls));
        TradeHelper::showIntertitial();
        TradeHelper::callBuyItem(1);
        TradeHelper::showBanner(true);
        TradeHelper::showBanner(false);
        TradeHelper::showToast("x", false);
        TradeHelper::showRate();
        TradeHelper::showDownload();
        TradeHelper::openURI();
        EXPECT_FALSE(TradeHelper::isOnline()) << cls;
        EXPECT_FALSE(TradeHelper::isRewardedAdsLoaded()) << cls;
        // A failed class or method lookup raises a Java exception. The host has to clear its own,
        // or the next JNI call would be made over it.
        EXPECT_FALSE(jni()->ExceptionCheck()) << cls;
    }
    EXPECT_EQ(oddHostCalls(), 0) << "a method of the right name with another descriptor is not the method";
    EXPECT_EQ(probe_->looks(), 0);
    EXPECT_EQ(takeLog(), "");
}

TEST_F(TradeHostJniTest, AJavaExceptionMeansNothingHappened) {
    // Has to exist before the first throw, as the test reads the host's warning from it.
    eng::WarningCapture warnings;
    setThrowAt("isConnected");
    EXPECT_FALSE(TradeHelper::isOnline());
    EXPECT_FALSE(jni()->ExceptionCheck());
    EXPECT_TRUE(TradeHelper::isOnline()) << "once only";

    setField("purchaseAnswer", 1);
    setThrowAt("showBuyItem");
    TradeHelper::callBuyItem(6);
    EXPECT_FALSE(jni()->ExceptionCheck());
    EXPECT_EQ(probe_->looks(), 0) << "the host threw before it answered";
    const std::string stderrText = warnings.text();
    EXPECT_NE(stderrText.find("isConnected threw"), std::string::npos) << stderrText;
    EXPECT_EQ(takeLog(), "isConnected ()Z\nisConnected ()Z\nshowBuyItem (I)V 6\n");
}

TEST_F(TradeHostJniTest, AnExceptionLeftByOthersIsNotRunOver) {
    JNIEnv* env = jni();
    env->ThrowNew(env->FindClass("java/lang/IllegalStateException"), "someone else's");
    EXPECT_FALSE(TradeHelper::isOnline());
    TradeHelper::openURI();
    EXPECT_TRUE(env->ExceptionCheck()) << "theirs to clear";
    // Cleared before takeLog, which makes JNI calls of its own; over a pending exception those
    // would be reported and TearDown would fail the test.
    env->ExceptionClear();
    EXPECT_EQ(takeLog(), "");
}

TEST_F(TradeHostJniTest, ManyCallsLeaveNoLocalReferencesBehind) {
    // The test thread never leaves its native frame, so a leaked reference per call would pile up
    // past the frame's capacity, which -Xcheck:jni reports.
    for (int i = 0; i < 200; ++i) {
        TradeHelper::showToast("\xF0\x9F\xA4\x96", false);
        TradeHelper::callBuyItem(i % 12);
        TradeHelper::isOnline();
    }
    // The second round takes the path where the method lookup fails, which has references of its
    // own to release. The test asserts nothing here: the verdict comes from TearDown, which
    // searches the JVM's output.
    TradeHelper::setHost(std::make_unique<TradeHostJni>(g_vm, "org/quellmark/test/OddHost"));
    for (int i = 0; i < 200; ++i) TradeHelper::isOnline();
    takeLog();
}

TEST_F(TradeHostJniTest, TheCheckReportsAreCaptured) {
    // What the clean-record checks rely on: a JNI call made over a pending exception is reported.
    JNIEnv* env = jni();
    env->ThrowNew(env->FindClass("java/lang/IllegalStateException"), "on purpose");
    // The deliberate mistake: FindClass is called while an exception is pending.
    jclass cls = env->FindClass("java/lang/Object");
    env->ExceptionClear();
    if (cls) env->DeleteLocalRef(cls);
    // Taking the output also empties it, so TearDown does not find this intended warning and fail
    // the test.
    EXPECT_NE(takeOutput().find("WARNING"), std::string::npos);
}

}  // namespace
