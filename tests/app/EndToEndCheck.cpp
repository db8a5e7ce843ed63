// Plays an automation script in the real game from a fresh save folder, then checks what the
// game left behind: the saved profile, and the scene dumps the script wrote.
//
// usage: qm_e2e_check GAME SCRIPT [--arg ARG]... [--key NAME=VALUE]... [--dump-has DUMP FILE X Y]...
//
// GAME runs as `GAME --headless --save-dir DIR --script SCRIPT ARG...` inside the fresh folder DIR,
// so that the script's relative dump paths land there. Each --key names an integer key of the
// saved profile and the value it must hold; each --dump-has names a dump file (relative to DIR)
// that must hold a visible node showing FILE with its anchor within one point of (X, Y).
// The folder is removed when every check passes and kept (and named) when one fails.

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/services/KeyValueStore.h"

namespace {

struct KeyCheck {
    std::string key;
    int value;
};

struct DumpCheck {
    std::string dump;
    std::string file;
    double x;
    double y;
};

int fail(const char* why) {
    std::fprintf(stderr, "qm_e2e_check: %s\n", why);
    return 2;
}

/// Runs the game in `dir` and answers its exit status (-1 when it could not run or crashed).
int runGame(const std::string& dir, std::vector<std::string> argv) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(127);
        std::vector<char*> args;
        for (auto& a : argv) args.push_back(a.data());
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    if (!WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

bool nodeShows(const nlohmann::json& node, const DumpCheck& want) {
    if (!node.value("visible", false)) return false;
    if (node.value("file", std::string()) == want.file && std::fabs(node.value("x", 1e9) - want.x) <= 1.0 &&
        std::fabs(node.value("y", 1e9) - want.y) <= 1.0) {
        return true;
    }
    if (auto it = node.find("children"); it != node.end() && it->is_array()) {
        for (const auto& child : *it) {
            if (nodeShows(child, want)) return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return fail("usage: qm_e2e_check GAME SCRIPT [--arg A] [--key K=V] [--dump-has D F X Y]");
    const std::string game = std::filesystem::absolute(argv[1]).string();
    const std::string script = std::filesystem::absolute(argv[2]).string();
    std::vector<std::string> extra;
    std::vector<KeyCheck> keys;
    std::vector<DumpCheck> dumps;
    for (int i = 3; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--arg" && i + 1 < argc) {
            extra.emplace_back(argv[++i]);
        } else if (a == "--key" && i + 1 < argc) {
            const std::string kv = argv[++i];
            const auto eq = kv.find('=');
            if (eq == std::string::npos || eq == 0) return fail("--key needs NAME=VALUE");
            keys.push_back({kv.substr(0, eq), std::atoi(kv.c_str() + eq + 1)});
        } else if (a == "--dump-has" && i + 4 < argc) {
            dumps.push_back({argv[i + 1], argv[i + 2], std::atof(argv[i + 3]), std::atof(argv[i + 4])});
            i += 4;
        } else {
            return fail(("unknown or incomplete argument " + a).c_str());
        }
    }

    char pattern[] = "/tmp/qm-e2e-XXXXXX";
    if (!mkdtemp(pattern)) return fail("cannot make a temporary folder");
    const std::string dir = pattern;

    std::vector<std::string> cmd = {game, "--headless", "--save-dir", dir, "--script", script};
    cmd.insert(cmd.end(), extra.begin(), extra.end());
    const int status = runGame(dir, cmd);
    int failures = 0;
    if (status != 0) {
        std::fprintf(stderr, "FAIL: the game ended with status %d\n", status);
        ++failures;
    }

    if (!std::filesystem::exists(std::filesystem::path(dir) / "profile.db")) {
        std::fprintf(stderr, "FAIL: no profile.db in %s\n", dir.c_str());
        ++failures;
    } else {
        auto store = eng::openSqliteStore(dir);
        constexpr int kAbsent = -987654321;
        for (const KeyCheck& k : keys) {
            const int got = store->getInt(k.key, kAbsent);
            if (got == k.value) {
                std::printf("ok: %s = %d\n", k.key.c_str(), got);
            } else if (got == kAbsent) {
                std::fprintf(stderr, "FAIL: %s was never saved (want %d)\n", k.key.c_str(), k.value);
                ++failures;
            } else {
                std::fprintf(stderr, "FAIL: %s = %d, want %d\n", k.key.c_str(), got, k.value);
                ++failures;
            }
        }
    }

    for (const DumpCheck& d : dumps) {
        std::ifstream in(std::filesystem::path(dir) / d.dump);
        const nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
        if (dump.is_discarded() || !dump.contains("root")) {
            std::fprintf(stderr, "FAIL: %s is missing or not a scene dump\n", d.dump.c_str());
            ++failures;
        } else if (!nodeShows(dump["root"], d)) {
            std::fprintf(stderr, "FAIL: %s shows no %s at (%g, %g)\n", d.dump.c_str(), d.file.c_str(), d.x, d.y);
            ++failures;
        } else {
            std::printf("ok: %s shows %s at (%g, %g)\n", d.dump.c_str(), d.file.c_str(), d.x, d.y);
        }
    }

    if (failures > 0) {
        std::fprintf(stderr, "%d check(s) failed; the save folder is kept: %s\n", failures, dir.c_str());
        return 1;
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return 0;
}
