// Entry point: parses the flags, picks the backend and runs the game.

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/platform/Application.h"
#ifndef __EMSCRIPTEN__
// The campaign runner draws its report with cairo, which the browser edition does without.
#include "game/autoplay/AutoPolicy.h"
#include "game/autoplay/CampaignRunner.h"
#endif
#include "game/shell/GameApp.h"
#include "game/shell/TradeHelper.h"
#include "game/shell/TradeHost.h"

namespace {

// Turns the command line into run options, a trade host and, outside the browser build, an
// optional campaign, then hands the game to one of the engine's run loops. Flags are read from
// left to right, and a bad one ends the program with status 2 before the game object is built.
// Rules that join several flags wait until the loop is done, so the order of flags does not matter
// to them. The trade host is set last, just before the game is constructed, because a campaign may
// still change which one is used.
void usage(std::FILE* to) {
    std::fputs(
        "usage: quellmark [--headless --script FILE] [--save-dir DIR] [--content-dir DIR] [--seed N]\n"
        "                 [--host sandbox|grant|refuse|silent] [--battle WORLD LEVEL]\n"
        "       quellmark --headless --campaign OUT_DIR [--policy strong|average|casual|idle] [--seed N]\n"
        "                 [--max-battles N] [--worlds N] [--host grant|refuse]\n"
        "       quellmark --version | --help\n",
        to);
}

// Accepts a decimal number from lo to hi, both included, and writes out only on success. The whole
// string must be used up: "12x" stops at the x and fails, and "" fails because end stays at s.
// errno is cleared first because strtoll sets it on overflow but does not reset it on success.
bool toInt(const char* s, long long lo, long long hi, long long& out) {
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(s, &end, 10);
    if (errno != 0 || end == s || *end != '\0' || v < lo || v > hi) return false;
    out = v;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    eng::RunOptions options;
    options.installedContentDir = QM_INSTALLED_CONTENT_DIR;
    std::string host = "sandbox";
#ifndef __EMSCRIPTEN__
    CampaignOptions campaign;
    bool isCampaign = false;
    // Tells an explicit --host sandbox, which a campaign refuses, from the default sandbox, which
    // a campaign replaces with grant.
    bool hostGiven = false;
#endif
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // Takes the next argument by moving the loop's own i, so the loop does not read the value
        // as a flag. Afterwards argv[i] is the value and argv[i - 1] the flag. When nothing
        // follows, i has not moved and the message still names the flag.
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "quellmark: %s needs %s\n", argv[i], what);
                std::exit(2);
            }
            return argv[++i];
        };
        long long n = 0;
        if (a == "--headless") {
            options.headless = true;
        } else if (a == "--script") {
            options.script = value("a file");
            std::error_code ec;
            // With the error_code overload a failed lookup returns false instead of throwing, so
            // it ends in the same message.
            if (!std::filesystem::is_regular_file(options.script, ec)) {
                std::fprintf(stderr, "quellmark: --script %s is not a readable file\n", options.script.c_str());
                return 2;
            }
        } else if (a == "--save-dir") {
            options.saveDir = value("a folder");
            // An empty name would quietly mean the platform's own folder: a typo must not play there.
            if (options.saveDir.empty()) {
                std::fprintf(stderr, "quellmark: --save-dir needs a folder name\n");
                return 2;
            }
        } else if (a == "--content-dir") {
            options.contentDir = value("a folder");
            std::error_code ec;
            if (!std::filesystem::is_directory(options.contentDir, ec)) {
                std::fprintf(stderr, "quellmark: --content-dir %s is not a folder\n", options.contentDir.c_str());
                return 2;
            }
        } else if (a == "--seed") {
            // The lower bound of 0 keeps the cast to unsigned from changing the value.
            if (!toInt(value("a number"), 0, INT64_MAX, n)) {
                std::fprintf(stderr, "quellmark: --seed needs a number\n");
                return 2;
            }
            // Kept apart from the number so that --seed 0 differs from giving no seed.
            options.hasSeed = true;
            options.seed = static_cast<uint64_t>(n);
        } else if (a == "--host") {
            host = value("a host name");
#ifndef __EMSCRIPTEN__
            hostGiven = true;
#endif
            if (host != "sandbox" && host != "grant" && host != "refuse" && host != "silent") {
                std::fprintf(stderr, "quellmark: unknown host '%s'\n", host.c_str());
                return 2;
            }
        } else if (a == "--battle") {
            long long w = 0;
            long long l = 0;
            // The || runs left to right, so the world is taken before the level: --battle 2 5
            // gives w = 2 and l = 5.
            if (!toInt(value("a world"), 0, 8, w) || !toInt(value("a level"), 0, 14, l)) {
                std::fprintf(stderr, "quellmark: --battle needs a world 0-8 and a level 0-14\n");
                return 2;
            }
            GameApp::setDevBattle(static_cast<int>(w), static_cast<int>(l));
#ifndef __EMSCRIPTEN__
        } else if (a == "--campaign") {
            isCampaign = true;
            campaign.outDir = value("a folder");
        } else if (a == "--policy") {
            campaign.policy = value("a policy name");
            if (!findAutoPolicy(campaign.policy)) {
                std::fprintf(stderr, "quellmark: unknown policy '%s'\n", campaign.policy.c_str());
                return 2;
            }
        } else if (a == "--max-battles" || a == "--worlds") {
            // Both flags share this branch: --worlds takes 1 to 9, --max-battles 0 to 1000000, and
            // both ranges fit an int. The view a still holds the flag's text after value() has
            // moved i.
            if (!toInt(value("a number"), a == "--worlds" ? 1 : 0, a == "--worlds" ? 9 : 1000000, n)) {
                std::fprintf(stderr, "quellmark: %s needs a number\n", argv[i - 1]);
                return 2;
            }
            (a == "--worlds" ? campaign.worlds : campaign.maxBattles) = static_cast<int>(n);
#endif
        } else if (a == "--version") {
            std::printf("quellmark %s\n", QM_VERSION);
            return 0;
        } else if (a == "--help" || a == "-h") {
            usage(stdout);
            return 0;
        } else {
            std::fprintf(stderr, "quellmark: unknown flag '%s'\n", argv[i]);
            usage(stderr);
            return 2;
        }
    }
#ifndef __EMSCRIPTEN__
    if (!options.script.empty() && !options.headless) {
        std::fprintf(stderr, "quellmark: --script needs --headless\n");
        return 2;
    }
    if (isCampaign) {
        // --save-dir is refused because the campaign puts its own output folder in that option
        // below.
        if (!options.headless || !options.script.empty() || !options.saveDir.empty()) {
            std::fprintf(stderr, "quellmark: --campaign needs --headless, and keeps its profile in its own folder\n");
            return 2;
        }
        if (!hostGiven) host = "grant";
        if (host != "grant" && host != "refuse") {
            std::fprintf(stderr, "quellmark: a campaign takes --host grant or refuse\n");
            return 2;
        }
        // Comes after the flag checks, so a refused command line never gets as far as preparing a
        // folder. Status 1 separates an unusable folder from a usage error.
        if (!CampaignRunner::prepareFolder(campaign.outDir)) {
            std::fprintf(stderr, "quellmark: cannot use %s for the campaign\n", campaign.outDir.c_str());
            return 1;
        }
        campaign.hostGrant = host == "grant";
        // Without --seed a campaign uses seed 1, and the engine and the runner are given the same
        // number.
        campaign.seed = options.hasSeed ? options.seed : 1;
        options.hasSeed = true;
        options.seed = campaign.seed;
        options.saveDir = campaign.outDir;
        // Holds campaign by reference, so campaign has to stay declared at main's level, where it
        // outlives the run.
        options.driver = [&campaign] { return CampaignRunner(campaign).run(); };
    }
#endif
    TradeHelper::setHost(TradeHost::create(host));
#ifdef __EMSCRIPTEN__
    // The page outlives main: the game and its host stay alive for the page's frames.
    static GameApp& app = *new GameApp;
    return eng::runWeb(app, options);
#else
    GameApp app;
    // A campaign takes the headless path too, since it was refused above without --headless.
    return options.headless ? eng::runHeadless(app, options) : eng::runWindowed(app, options);
#endif
}
