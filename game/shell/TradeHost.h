#pragma once
// What TradeHelper talks to: a host that offers static methods by name and descriptor, like the
// host activity on the phone. Every host answers requests on the game's main loop.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <variant>

/// The one argument of a host method: none, a 32-bit integer ("I"), a boolean ("Z") or UTF-8
/// text that the host turns into its own string type ("Ljava/lang/String;").
using TradeHostArg = std::variant<std::monostate, int32_t, bool, std::string_view>;

/// One call of a static method of the host activity.
struct TradeHostCall {
    std::string_view method;      ///< the method's name, e.g. "showBuyItem"
    std::string_view descriptor;  ///< its type descriptor, e.g. "(I)V"
    TradeHostArg arg;             ///< what passes
};

/// A static method of the host activity: its name and type descriptor.
struct TradeHostMethod {
    std::string_view name;        ///< e.g. "showBuyItem"
    std::string_view descriptor;  ///< e.g. "(I)V"
    /// True when a call names exactly this method.
    bool is(const TradeHostCall& call) const { return call.method == name && call.descriptor == descriptor; }
};

/// A host: the desktop sandbox, the scripted test hosts or the JNI bridge to the phone's activity.
class TradeHost {
public:
    virtual ~TradeHost() = default;
    /// Calls a host method that returns nothing; a method the host lacks does nothing.
    virtual void call(const TradeHostCall& call) = 0;
    /// Calls a host method that answers a boolean; false when the host lacks it or cannot answer.
    virtual bool ask(const TradeHostCall& call) = 0;

    // The methods of the host activity that the game calls.
    static constexpr TradeHostMethod kShowIntertitial{"showIntertitial", "()V"};
    static constexpr TradeHostMethod kShowBuyItem{"showBuyItem", "(I)V"};
    static constexpr TradeHostMethod kShowAdmob{"showAdmob", "(Z)V"};
    static constexpr TradeHostMethod kHideAdMod{"hideAdMod", "(Z)V"};
    static constexpr TradeHostMethod kShowText{"showText", "(Ljava/lang/String;)V"};
    static constexpr TradeHostMethod kOpenRate{"openRate", "()V"};
    static constexpr TradeHostMethod kOpenDownload{"openDownload", "()V"};
    static constexpr TradeHostMethod kShowDialogDownload{"showDialogDownload", "()V"};
    static constexpr TradeHostMethod kIsConnected{"isConnected", "()Z"};

    /// Runs an answer on the next frame of the running scene, after the caller's own work. It waits
    /// while a scene is pushed over that one, and is dropped if that scene is replaced first.
    static void answerOnNextFrame(std::function<void()> answer);

    /// The host of a --host name: "sandbox", "grant", "refuse" or "silent"; null for any other.
    static std::unique_ptr<TradeHost> create(std::string_view name);
};
