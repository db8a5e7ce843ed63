#include "game/jni/TradeHostJni.h"

#include <atomic>
#include <cstdio>

#include "engine/core/Warning.h"

namespace {

std::atomic<JavaVM*> g_loadedVm{nullptr};

// The JNIEnv of this thread. The game's thread is attached as a daemon the first time it asks, so
// that it never holds the JVM up when it shuts down.
JNIEnv* envOf(JavaVM* vm) {
    if (!vm) return nullptr;
    void* env = nullptr;
    const jint got = vm->GetEnv(&env, JNI_VERSION_1_6);
    if (got == JNI_EDETACHED) {
        if (vm->AttachCurrentThreadAsDaemon(&env, nullptr) != JNI_OK) return nullptr;
    } else if (got != JNI_OK) {
        return nullptr;
    }
    return static_cast<JNIEnv*>(env);
}

// Clears a pending exception; true when there was one.
bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

// The argument kind a descriptor takes: 0 none, 1 int, 2 boolean, 3 string (the index in
// TradeHostArg), and its return type; -1 for anything the bridge never calls.
int argumentKind(std::string_view descriptor, char& returns) {
    const size_t close = descriptor.find(')');
    if (descriptor.empty() || descriptor[0] != '(' || close == std::string_view::npos ||
        close + 2 != descriptor.size()) {
        return -1;
    }
    returns = descriptor[close + 1];
    const std::string_view params = descriptor.substr(1, close - 1);
    if (params.empty()) return 0;
    if (params == "I") return 1;
    if (params == "Z") return 2;
    if (params == "Ljava/lang/String;") return 3;
    return -1;
}

}  // namespace

const char* TradeHostJni::activityClass() { return QM_HOST_ACTIVITY_CLASS; }

JavaVM* TradeHostJni::loadedVm() { return g_loadedVm.load(); }

TradeHostJni::TradeHostJni(JavaVM* vm, std::string className) : vm_(vm), className_(std::move(className)) {}

void TradeHostJni::call(const TradeHostCall& call) { invoke(call, 'V', nullptr); }

bool TradeHostJni::ask(const TradeHostCall& call) {
    bool answer = false;
    return invoke(call, 'Z', &answer) && answer;
}

bool TradeHostJni::invoke(const TradeHostCall& call, char returns, bool* answer) {
    char declared = 0;
    const int kind = argumentKind(call.descriptor, declared);
    // A call whose argument does not fit its descriptor would hand the JVM garbage.
    if (kind < 0 || declared != returns || static_cast<size_t>(kind) != call.arg.index()) return false;
    JNIEnv* env = envOf(vm_);
    // An exception someone else left pending is theirs to handle; no JNI call may run over it.
    if (!env || env->ExceptionCheck()) return false;

    // Looked up on every call: on the phone the activity class can be unloaded and loaded again,
    // and a call or two per user action costs nothing. FindClass answers a local reference.
    jclass activity = env->FindClass(className_.c_str());
    if (!activity) {
        clearException(env);
        return false;
    }
    const std::string method(call.method);
    const std::string descriptor(call.descriptor);
    const jmethodID id = env->GetStaticMethodID(activity, method.c_str(), descriptor.c_str());
    if (!id) {
        clearException(env);
        env->DeleteLocalRef(activity);
        return false;
    }

    jvalue args[1] = {};
    jstring text = nullptr;
    if (const auto* i = std::get_if<int32_t>(&call.arg)) {
        args[0].i = static_cast<jint>(*i);
    } else if (const auto* b = std::get_if<bool>(&call.arg)) {
        args[0].z = *b ? JNI_TRUE : JNI_FALSE;
    } else if (const auto* s = std::get_if<std::string_view>(&call.arg)) {
        const std::u16string utf16 = utf16FromUtf8(*s);
        text = env->NewString(reinterpret_cast<const jchar*>(utf16.data()), static_cast<jsize>(utf16.size()));
        if (!text) {
            clearException(env);
            env->DeleteLocalRef(activity);
            return false;
        }
        args[0].l = text;
    }

    jboolean result = JNI_FALSE;
    if (returns == 'Z') {
        result = env->CallStaticBooleanMethodA(activity, id, args);
    } else {
        env->CallStaticVoidMethodA(activity, id, args);
    }
    const bool threw = clearException(env);
    if (text) env->DeleteLocalRef(text);
    env->DeleteLocalRef(activity);
    if (threw) {
        eng::warn("", "TradeHostJni: " + method + " threw; taken as nothing done");
        return false;
    }
    if (answer) *answer = result != JNI_FALSE;
    return true;
}

std::u16string TradeHostJni::utf16FromUtf8(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        const unsigned c = p[i];
        unsigned need = 0;
        char32_t cp = 0;
        // The lowest and highest second byte allowed after each lead byte (no overlong forms, no
        // surrogates, nothing above U+10FFFF).
        unsigned lo = 0x80, hi = 0xBF;
        if (c < 0x80) {
            out.push_back(static_cast<char16_t>(c));
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            need = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            need = 2;
            cp = c & 0x0F;
            if (c == 0xE0) lo = 0xA0;
            if (c == 0xED) hi = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            need = 3;
            cp = c & 0x07;
            if (c == 0xF0) lo = 0x90;
            if (c == 0xF4) hi = 0x8F;
        } else {
            out.push_back(u'\uFFFD');
            ++i;
            continue;
        }
        // A broken sequence becomes one U+FFFD for the bytes read so far; the byte that broke it
        // starts afresh.
        size_t j = i + 1;
        bool ok = true;
        for (unsigned k = 0; k < need; ++k, ++j) {
            const unsigned b = j < n ? p[j] : 0u;
            const unsigned low = k == 0 ? lo : 0x80u;
            const unsigned high = k == 0 ? hi : 0xBFu;
            if (j >= n || b < low || b > high) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (b & 0x3F);
        }
        if (!ok) {
            out.push_back(u'\uFFFD');
            i = j;
            continue;
        }
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i = j;
    }
    return out;
}

// The JVM calls this when it loads the library (System.load or System.loadLibrary).
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    g_loadedVm = vm;
    return JNI_VERSION_1_6;
}
