// "icon/": the program's icon at the sizes desktops ask for (window, launcher, software centre).

#include <algorithm>
#include <string>

#include "tools/art/folders/Folders.h"
#include "tools/art/lib/Catalog.h"
#include "tools/art/lib/Shapes.h"

namespace art {

namespace {

const Ramp kZombieSkin{hex(0xbfe87a), hex(0x7fb83c), hex(0x3f6a18)};
const Ramp kNight{hex(0x3d5f7c), hex(0x243b50), hex(0x142433)};

// The icon is drawn on a 100-unit square; `px` is one pixel in those units. Small sizes drop the parts that
// would turn to mush (the zombie, the antenna, the gloss) so the robot's face stays readable at 16 px.
void appIcon(cairo_t* cr, int size) {
    const double k = size / 100.0;
    cairo_scale(cr, k, k);
    const double px = 1.0 / k;
    const double outline = std::max(1.0, size * 0.03) * px;
    const bool detailed = size >= 48;

    // Tile: night steel with the battle's ground line across its foot.
    const Rect tile{3, 3, 94, 94};
    roundRectPath(cr, tile, 20);
    fillRampInk(cr, kNight, tile.y, tile.bottom(), outline);
    cairo_save(cr);
    roundRectPath(cr, tile, 20);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 80, 100, 20);
    setVGradient(cr, 80, 100, {hex(0x3e5a3a), hex(0x243722)});
    cairo_fill(cr);
    cairo_restore(cr);

    if (detailed) {
        // A zombie walking in from the right behind the robot, cut off by the tile's edge.
        cairo_save(cr);
        roundRectPath(cr, tile.inset(outline / 2), 19);
        cairo_clip(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, 60, 82);
        cairo_curve_to(cr, 60, 66, 68, 58, 82, 58);
        cairo_line_to(cr, 104, 58);
        cairo_line_to(cr, 104, 82);
        cairo_close_path(cr);
        fillRampInk(cr, Ramp{hex(0x8a6aa8), hex(0x5a4a6a), hex(0x3a2c48)}, 58, 82, outline * 0.8);
        cairo_new_path(cr);
        cairo_move_to(cr, 70, 56);
        cairo_curve_to(cr, 60, 46, 62, 22, 82, 20);
        cairo_curve_to(cr, 100, 18, 104, 40, 98, 54);
        cairo_curve_to(cr, 94, 62, 78, 64, 70, 56);
        cairo_close_path(cr);
        fillRampInk(cr, kZombieSkin, 20, 62, outline * 0.8);
        circlePath(cr, 76, 36, 6);
        fillInk(cr, hex(0xfff6c8), outline * 0.6);
        circlePath(cr, 75, 36.5, 2.6);
        setColor(cr, hex(0xd42020));
        cairo_fill(cr);
        roundRectPath(cr, Rect{72, 47, 18, 7}, 2.5);
        fillInk(cr, hex(0x3a0d10), outline * 0.5);
        setColor(cr, hex(0xf6f0d8));
        for (double x : {74.5, 80.0, 85.5}) cairo_rectangle(cr, x, 47.5, 3, 3);
        cairo_fill(cr);
        cairo_restore(cr);

        // Antenna with its red lamp.
        cairo_move_to(cr, 40, 30);
        cairo_line_to(cr, 40, 17);
        setColor(cr, pal::kInk);
        cairo_set_line_width(cr, 4 + outline);
        cairo_stroke(cr);
        circlePath(cr, 40, 15, 6);
        fillRampInk(cr, pal::kRed, 9, 21, outline * 0.8);
    }

    // Ears, then the orange head with its dark visor and cyan eyes looking right, at the zombie.
    roundRectPath(cr, Rect{10, 46, 10, 22}, 3);
    roundRectPath(cr, Rect{60, 46, 10, 22}, 3);
    fillRampInk(cr, pal::kSteel, 46, 68, outline);
    const Rect head{15, 28, 50, 58};
    roundRectPath(cr, head, 13);
    fillRampInk(cr, pal::kOrange, head.y, head.bottom(), outline);
    const Rect visor{21, 40, 40, 21};
    roundRectPath(cr, visor, 8);
    fillInk(cr, hex(0x14303e), outline * 0.8);
    setColor(cr, pal::kCyan.light);
    circlePath(cr, 36, 50.5, 5.5);
    circlePath(cr, 52, 50.5, 5.5);
    cairo_fill(cr);
    roundRectPath(cr, Rect{28, 70, 24, 7}, 3);
    setColor(cr, darken(pal::kOrange.dark, 0.2));
    cairo_fill(cr);
    if (detailed) glossRect(cr, head.inset(2), 11, 0.28);

    // The tile's rim once more, over whatever the figures covered of it.
    roundRectPath(cr, tile, 20);
    inkStroke(cr, outline);
}

}  // namespace

void addIconPictures(Catalog& c) {
    for (int size : kIconSizes) {
        c.add("icon/quellmark_" + std::to_string(size) + ".png", size, size,
              [size](Canvas& cv) { appIcon(cv.cr(), size); });
    }
}

}  // namespace art
