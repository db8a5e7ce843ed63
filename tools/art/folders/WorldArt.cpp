// "world/": the world map, the world pads the bosses stand on, and the level tiles.

#include <array>
#include <cmath>
#include <cstdint>

#include "tools/art/folders/Folders.h"
#include "tools/art/lib/Catalog.h"
#include "tools/art/lib/Icons.h"
#include "tools/art/lib/Rng.h"
#include "tools/art/lib/Scenery.h"
#include "tools/art/lib/Text.h"
#include "tools/art/lib/Widgets.h"

namespace art {

namespace {

// World icon places on the map in design points (the screen's own table), and each world's land colour.
struct Place {
    double x, y;
    Rgb land;
};
const std::array<Place, 9> kPlaces = {{
    {108, 548, hex(0x7fb24a)},   // Eden City
    {284, 456, hex(0xe3c785)},   // Infected Beach
    {304, 268, hex(0x9a7a5a)},   // Ancient Dungeon
    {480, 176, hex(0xdceaf4)},   // Frost Land
    {604, 332, hex(0x66843a)},   // Zombie Hive
    {832, 188, hex(0x8d9ba6)},   // Laboratory
    {828, 428, hex(0x8a3422)},   // Inferno
    {980, 584, hex(0x7a56a0)},   // Alien District
    {1064, 372, hex(0x6a2a5e)},  // Chaos Area
}};

double px(const Place& p) { return p.x / 2; }
double py(const Place& p) { return 384 - p.y / 2; }

// Land by nearest world (noisy Voronoi), sea around it, light coast and darker borders between regions.
void paintTerrain(cairo_t* cr, cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const Rgb sea = hex(0x2a6a9a);
    const Rgb deep = hex(0x1a4a74);
    const Rgb coast = hex(0xf0e0a8);
    for (int y = 0; y < 384; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < 640; ++x) {
            const double wx = x + 24 * (fbm(x / 60.0, y / 60.0, 901, 3) - 0.5);
            const double wy = y + 24 * (fbm(x / 60.0, y / 60.0, 902, 3) - 0.5);
            double best = 1e9;
            double second = 1e9;
            int region = 0;
            for (int i = 0; i < 9; ++i) {
                const double dx = wx - px(kPlaces[static_cast<std::size_t>(i)]);
                const double dy = (wy - py(kPlaces[static_cast<std::size_t>(i)])) * 1.15;
                const double d = std::sqrt(dx * dx + dy * dy);
                if (d < best) {
                    second = best;
                    best = d;
                    region = i;
                } else if (d < second) {
                    second = d;
                }
            }
            const double coastDist = best + 40 * (fbm(x / 40.0, y / 40.0, 903, 4) - 0.5);
            Rgb c;
            if (coastDist > 118) {
                c = mix(sea, deep, std::fmin(1.0, (coastDist - 118) / 80));
                if (std::fmod(coastDist, 14.0) < 1.2 && coastDist < 170) c = lighten(c, 0.15);
            } else if (coastDist > 110) {
                c = coast;
            } else {
                c = kPlaces[static_cast<std::size_t>(region)].land;
                const double shade = fbm(x / 30.0, y / 30.0, 904, 3);
                c = shade > 0.5 ? lighten(c, (shade - 0.5) * 0.25) : darken(c, (0.5 - shade) * 0.3);
                if (second - best < 2.2) c = darken(c, 0.35);
            }
            const auto r = static_cast<std::uint32_t>(std::lround(c.r * 255));
            const auto g = static_cast<std::uint32_t>(std::lround(c.g * 255));
            const auto b = static_cast<std::uint32_t>(std::lround(c.b * 255));
            row[x] = 0xFF000000u | (r << 16) | (g << 8) | b;
        }
    }
    cairo_surface_mark_dirty(surface);
    (void)cr;
}

// Small landmarks around each world so its theme reads on the map.
void landmarks(cairo_t* cr) {
    // Eden City: houses.
    for (double dx : {-36.0, 30.0}) {
        const double x = px(kPlaces[0]) + dx;
        const double y = py(kPlaces[0]) - 22;
        polyPath(cr, {{x - 9, y}, {x, y - 8}, {x + 9, y}});
        cairo_rectangle(cr, x - 7, y, 14, 9);
        setColor(cr, hex(0xf4efe0));
        cairo_fill(cr);
    }
    scenery::palm(cr, px(kPlaces[1]) + 34, py(kPlaces[1]) - 4, 30, hex(0x3a5a2a));
    scenery::palm(cr, px(kPlaces[1]) - 38, py(kPlaces[1]) + 2, 24, hex(0x3a5a2a));
    for (double dx : {-34.0, 32.0}) {
        const double x = px(kPlaces[2]) + dx;
        const double y = py(kPlaces[2]) - 8;
        cairo_rectangle(cr, x - 4, y - 20, 8, 20);
        setColor(cr, hex(0x5a4636));
        cairo_fill(cr);
    }
    for (double dx : {-36.0, -24.0, 30.0}) {
        scenery::pine(cr, px(kPlaces[3]) + dx, py(kPlaces[3]) + 2, 26, hex(0x2a4a5a), hex(0xffffff));
    }
    scenery::deadTree(cr, px(kPlaces[4]) + 36, py(kPlaces[4]) + 4, 34, hex(0x22301a), 44);
    scenery::deadTree(cr, px(kPlaces[4]) - 38, py(kPlaces[4]) + 2, 28, hex(0x22301a), 45);
    for (double dx : {-36.0, 34.0}) {
        const double x = px(kPlaces[5]) + dx;
        const double y = py(kPlaces[5]) + 2;
        roundRectPath(cr, Rect{x - 7, y - 24, 14, 24}, 3);
        setColor(cr, hex(0x9cff6a, 0.8));
        cairo_fill_preserve(cr);
        setColor(cr, hex(0x2a3a44));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    {
        const double x = px(kPlaces[6]) + 40;
        const double y = py(kPlaces[6]) + 4;
        polyPath(cr, {{x - 18, y}, {x - 5, y - 24}, {x + 5, y - 24}, {x + 18, y}});
        setColor(cr, hex(0x3a1410));
        cairo_fill(cr);
        circlePath(cr, x, y - 26, 5);
        setColor(cr, hex(0xffa03a));
        cairo_fill(cr);
    }
    for (int w : {7, 8}) {
        for (double dx : {-36.0, 34.0}) {
            const double x = px(kPlaces[static_cast<std::size_t>(w)]) + dx;
            const double y = py(kPlaces[static_cast<std::size_t>(w)]) + 2;
            polyPath(cr, {{x - 5, y}, {x, y - 22}, {x + 5, y}});
            setColor(cr, w == 7 ? hex(0x5ad8ff) : hex(0xff5ad8));
            cairo_fill(cr);
        }
    }
}

// The dotted road from world to world, in unlock order.
void road(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, px(kPlaces[0]), py(kPlaces[0]));
    for (std::size_t i = 1; i < kPlaces.size(); ++i) {
        const double x0 = px(kPlaces[i - 1]);
        const double y0 = py(kPlaces[i - 1]);
        const double x1 = px(kPlaces[i]);
        const double y1 = py(kPlaces[i]);
        const double mx = (x0 + x1) / 2 + (y1 - y0) * 0.25;
        const double my = (y0 + y1) / 2 - (x1 - x0) * 0.25;
        cairo_curve_to(cr, mx, my, mx, my, x1, y1);
    }
    cairo_path_t* path = cairo_copy_path(cr);
    setColor(cr, hex(0x3a2a1a, 0.55));
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    cairo_append_path(cr, path);
    const double dash[] = {6, 7};
    cairo_set_dash(cr, dash, 2, 0);
    setColor(cr, hex(0xfff4d8));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_path_destroy(path);
}

void worldMap(Canvas& cv) {
    cairo_t* cr = cv.cr();
    paintTerrain(cr, cv.surface());
    road(cr);
    landmarks(cr);
    // Compass rose in the free lower-left corner.
    const double cx = 56;
    const double cy = 330;
    circlePath(cr, cx, cy, 26);
    setColor(cr, hex(0xf4ead0, 0.85));
    cairo_fill_preserve(cr);
    setColor(cr, hex(0x3a2a1a));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    polyPath(cr, {{cx, cy - 22}, {cx + 6, cy}, {cx, cy + 22}, {cx - 6, cy}});
    setColor(cr, hex(0xc83a2a));
    cairo_fill(cr);
    scenery::vignette(cr, 640, 384, 0.45);
}

// A round stage the world's boss stands on, seen from slightly above.
void worldPad(cairo_t* cr, const Ramp& rim, int state) {
    const double cx = 70;
    const double cy = 34;
    if (state == 1) {
        setRadial(cr, cx, cy, 70, rim.light.alpha(0.6), rim.light.alpha(0));
        ellipsePath(cr, cx, cy + 4, 70, 38);
        cairo_fill(cr);
    }
    ellipsePath(cr, cx, cy + 12, 62, 24);
    cairo_rectangle(cr, cx - 62, cy, 124, 12);
    setVGradient(cr, cy, cy + 36, {rim.base, rim.dark});
    cairo_fill(cr);
    ellipsePath(cr, cx, cy + 12, 62, 24);
    setColor(cr, pal::kInk);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    ellipsePath(cr, cx, cy, 62, 24);
    setVGradient(cr, cy - 24, cy + 24, {rim.light, rim.base});
    cairo_fill_preserve(cr);
    inkStroke(cr, 2.5);
    cairo_new_path(cr);
    ellipsePath(cr, cx, cy, 48, 17);
    setVGradient(cr, cy - 17, cy + 17, {hex(0x2c4456), hex(0x4a6a80)});
    cairo_fill(cr);
    if (state == 0) {
        circlePath(cr, 118, 52, 13);
        fillRampInk(cr, pal::kGreen, 39, 65, 2);
        icon::check(cr, 118, 53, 18);
    } else if (state == 2) {
        icon::padlock(cr, 118, 50, 28);
    }
}

// A level tile: the game writes the level number in the picture's middle. Every tile is 138 tall and
// centred in its picture; a boss tile is wider and wears a horned crest above, in a taller picture.
void levelTile(cairo_t* cr, double w, double h, const Ramp& ramp, int state, bool boss) {
    const double cx = w / 2;
    const Rect tile{6, h / 2 - 69, w - 12, 138};
    if (state == 1) {
        roundRectPath(cr, tile.inset(-5), 26);
        setColor(cr, ramp.light.alpha(0.45));
        cairo_fill(cr);
    }
    const Rect face = buttonBody(cr, tile, ramp, 22);
    roundRectPath(cr, face.inset(10), 14);
    setColor(cr, Rgb{0, 0, 0, 0.22});
    cairo_fill(cr);
    if (boss) {
        // Horned crest over the top edge.
        polyPath(cr, {{cx - 34, 30}, {cx - 44, 2}, {cx - 16, 20}});
        polyPath(cr, {{cx + 34, 30}, {cx + 44, 2}, {cx + 16, 20}});
        fillRampInk(cr, Ramp{hex(0xfff4d8), hex(0xe2d2b0), hex(0x8a7a5a)}, 2, 30, 2.5);
        icon::skull(cr, cx, 24, 36);
    }
    if (state == 0) {
        circlePath(cr, face.right() - 14, face.bottom() - 14, 15);
        fillRampInk(cr, pal::kGreen, face.bottom() - 29, face.bottom() + 1, 2.5);
        icon::check(cr, face.right() - 14, face.bottom() - 13, 20);
    } else if (state == 2) {
        // In the corner, where a passed level has its tick: under the number it would cut into it.
        circlePath(cr, face.right() - 14, face.bottom() - 14, 15);
        fillRampInk(cr, pal::kSteelDeep, face.bottom() - 29, face.bottom() + 1, 2.5);
        icon::padlock(cr, face.right() - 14, face.bottom() - 15, 24);
    }
}

}  // namespace

void addWorldPictures(Catalog& c) {
    c.add("world/bgw.jpg", 640, 384, worldMap);
    c.add("world/w_ic.png", 140, 76, [](Canvas& cv) { worldPad(cv.cr(), pal::kGreen, 0); });
    c.add("world/w_ir.png", 140, 76, [](Canvas& cv) { worldPad(cv.cr(), pal::kOrange, 1); });
    c.add("world/w_il.png", 140, 76, [](Canvas& cv) { worldPad(cv.cr(), pal::kGrey, 2); });
    // Shown centred at y 740, so the top 12 px of the picture are above the screen: the banner starts below
    // them, and the dark plate for the white name the game writes sits on the picture's middle.
    c.add("world/tab_zone_name.png", 480, 80, [](Canvas& cv) {
        cairo_t* cr = cv.cr();
        ribbon(cr, Rect{2, 14, 476, 64}, pal::kOrange);
        well(cr, Rect{46, 19, 388, 42}, 12);
    });

    const Ramp kLocked{hex(0x6a7882), hex(0x434f58), hex(0x262e34)};
    c.add("world/ii00.png", 150, 150, [](Canvas& cv) { levelTile(cv.cr(), 150, 150, pal::kBlue, 0, false); });
    c.add("world/ii01.png", 150, 150, [](Canvas& cv) { levelTile(cv.cr(), 150, 150, pal::kOrange, 1, false); });
    c.add("world/ii02.png", 150, 150, [kLocked](Canvas& cv) { levelTile(cv.cr(), 150, 150, kLocked, 2, false); });
    c.add("world/ii10.png", 164, 178, [](Canvas& cv) { levelTile(cv.cr(), 164, 178, pal::kRed, 0, true); });
    c.add("world/ii11.png", 164, 178, [](Canvas& cv) { levelTile(cv.cr(), 164, 178, pal::kOrange, 1, true); });
    c.add("world/ii12.png", 164, 178, [kLocked](Canvas& cv) { levelTile(cv.cr(), 164, 178, kLocked, 2, true); });
}

}  // namespace art
