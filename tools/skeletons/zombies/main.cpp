// qm_skel_zombies: draws the zombies, their projectiles' bursts and the healing effect, and writes
// their skeletons and atlases into the content folder.
//
//   qm_skel_zombies --out CONTENT_DIR [--stamp FILE] [--report]
//
// Writes spine/zombie_01.json .. spine/zombie_16.json (no 13), spine/zombie_bomb.json,
// spine/group_zombie.atlas/.png and spine/effect_heal_zombie.json/.atlas/.png. --report prints each
// zombie's size against its hit box and its animations' lengths.

#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/skeletons/common/AtlasBuilder.h"
#include "tools/skeletons/zombies/Zombies.h"

namespace fs = std::filesystem;
using namespace zsk;

namespace {

// Regions are drawn at twice the design size: bosses are shown at 1.4 and windows are often larger
// than the design area.
constexpr double kPixelsPerUnit = 2.0;

const char* const kZombieAnimations[] = {"move", "attack", "die", "disappear", "appear"};

const ZombieBuilder kBuilders[15] = {buildWalker,  buildPhantom, buildBomber,   buildBloater, buildBrute,
                                     buildFlyer,   buildScreamer, buildButcher, buildRiot,    buildHealer,
                                     buildStalker, buildCrawler, buildBeetle,   buildRider,   buildHulk};

void report(const ZombieRow& row, const Figure& f) {
    std::printf("type %2d %-15s", row.type, row.file);
    // Size: the walking figure's extent over one cycle, against the hit box.
    const double cycle = f.builder().findAnimation("move").duration();
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (int i = 0; i < 8; ++i) {
        if (auto b = f.boundsAt("move", cycle * i / 8)) {
            x0 = std::min(x0, (*b)[0]);
            y0 = std::min(y0, (*b)[1]);
            x1 = std::max(x1, (*b)[2]);
            y1 = std::max(y1, (*b)[3]);
        }
    }
    std::printf(" figure x %6.1f..%6.1f y %6.1f..%6.1f | box x %6.1f..%6.1f y %6.1f..%6.1f |", x0, x1, y0, y1,
                -row.dx, row.w - row.dx, row.dy, row.dy + row.h);
    for (const char* a : kZombieAnimations) std::printf(" %s %.2f", a, f.builder().findAnimation(a).duration());
    std::printf("\n");
    // Throwers: where the throwing hand is on the beat, against where the game launches the projectile.
    struct Launch {
        int type;
        const char* bone;
        double x, y;
    };
    for (const Launch& l : {Launch{5, "hand_near", -20, 80}, Launch{12, "tip", -60, 40}, Launch{13, "r_bomb", -80, 228}}) {
        if (l.type != row.type) continue;
        for (double t : {0.0, 0.6}) {
            if (t > 0 && l.type != 13) continue;  // only the rider throws early too
            const V2 at = f.worldAt("attack", t).at(l.bone).apply({0, 0});
            std::printf("        launch at %.1f s: %s at (%.1f, %.1f), projectile starts at (%.0f, %.0f)\n", t, l.bone, at.x,
                        at.y, l.x, l.y);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    fs::path out;
    fs::path stamp;
    bool wantReport = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
            out = argv[++i];
        } else if (std::strcmp(argv[i], "--stamp") == 0 && i + 1 < argc) {
            stamp = argv[++i];
        } else if (std::strcmp(argv[i], "--report") == 0) {
            wantReport = true;
        } else {
            std::fprintf(stderr, "usage: %s --out CONTENT_DIR [--stamp FILE] [--report]\n", argv[0]);
            return 2;
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "qm_skel_zombies: --out is required\n");
        return 2;
    }
    try {
        const fs::path spine = out / "spine";
        fs::create_directories(spine);

        skel::AtlasBuilder atlas("group_zombie.png", kPixelsPerUnit);
        RegionBook book(atlas);
        std::vector<std::unique_ptr<Figure>> zombies;
        for (const ZombieRow& row : zombieRows()) {
            zombies.push_back(kBuilders[row.type](book, row));
            for (const char* a : kZombieAnimations)
                if (!zombies.back()->builder().hasAnimation(a))
                    throw std::runtime_error(std::string(row.file) + " lacks animation " + a);
        }
        std::unique_ptr<Figure> bombs = buildBombs(book);
        atlas.build();
        for (size_t i = 0; i < zombies.size(); ++i) {
            if (!zombies[i]->write((spine / zombieRows()[i].file).string()))
                throw std::runtime_error(std::string("cannot write ") + zombieRows()[i].file);
        }
        if (!bombs->write((spine / "zombie_bomb.json").string())) throw std::runtime_error("cannot write zombie_bomb.json");
        if (!atlas.write(spine, "group_zombie.atlas")) throw std::runtime_error("cannot write group_zombie.atlas");

        skel::AtlasBuilder healAtlas("effect_heal_zombie.png", kPixelsPerUnit);
        RegionBook healBook(healAtlas);
        std::unique_ptr<Figure> heal = buildHealEffect(healBook);
        healAtlas.build();
        if (!heal->write((spine / "effect_heal_zombie.json").string()) ||
            !healAtlas.write(spine, "effect_heal_zombie.atlas"))
            throw std::runtime_error("cannot write effect_heal_zombie");

        if (wantReport) {
            std::printf("group_zombie.png %d x %d, effect_heal_zombie.png %d x %d\n", atlas.pageWidth(),
                        atlas.pageHeight(), healAtlas.pageWidth(), healAtlas.pageHeight());
            for (size_t i = 0; i < zombies.size(); ++i) report(zombieRows()[i], *zombies[i]);
            for (const char* a : {"zombie_06_bomb", "zombie_14_bomb", "zombie_15_bomb"})
                std::printf("zombie_bomb %s %.2f\n", a, bombs->builder().findAnimation(a).duration());
            std::printf("effect_heal_zombie heal_zombie %.2f\n", heal->builder().findAnimation("heal_zombie").duration());
        }
        if (!stamp.empty()) {
            fs::create_directories(stamp.parent_path());
            std::ofstream(stamp) << "zombies\n";
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qm_skel_zombies: %s\n", e.what());
        return 1;
    }
    return 0;
}
