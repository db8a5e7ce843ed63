#include "engine/services/Url.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <thread>
#include <utility>

#include "engine/core/Warning.h"

extern char** environ;

namespace eng {

namespace {

std::string& launcher() {
    static std::string program = "xdg-open";
    return program;
}

UrlLaunchHook& launchHook() {
    static UrlLaunchHook hook;
    return hook;
}

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// Anything else (file:, javascript:, a leading "-" that the launcher would take for an option,
// spaces or control bytes) is refused before a process is started.
bool isWebAddress(std::string_view url) {
    size_t rest = 0;
    if (startsWithNoCase(url, "https://")) {
        rest = 8;
    } else if (startsWithNoCase(url, "http://")) {
        rest = 7;
    } else {
        return false;
    }
    if (url.size() <= rest || url[rest] == '/') return false;  // no host
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7f) return false;
    }
    return true;
}

#ifdef __EMSCRIPTEN__
// A new tab that cannot reach back into the game's page; 0 when a pop-up blocker refused it.
EM_JS(int, openInNewTab, (const char* url), {
    const tab = window.open(UTF8ToString(url), "_blank");
    if (!tab) return 0;
    tab.opener = null;
    return 1;
});
#else
// The browser outlives this call; a detached thread collects its launcher's exit so no zombie stays.
void reapInBackground(pid_t pid) {
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

#endif

}  // namespace

void setUrlLauncher(std::string program) { launcher() = std::move(program); }

UrlLaunchHook setUrlLaunchHook(UrlLaunchHook hook) {
    UrlLaunchHook previous = std::move(launchHook());
    launchHook() = std::move(hook);
    return previous;
}

bool openUrl(const std::string& url) {
    if (!isWebAddress(url)) {
        // The address itself is not echoed: it may hold control bytes.
        warn("", "openUrl: refused an address that is not a plain http:// or https:// one");
        return false;
    }
    if (const UrlLaunchHook& hook = launchHook()) return hook(launcher(), url);
#ifdef __EMSCRIPTEN__
    return openInNewTab(url.c_str()) != 0;
#else
    std::string program = launcher();
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
    // The browser gets no stdin of ours, its own process group (a Ctrl-C in our terminal is not
    // its business), default signal handling and an empty signal mask.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setpgroup(&attr, 0);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), &actions, &attr, argv, environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        warn(program, "openUrl: could not start the browser", std::strerror(rc));
        return false;
    }
    reapInBackground(pid);
    return true;
#endif
}

}  // namespace eng
