// qm_skel_figures: writes every skeleton figure of the game except the zombies into the content's
// spine folder, then checks that each skin and animation the game plays is there.
//
//   qm_skel_figures --out CONTENT_DIR [--stamp FILE] [--only NAME]

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "tools/skeletons/figures/Figures.h"
#include "tools/skeletons/figures/Manifest.h"

namespace {

struct Job {
    const char* name;
    std::string (*run)(const std::filesystem::path&);
};

const Job kJobs[] = {
    {"character", fig::writeCharacter},
    {"gun", fig::writeGun},
    {"base", fig::writeBase},
    {"bullet", fig::writeBullet},
    {"explosion", fig::writeExplosion},
    {"shoot", fig::writeShoot},
    {"shield", fig::writeShield},
    {"support", fig::writeSupport},
    {"tutorial_hand", fig::writeTutorialHand},
    {"aura", fig::writeAura},
    {"effect_ui", fig::writeEffectUi},
    {"ui_start_end", fig::writeUiStartEnd},
};

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path out, stamp;
    std::string only;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--out" && i + 1 < argc)
            out = argv[++i];
        else if (a == "--stamp" && i + 1 < argc)
            stamp = argv[++i];
        else if (a == "--only" && i + 1 < argc)
            only = argv[++i];
        else {
            std::fprintf(stderr, "usage: qm_skel_figures --out CONTENT_DIR [--stamp FILE] [--only NAME]\n");
            return 2;
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "qm_skel_figures: --out is required\n");
        return 2;
    }
    const std::filesystem::path spine = out / "spine";
    std::error_code ec;
    std::filesystem::create_directories(spine, ec);

    // Every figure writes files of its own, so the figures are drawn side by side; the reports are
    // printed in the fixed job order.
    std::vector<std::pair<const char*, std::future<std::string>>> running;
    for (const Job& job : kJobs) {
        if (!only.empty() && only != job.name) continue;
        running.emplace_back(job.name, std::async(std::launch::async, job.run, spine));
    }
    bool ok = true;
    std::vector<std::string> ran;
    for (auto& [name, f] : running) {
        ran.push_back(name);
        try {
            std::fputs(f.get().c_str(), stdout);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "qm_skel_figures: %s: %s\n", name, e.what());
            ok = false;
        }
    }
    if (!ok) return 1;
    const std::vector<std::string> problems = fig::checkManifest(spine, ran);
    for (const std::string& p : problems) std::fprintf(stderr, "qm_skel_figures: %s\n", p.c_str());
    if (!problems.empty()) return 1;
    if (!stamp.empty()) {
        std::filesystem::create_directories(stamp.parent_path(), ec);
        std::ofstream(stamp) << "skeleton figures\n";
    }
    return 0;
}
