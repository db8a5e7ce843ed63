// The two native methods of the host activity class. Their exported names follow from the class
// (the build setting QM_HOST_ACTIVITY_CLASS) by the JNI rule; CMake hands over the mangled class as
// QM_JNI_MANGLED_CLASS, so "org/quellmark/app/QuellmarkActivity" gives
// Java_org_quellmark_app_QuellmarkActivity_callFunBuyedItems.
//
// The host may call them on any thread: the callbacks hand a call from another thread over to the
// game's main loop, which runs it at the start of a coming frame.

#include <jni.h>

#include "game/shell/TradeHelper.h"

#define QM_JNI_JOIN2(a, b) a##b
#define QM_JNI_JOIN(a, b) QM_JNI_JOIN2(a, b)
#define QM_JNI_ENTRY(method) QM_JNI_JOIN(QM_JNI_JOIN(Java_, QM_JNI_MANGLED_CLASS), QM_JNI_JOIN(_, method))

// A jboolean is one byte; any value but 0 counts as true.
extern "C" JNIEXPORT void JNICALL QM_JNI_ENTRY(callFunBuyedItems)(JNIEnv*, jclass, jboolean purchased) {
    callFunBuyedItems(purchased != 0);
}

extern "C" JNIEXPORT void JNICALL QM_JNI_ENTRY(callFunRewardsAds)(JNIEnv*, jclass, jboolean rewarded) {
    callFunRewardsAds(rewarded != 0);
}
