#pragma once
// The host on the phone: every host method is a static method of the host activity class, reached
// through JNI. Each call looks the class and the method up afresh, calls it, clears a Java
// exception if one was thrown (the call then did nothing and a query answers false) and deletes its
// local references before it returns. A class or method that cannot be found does nothing.

#include <jni.h>

#include <string>
#include <string_view>

#include "game/shell/TradeHost.h"

class TradeHostJni : public TradeHost {
public:
    /// The host activity class of this build, in JNI form ("org/quellmark/app/QuellmarkActivity").
    static const char* activityClass();
    /// The JVM that loaded this library, or null when it was not loaded by one.
    static JavaVM* loadedVm();

    /// A host on a JVM; the class is the build's activity class unless named.
    explicit TradeHostJni(JavaVM* vm, std::string className = activityClass());
    /// Calls a static method returning void ("...V").
    void call(const TradeHostCall& call) override;
    /// Calls a static method returning a boolean ("...Z"); false on any failure.
    bool ask(const TradeHostCall& call) override;

    /// UTF-8 as UTF-16, for NewString (NewStringUTF wants modified UTF-8, which differs for
    /// characters outside the basic plane and for U+0000). Broken bytes become U+FFFD.
    static std::u16string utf16FromUtf8(std::string_view text);

private:
    /// The call; answer receives a boolean result when the method has one. False when nothing ran.
    bool invoke(const TradeHostCall& call, char returns, bool* answer);

    JavaVM* vm_;
    std::string className_;
};
