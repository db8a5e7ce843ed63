// qm_skel_sheet: poses every skeleton figure of the content through the engine's own reader and
// pose code, draws the quads with cairo and lays them out for review: one sheet per figure file
// (skins down, animations across, a few moments of each), plus the assembled robot.
//
//   qm_skel_sheet CONTENT_DIR OUT_DIR [--only FILE] [--skin NAME] [--anim NAME] [--cell PX] [--zoom K]
//
// The filters keep files, skins and animations whose names contain the given text.

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/SkeletonPose.h"
#include "engine/skeleton/TextureAtlas.h"

namespace fs = std::filesystem;

namespace {

// Reads the bytes unchanged, without newline translation. A file that cannot be opened gives an
// empty string, so the parser that receives the text is what decides whether that is an error.
std::string readText(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// A loaded skeleton with the page images its quads are cut from. The struct owns the surfaces and
// destroys them, so a copy would destroy them twice; load hands it out in a unique_ptr. An entry
// of pages may be null when its image could not be read.
struct Figure {
    std::string name;
    std::shared_ptr<eng::SkeletonData> data;
    std::vector<cairo_surface_t*> pages;
    ~Figure() {
        for (cairo_surface_t* p : pages)
            if (p) cairo_surface_destroy(p);
    }
};

// Parses the atlas first because the skeleton reader resolves its attachments against it, then
// opens the page images. A parse error in either text gives null. Missing regions and unreadable
// pages are only reported, and the figure is still returned.
std::unique_ptr<Figure> load(const fs::path& spine, const std::string& json, const std::string& atlasFile) {
    auto fig = std::make_unique<Figure>();
    fig->name = json;
    eng::TextureAtlas atlas;
    std::string error;
    if (!atlas.parse(readText(spine / atlasFile), error)) {
        std::fprintf(stderr, "qm_skel_sheet: spine/%s: %s\n", atlasFile.c_str(), error.c_str());
        return nullptr;
    }
    fig->data = std::make_shared<eng::SkeletonData>();
    if (!eng::parseSkeletonJson(readText(spine / json), atlas, 1.0f, *fig->data, error)) {
        std::fprintf(stderr, "qm_skel_sheet: spine/%s: %s\n", json.c_str(), error.c_str());
        return nullptr;
    }
    if (fig->data->missingRegions > 0)
        std::fprintf(stderr, "qm_skel_sheet: spine/%s: %d attachments miss their region (first %s)\n", json.c_str(),
                     fig->data->missingRegions, fig->data->firstMissingRegion.c_str());
    fig->data->buildIndexes();
    for (const std::string& page : fig->data->pageFiles) {
        cairo_surface_t* s = cairo_image_surface_create_from_png((spine / page).string().c_str());
        if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "qm_skel_sheet: cannot read spine/%s\n", page.c_str());
            cairo_surface_destroy(s);
            // The null entry is pushed all the same, because attachments refer to pages by index
            // and leaving one out would shift those after it. drawPose skips quads whose page is
            // null.
            s = nullptr;
        }
        fig->pages.push_back(s);
    }
    return fig;
}

// Draws the posed figure; `toWorld` maps figure space into the sheet's y-up space, which the
// context maps to pixels.
void drawPose(cairo_t* cr, const Figure& fig, const eng::SkeletonPose& pose, const eng::Affine& toWorld) {
    // Each quad becomes one affine image draw. The page's own pixels are the source, so the code
    // solves for the matrix that carries the region's place on the page to the posed corners,
    // clips to the region and paints. Three corners fix an affine map, so c[2] and uv[2] are not
    // needed. Working from the corner coordinates also covers regions that lie turned on the page.
    pose.forEachQuad(toWorld, [&](const eng::RegionAttachment& att, int slot, const eng::Vec2* c) {
        if (att.page < 0 || att.page >= static_cast<int>(fig.pages.size()) || !fig.pages[att.page]) return;
        cairo_surface_t* page = fig.pages[att.page];
        const double pw = cairo_image_surface_get_width(page), ph = cairo_image_surface_get_height(page);
        // Page pixels of the bottom-left, bottom-right and top-left corners.
        const double u0 = att.uv[0].x * pw, v0 = att.uv[0].y * ph;
        const double u1 = att.uv[1].x * pw, v1 = att.uv[1].y * ph;
        const double u3 = att.uv[3].x * pw, v3 = att.uv[3].y * ph;
        // Affine map from page pixels to sheet space through those three points.
        const double du1 = u1 - u0, dv1 = v1 - v0, du3 = u3 - u0, dv3 = v3 - v0;
        const double det = du1 * dv3 - du3 * dv1;
        // The two page edges span no area here, so the division by det below would have no usable
        // result.
        if (std::fabs(det) < 1e-9) return;
        const double ex = c[1].x - c[0].x, ey = c[1].y - c[0].y, fx = c[3].x - c[0].x, fy = c[3].y - c[0].y;
        // M * (du, dv) = (x, y): solve M from two edge vectors.
        const double a = (ex * dv3 - fx * dv1) / det, cc = (fx * du1 - ex * du3) / det;
        const double b = (ey * dv3 - fy * dv1) / det, d = (fy * du1 - ey * du3) / det;
        // A quad scaled flat draws nothing (and would break the context with a singular matrix).
        if (std::fabs(a * d - b * cc) < 1e-12) return;
        cairo_matrix_t m;
        // cairo_matrix_init takes its values column by column, hence a, b before cc, d. The last
        // two arguments move page point (u0, v0) exactly onto c[0]; in the example above the y
        // offset is 0 - (-1 * 32) = 32.
        cairo_matrix_init(&m, a, b, cc, d, c[0].x - a * u0 - cc * v0, c[0].y - b * u0 - d * v0);
        const eng::Rgba col = pose.slotColor(slot);
        cairo_save(cr);
        cairo_transform(cr, &m);
        // The corners may run in either direction on the page, so minimum and maximum are needed
        // to get a rectangle with positive size.
        const double rx = std::min({u0, u1, u3}), ry = std::min({v0, v1, v3});
        const double rw = std::max({u0, u1, u3}) - rx, rh = std::max({v0, v1, v3}) - ry;
        cairo_rectangle(cr, rx, ry, rw, rh);
        // The clip is set in page pixels after the transform, so it turns and scales with the quad
        // and keeps neighbouring regions of the page out.
        cairo_clip(cr);
        // The group collects the region by itself, so the tint multiplies only its pixels and not
        // the background or the quads already drawn.
        cairo_push_group(cr);
        cairo_set_source_surface(cr, page, 0, 0);
        cairo_paint(cr);
        if (col.r < 1 || col.g < 1 || col.b < 1) {
            // Tint: multiply the colours, then cut back to the region's own alpha.
            cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
            cairo_set_source_rgb(cr, col.r, col.g, col.b);
            cairo_paint(cr);
            // Multiplying with an opaque colour also fills the transparent parts of the region
            // with that colour. DEST_IN keeps the result only where the page has alpha, which
            // brings the outline back.
            cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
            cairo_set_source_surface(cr, page, 0, 0);
            cairo_paint(cr);
        }
        cairo_pop_group_to_source(cr);
        // The slot's alpha is applied once to the finished group, so it fades the tinted image as
        // a whole.
        cairo_paint_with_alpha(cr, col.a);
        cairo_restore(cr);
    });
}

// The point (x, y) is the left end of the text's baseline, not its top corner. Font, size and
// colour stay set on the context afterwards.
void label(cairo_t* cr, const std::string& text, double x, double y, double size, double r = 1, double g = 1,
           double b = 1) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_move_to(cr, x, y);
    cairo_set_source_rgb(cr, r, g, b);
    cairo_show_text(cr, text.c_str());
}

// A solid fill with faint lighter squares of 16 pixels over it, so that transparent and dark parts
// of a figure can be told apart. The squares are gathered in one path and filled together.
void background(cairo_t* cr, double x, double y, double w, double h) {
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_source_rgb(cr, 0.17, 0.27, 0.36);
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.04);
    // Odd rows start 16 pixels further right, and a step of 32 leaves every other square empty,
    // which makes the chequer. The last row is cut to the height that is left.
    for (double yy = y; yy < y + h; yy += 16)
        for (double xx = x + (static_cast<int>((yy - y) / 16) % 2) * 16; xx < x + w; xx += 32)
            cairo_rectangle(cr, xx, yy, 16, std::min(16.0, y + h - yy));
    cairo_fill(cr);
}

// Union of the figure's quads over a few moments of one animation of one skin.
bool figureBounds(eng::SkeletonPose& pose, const eng::AnimationData& anim, eng::Rect& out) {
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    auto take = [&]() {
        eng::Rect r;
        if (!pose.bounds(eng::Affine{}, r)) return;
        // The first rectangle replaces the zeros instead of joining them; otherwise the origin
        // would be part of the bounds even for a figure that lies far from it.
        if (!any) {
            x0 = r.minX(), y0 = r.minY(), x1 = r.maxX(), y1 = r.maxY();
            any = true;
        } else {
            x0 = std::min(x0, r.minX()), y0 = std::min(y0, r.minY());
            x1 = std::max(x1, r.maxX()), y1 = std::max(y1, r.maxY());
        }
    };
    // 17 samples split the duration into sixteenths. The moments drawn on the sheet are quarters,
    // that is samples 0, 4, 8, 12 and 16, so the poses shown are among those measured.
    for (int i = 0; i <= 16; ++i) {
        // Each sample starts from the setup pose, so nothing an earlier moment changed carries
        // over into this one.
        pose.setToSetupPose();
        pose.apply(anim, anim.duration * static_cast<float>(i) / 16.0f);
        take();
    }
    out = {x0, y0, x1 - x0, y1 - y0};
    return any;
}

constexpr int kMoments = 5;

// One sheet per figure: a row per skin and animation, kMoments poses across.
bool writeFigureSheet(const Figure& fig, const fs::path& out, int cell, double fixedZoom, const std::string& skinFilter,
                      const std::string& animFilter) {
    const eng::SkeletonData& d = *fig.data;
    eng::SkeletonPose pose(fig.data);
    std::vector<int> skins;
    for (int s = 0; s < static_cast<int>(d.skins.size()); ++s)
        if (s == 0 ? d.skins.size() == 1 : true) skins.push_back(s);
    struct Row {
        int skin;
        int anim;
    };
    std::vector<Row> rows;
    for (int s : skins) {
        if (!skinFilter.empty() && d.skins[s].name.find(skinFilter) == std::string::npos) continue;
        for (int a = 0; a < static_cast<int>(d.animations.size()); ++a)
            if (animFilter.empty() || d.animations[a].name.find(animFilter) != std::string::npos) rows.push_back({s, a});
    }
    if (rows.empty()) return false;
    const int labelW = 250, pad = 6;
    // With cell 200 and three rows the sheet is 250 + 5 * 206 + 6 = 1286 wide and 3 * 206 + 6 + 30
    // = 654 high; the 30 is the title strip.
    const int W = labelW + kMoments * (cell + pad) + pad, H = static_cast<int>(rows.size()) * (cell + pad) + pad + 30;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.07, 0.1, 0.14);
    cairo_paint(cr);
    label(cr, fig.name, 8, 22, 18);
    for (size_t r = 0; r < rows.size(); ++r) {
        const int s = rows[r].skin;
        pose.setSkin(s);
        const eng::AnimationData& a = d.animations[rows[r].anim];
        eng::Rect bounds;
        if (!figureBounds(pose, a, bounds) || bounds.size.width <= 0 || bounds.size.height <= 0)
            bounds = {-50, -50, 100, 100};
        // One zoom serves all moments of the row, so changes in size during the animation stay
        // visible. In a cell of 200, bounds of 94x376 give min(3, 188 / 94, 188 / 376) = 0.5. A
        // fixed zoom skips the fitting, and what overflows is clipped at the cell.
        const double zoom = fixedZoom > 0 ? fixedZoom : std::min({3.0, (cell - 12) / static_cast<double>(bounds.size.width),
                                      (cell - 12) / static_cast<double>(bounds.size.height)});
        const double y = 30 + static_cast<double>(r) * (cell + pad);
        char text[160];
        std::snprintf(text, sizeof text, "%s", d.skins[s].name.c_str());
        label(cr, text, 8, y + 20, 13, 0.7, 0.8, 0.9);
        std::snprintf(text, sizeof text, "%s  %.3f s", a.name.c_str(), a.duration);
        label(cr, text, 8, y + 40, 14);
        std::snprintf(text, sizeof text, "x%.2f", zoom);
        label(cr, text, 8, y + 58, 11, 0.6, 0.7, 0.8);
        for (int i = 0; i < kMoments; ++i) {
            const double x = labelW + pad + i * (cell + pad);
            background(cr, x, y, cell, cell);
            // Dividing by kMoments - 1 includes both ends: an animation of 2 s is drawn at 0, 0.5,
            // 1, 1.5 and 2 s. kMoments therefore has to stay above 1.
            const float t = a.duration * static_cast<float>(i) / (kMoments - 1);
            pose.setToSetupPose();
            pose.apply(a, t);
            cairo_save(cr);
            cairo_rectangle(cr, x, y, cell, cell);
            cairo_clip(cr);
            // Sheet space: y up, figure bounds centred in the cell.
            const double cx = x + cell / 2.0 - bounds.midX() * zoom;
            // The sign differs from cx because the scale below flips y. A point at height Y lands
            // at cy - Y * zoom, so midY lands on y + cell / 2.
            const double cy = y + cell / 2.0 + bounds.midY() * zoom;
            cairo_translate(cr, cx, cy);
            cairo_scale(cr, zoom, -zoom);
            // Origin cross.
            cairo_move_to(cr, -6 / zoom, 0);
            cairo_line_to(cr, 6 / zoom, 0);
            cairo_move_to(cr, 0, -6 / zoom);
            cairo_line_to(cr, 0, 6 / zoom);
            cairo_set_source_rgba(cr, 1, 0.3, 0.3, 0.7);
            cairo_set_line_width(cr, 1 / zoom);
            cairo_stroke(cr);
            drawPose(cr, fig, pose, eng::Affine{});
            cairo_restore(cr);
            std::snprintf(text, sizeof text, "%.2f", t);
            label(cr, text, x + 4, y + cell - 5, 10, 0.8, 0.85, 0.9);
        }
    }
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(sheet, out.string().c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(sheet);
    return ok;
}

// Rotation in the engine's sense (degrees, clockwise) as a y-up affine about `at`.
eng::Affine placed(float x, float y, float clockwiseDeg, float scale = 1) {
    const float r = -clockwiseDeg * 3.14159265f / 180.0f;
    return {std::cos(r) * scale, std::sin(r) * scale, -std::sin(r) * scale, std::cos(r) * scale, x, y};
}

// The robot as the battle builds it: base at (180, 192), body at (180, 336), gun at its pivot
// (180, 448) turned to a few aims, each with the muzzle point the game computes, for every body and
// a few guns; and the die animation of all three.
bool writeRobotSheet(const fs::path& spine, const fs::path& out) {
    auto body = load(spine, "character.json", "character.atlas");
    auto gun = load(spine, "gun.json", "gun.atlas");
    auto base = load(spine, "base.json", "base.atlas");
    auto flash = load(spine, "effect_shoot.json", "effect_shoot.atlas");
    // The muzzle flash is not required: without it the sheet is still drawn and only the flash is
    // left out.
    if (!body || !gun || !base) return false;
    const int cols = 6, cw = 300, ch = 330;
    const int rows = 3;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cols * cw, rows * ch + 30);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.07, 0.1, 0.14);
    cairo_paint(cr);
    label(cr, "robot: base (180,192), body (180,336), gun pivot (180,448); yellow: muzzle = pivot + 80 * aim", 8, 20, 14);
    eng::SkeletonPose pb(body->data), pg(gun->data), pbase(base->data);
    std::unique_ptr<eng::SkeletonPose> pf;
    if (flash) pf = std::make_unique<eng::SkeletonPose>(flash->data);
    const float aims[cols] = {0, -30, 25, -60, 45, 0};
    const int guns[cols] = {0, 1, 7, 13, 9, 15};
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const double ox = c * cw, oy = 30 + r * ch;
            background(cr, ox + 2, oy + 2, cw - 4, ch - 4);
            cairo_save(cr);
            cairo_rectangle(cr, ox + 2, oy + 2, cw - 4, ch - 4);
            cairo_clip(cr);
            // Design points (x 30..330, y 150..480) into the cell, y up.
            cairo_translate(cr, ox - 30 * 0.9, oy + ch + 150 * 0.9 - 10);
            cairo_scale(cr, 0.9, -0.9);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
            cairo_set_line_width(cr, 1);
            // The faint line marks the height at which the base stands.
            cairo_move_to(cr, 0, 192);
            cairo_line_to(cr, 400, 192);
            cairo_stroke(cr);
            const bool dying = r == 2;
            // The six columns use bodies 1, 2, 3, 4, 5 and 5, as the last column repeats the fifth
            // body with another gun.
            const int bodySkin = std::min(c, 4) + 1;
            pb.setSkin(pb.data().findSkin("character_0" + std::to_string(bodySkin)));
            char gname[16];
            std::snprintf(gname, sizeof gname, "gun_%02d", guns[c]);
            pg.setSkin(pg.data().findSkin(gname));
            const float aim = aims[c];
            // Resets the pose before applying, and holds the last frame when t exceeds the
            // duration. An animation name that is not found leaves the setup pose.
            auto pose = [&](eng::SkeletonPose& p, const char* anim, float t) {
                p.setToSetupPose();
                const int a = p.data().findAnimation(anim);
                if (a >= 0) p.apply(p.data().animations[a], std::min(t, p.data().animations[a].duration));
            };
            const float t = dying ? 2.0f : (r == 1 ? 0.8f : 0.0f);
            pose(pbase, dying ? "die" : "idle", t);
            pose(pb, dying ? "die" : "idle", t);
            // Gun numbers that are positive multiples of five use the laser animation; in this
            // table that is only 15.
            const bool laser = guns[c] % 5 == 0 && guns[c] > 0;
            // In the shooting row the gun is sampled at 0.05 s while base and body idle at 0.8 s.
            // The other rows use the same t for all three.
            pose(pg, dying ? "die" : (r == 1 ? (laser ? "shoot_laser" : "shoot") : "idle"), r == 1 ? 0.05f : t);
            // Drawn back to front: the body covers the base, and the gun covers both.
            drawPose(cr, *base, pbase, placed(180, 192, 0));
            drawPose(cr, *body, pb, placed(180, 336, 0));
            drawPose(cr, *gun, pg, placed(180, 448, aim));
            const float rad = aim * 3.14159265f / 180.0f;
            // Positive aim is clockwise, so with y up the sine is subtracted. An aim of -30 gives
            // mx = 180 + 69.3 = 249.3 and my = 448 + 40 = 488, up and to the right of the pivot.
            const double mx = 180 + 80 * std::cos(rad), my = 448 - 80 * std::sin(rad);
            if (pf && r == 1 && !laser) {
                const char* fl[5] = {"gun_01_shoot", "gun_01_shoot", "gun_02_shoot", "gun_03_shoot", "gun_04_shoot"};
                // Guns 1, 7, 13 and 9 take entries 1 to 4, and gun 0 takes entry 0. A multiple of
                // five would give index 5, one past the table, but the laser test above has
                // already excluded it.
                pose(*pf, fl[guns[c] == 0 ? 0 : (guns[c] - 1) % 5 + 1], 0.05f);
                drawPose(cr, *flash, *pf, placed(static_cast<float>(mx), static_cast<float>(my), aim));
            }
            cairo_arc(cr, mx, my, 3, 0, 6.2832);
            cairo_set_source_rgba(cr, 1, 0.9, 0.1, 0.9);
            cairo_fill(cr);
            cairo_arc(cr, 180, 448, 2.5, 0, 6.2832);
            cairo_set_source_rgba(cr, 1, 0.2, 0.2, 0.9);
            cairo_fill(cr);
            cairo_restore(cr);
            char text[64];
            std::snprintf(text, sizeof text, "character_0%d %s %s %.0f", bodySkin, gname,
                          dying ? "die" : (r == 1 ? "shoot" : "idle"), aim);
            label(cr, text, ox + 8, oy + 18, 11);
        }
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(sheet, out.string().c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(sheet);
    return ok;
}

// Every skeleton file of the spine folder and the atlas it is read with. Files that several
// skeletons share an atlas with name it in the game's skeleton table; the rest use their own name.
std::string atlasFor(const fs::path& spine, const std::string& json) {
    static const std::map<std::string, std::string> kShared = {
        {"support_01.json", "group_support.atlas"},      {"support_02.json", "group_support.atlas"},
        {"support_03.json", "group_support.atlas"},      {"support_04.json", "group_support.atlas"},
        {"ui_start_game.json", "group_ui_start_end.atlas"}, {"ui_end_game.json", "group_ui_start_end.atlas"},
        {"zombie_bomb.json", "group_zombie.atlas"}};
    if (auto it = kShared.find(json); it != kShared.end()) return it->second;
    // rfind with start position 0 can only match at the beginning, so this is a prefix test.
    if (json.rfind("zombie_", 0) == 0) return "group_zombie.atlas";
    const std::string own = json.substr(0, json.size() - 5) + ".atlas";
    return fs::exists(spine / own) ? own : "";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: qm_skel_sheet CONTENT_DIR OUT_DIR [--only FILE] [--skin NAME] [--anim NAME] [--cell PX] [--zoom K]\n");
        return 2;
    }
    const fs::path spine = fs::path(argv[1]) / "spine", outDir = argv[2];
    std::string only, skin, anim;
    int cell = 200;
    // 0 means each row is fitted to its cell. The option cannot set it, as its value is clamped to
    // at least 0.01.
    double zoom = 0;
    for (int i = 3; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--only") only = argv[i + 1];
        if (a == "--skin") skin = argv[i + 1];
        if (a == "--anim") anim = argv[i + 1];
        if (a == "--zoom") zoom = std::clamp(std::atof(argv[i + 1]), 0.01, 8.0);
        if (a == "--cell") cell = std::clamp(std::atoi(argv[i + 1]), 60, 1400);
    }
    std::error_code ec;
    fs::create_directories(outDir, ec);
    std::vector<std::string> files;
    // With the error code a folder that cannot be opened gives an empty listing instead of an
    // exception.
    for (const auto& e : fs::directory_iterator(spine, ec))
        if (e.path().extension() == ".json") files.push_back(e.path().filename().string());
    // Directory order is unspecified, so sorting keeps the order of processing and of the printed
    // paths stable.
    std::sort(files.begin(), files.end());
    int failures = 0;
    for (const std::string& f : files) {
        if (!only.empty() && f.find(only) == std::string::npos) continue;
        const std::string atlas = atlasFor(spine, f);
        if (atlas.empty()) continue;
        auto fig = load(spine, f, atlas);
        const fs::path out = outDir / (f.substr(0, f.size() - 5) + ".png");
        // A figure that fails to load or draw is counted and the loop goes on, so one bad file
        // does not hold back the other sheets.
        if (!fig || !writeFigureSheet(*fig, out, cell, zoom, skin, anim)) {
            ++failures;
            continue;
        }
        std::printf("%s\n", out.string().c_str());
    }
    // The robot sheet is built from several files, so it needs the exact name "robot" or no filter
    // at all; a part of the name does not select it.
    if (only.empty() || only == "robot") {
        if (writeRobotSheet(spine, outDir / "robot.png"))
            std::printf("%s\n", (outDir / "robot.png").string().c_str());
        else
            ++failures;
    }
    return failures == 0 ? 0 : 1;
}
