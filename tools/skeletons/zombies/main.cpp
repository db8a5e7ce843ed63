// qm_skel_zombies: draws the zombies, their projectiles' bursts and the healing effect, and writes
// their skeletons and atlases into the content folder.
//
//   qm_skel_zombies --out CONTENT_DIR [--stamp FILE] [--report]
//
// Writes spine/zombie_01.json .. spine/zombie_16.json (no 13), spine/zombie_bomb.json,
// spine/group_zombie.atlas/.png and spine/effect_heal_zombie.json/.atlas/.png. --report prints each
// zombie's size against its hit box and its animations' lengths.

#include <cairo.h>

#include <cstdint>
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

const ZombieBuilder kBuilders[15] = {buildWalker,  buildPhantom,  buildBomber,  buildBloater, buildBrute,
                                     buildFlyer,   buildScreamer, buildButcher, buildRiot,    buildHealer,
                                     buildStalker, buildCrawler,  buildBeetle,  buildRider,   buildHulk};

struct Fit {
    double inside = 0;  // share of the drawn pixels that fall in the hit box
    double fills = 0;   // share of the hit box that is drawn
};

// Rasterises the slots' attachments of the walk at time t from the atlas page and counts their opaque
// pixels inside and outside the hit box.
Fit inkFit(const Figure& f, const skel::AtlasBuilder& atlas, double t, const std::vector<std::string>& slots,
           const ZombieRow& row) {
    const double k = 2;
    const double x0 = -row.dx - 200, x1 = row.w - row.dx + 200, y0 = row.dy - 200, y1 = row.dy + row.h + 200;
    const int W = static_cast<int>((x1 - x0) * k), H = static_cast<int>((y1 - y0) * k);
    cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
    cairo_t* cr = cairo_create(img);
    const double ppu = atlas.pixelsPerUnit();
    for (const Figure::Quad& q : f.quadsAt("move", t, slots)) {
        const skel::PackedRegion* r = nullptr;
        for (const skel::PackedRegion& p : atlas.regions())
            if (p.name == q.region) r = &p;
        if (!r) continue;
        const Placement& pl = f.book().at(q.region);
        cairo_surface_t* sub = cairo_surface_create_for_rectangle(atlas.page(), r->x, r->y, r->pw, r->ph);
        cairo_save(cr);
        cairo_matrix_t m;
        cairo_matrix_init(&m, k, 0, 0, -k, -x0 * k, y1 * k);
        cairo_set_matrix(cr, &m);
        cairo_matrix_init(&m, q.bone.a, q.bone.b, q.bone.c, q.bone.d, q.bone.tx, q.bone.ty);
        cairo_transform(cr, &m);
        cairo_matrix_init(&m, 1 / ppu, 0, 0, -1 / ppu, pl.cx - pl.w / 2, pl.cy + pl.h / 2);
        cairo_transform(cr, &m);
        cairo_set_source_surface(cr, sub, 0, 0);
        cairo_paint_with_alpha(cr, q.alpha);
        cairo_restore(cr);
        cairo_surface_destroy(sub);
    }
    cairo_destroy(cr);
    cairo_surface_flush(img);
    const unsigned char* data = cairo_image_surface_get_data(img);
    const int stride = cairo_image_surface_get_stride(img);
    long total = 0, in = 0;
    const int bx0 = static_cast<int>((-row.dx - x0) * k), bx1 = static_cast<int>((row.w - row.dx - x0) * k);
    const int by0 = static_cast<int>((y1 - row.dy - row.h) * k), by1 = static_cast<int>((y1 - row.dy) * k);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const std::uint32_t px = *reinterpret_cast<const std::uint32_t*>(data + y * stride + 4 * x);
            if ((px >> 24) < 128) continue;
            ++total;
            if (x >= bx0 && x < bx1 && y >= by0 && y < by1) ++in;
        }
    cairo_surface_destroy(img);
    Fit fit;
    if (total > 0) fit.inside = static_cast<double>(in) / static_cast<double>(total);
    fit.fills = static_cast<double>(in) / static_cast<double>((bx1 - bx0) * (by1 - by0));
    return fit;
}

void report(const ZombieRow& row, const Figure& f, const skel::AtlasBuilder& atlas) {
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
    std::printf(" figure x %6.1f..%6.1f y %6.1f..%6.1f | box x %6.1f..%6.1f y %6.1f..%6.1f |", x0, x1, y0, y1, -row.dx,
                row.w - row.dx, row.dy, row.dy + row.h);
    for (const char* a : kZombieAnimations) std::printf(" %s %.2f", a, f.builder().findAnimation(a).duration());
    std::printf("\n");
    // Body ink (trunk, head and legs; no arms, wings, tails, props or effects) against the hit box.
    std::vector<std::string> trunk;
    for (const std::string& sl : f.slotNames())
        for (const char* k :
             {"torso", "head", "pelvis", "thigh", "shin", "foot", "body", "rear", "stump", "neck", "shell"})
            if (sl.rfind(k, 0) == 0 || sl == std::string("r_") + k) trunk.push_back(sl);
    double inside = 0, fills = 0;
    for (int i = 0; i < 4; ++i) {
        const Fit fit = inkFit(f, atlas, cycle * i / 4, trunk, row);
        inside += fit.inside / 4;
        fills += fit.fills / 4;
    }
    std::printf("        walking body: %.0f%% of its ink inside the hit box, covering %.0f%% of the box\n",
                100 * inside, 100 * fills);
    // Foot slide: while a foot (or fist, or claw) is down, the ground under it moves back at the walking
    // speed; how far from that it moves, on average, as a share of the speed.
    double slip = 0;
    int planted = 0;
    for (const char* bone : {"foot_near", "foot_far", "fist_near", "fist_far", "hand_near", "hand_far"}) {
        if (!f.hasBone(bone) || row.type == 5 || row.type == 12) continue;
        if (std::string(bone).rfind("hand", 0) == 0 && row.type != 11) continue;
        const int n = 240;
        std::vector<V2> at(n + 1);
        double low = 1e9;
        for (int i = 0; i <= n; ++i) {
            at[i] = f.worldAt("move", cycle * i / n).at(bone).apply({0, 0});
            low = std::min(low, at[i].y);
        }
        for (int i = 0; i < n; ++i) {
            if (at[i].y > low + 1.0 || at[i + 1].y > low + 1.0) continue;
            const double v = (at[i + 1].x - at[i].x) / (cycle / n);
            slip += std::abs(v - row.speed);
            ++planted;
        }
    }
    if (planted > 0)
        std::printf("        planted feet slide at %.1f%% of the walking speed on average\n",
                    100 * slip / planted / row.speed);
    // Throwers: where the throwing hand is on the beat, against where the game launches the projectile.
    struct Launch {
        int type;
        const char* bone;
        double x, y;
    };
    for (const Launch& l :
         {Launch{5, "hand_near", -20, 80}, Launch{12, "tip", -60, 40}, Launch{13, "r_bomb", -80, 228}}) {
        if (l.type != row.type) continue;
        for (double t : {0.0, 0.6}) {
            if (t > 0 && l.type != 13) continue;  // only the rider throws early too
            const V2 at = f.worldAt("attack", t).at(l.bone).apply({0, 0});
            std::printf("        launch at %.1f s: %s at (%.1f, %.1f), projectile starts at (%.0f, %.0f)\n", t, l.bone,
                        at.x, at.y, l.x, l.y);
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
        if (!bombs->write((spine / "zombie_bomb.json").string()))
            throw std::runtime_error("cannot write zombie_bomb.json");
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
            for (size_t i = 0; i < zombies.size(); ++i) report(zombieRows()[i], *zombies[i], atlas);
            for (const char* a : {"zombie_06_bomb", "zombie_14_bomb", "zombie_15_bomb"})
                std::printf("zombie_bomb %s %.2f\n", a, bombs->builder().findAnimation(a).duration());
            std::printf("effect_heal_zombie heal_zombie %.2f\n",
                        heal->builder().findAnimation("heal_zombie").duration());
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
