// "craft/": the craft and upgrade screen, and the gun and body icons that the battle and equipment screens share.

#include <string>

#include "tools/art/folders/Folders.h"
#include "tools/art/lib/Catalog.h"
#include "tools/art/lib/Icons.h"
#include "tools/art/lib/Items.h"
#include "tools/art/lib/Scenery.h"
#include "tools/art/lib/Text.h"
#include "tools/art/lib/Widgets.h"

namespace art {

namespace {

// Item icons share one size: 112 x 76 reads at 0.8 on the battle's gun switch and at 1.4 on reward panels.
constexpr int kIconW = 112;
constexpr int kIconH = 76;

std::string twoDigits(int i) { return (i < 10 ? "0" : "") + std::to_string(i); }

// A folder tab sitting on top of the price panel.
void tab(cairo_t* cr, bool on, const char* word, IconFn symbol) {
    const Ramp& ramp = on ? pal::kOrange : pal::kSteel;
    const Rect face{3, 3, 194, 66};
    cairo_new_path(cr);
    const double r = 16;
    cairo_move_to(cr, face.x, face.bottom());
    cairo_line_to(cr, face.x, face.y + r);
    cairo_arc(cr, face.x + r, face.y + r, r, 3.14159265358979, 4.71238898038469);
    cairo_line_to(cr, face.right() - r, face.y);
    cairo_arc(cr, face.right() - r, face.y + r, r, -1.5707963267949, 0);
    cairo_line_to(cr, face.right(), face.bottom());
    cairo_close_path(cr);
    setVGradient(cr, face.y, face.bottom(), {ramp.light, ramp.base, mix(ramp.base, ramp.dark, 0.5)});
    cairo_fill_preserve(cr);
    inkStroke(cr, 3);
    cairo_new_path(cr);
    glossRect(cr, face.inset(4), 12, on ? 0.3 : 0.12);
    TextStyle st = captionStyle(28);
    if (!on) {
        st.top = hex(0xb8c8d4);
        st.bottom = hex(0x8fa3b2);
    }
    symbol(cr, 52, 36, 36);
    drawText(cr, word, 122, 36, st);
}

void actionButton(Catalog& c, const char* name, const Ramp& ramp, const char* word, IconFn symbol) {
    c.add(name, 250, 84, [&ramp, word, symbol](Canvas& cv) {
        wordButton(cv.cr(), Rect{0, 0, 250, 84}, ramp, word, symbol);
    });
}

// One price cell of the price panel: the currency icon above a light plate where the price label stands.
void priceCell(cairo_t* cr, double cx, double labelY, IconFn currency) {
    well(cr, Rect{cx - 76, labelY - 100, 152, 126}, 14);
    setRadial(cr, cx, labelY - 56, 50, pal::kWhite.alpha(0.18), pal::kWhite.alpha(0));
    circlePath(cr, cx, labelY - 56, 50);
    cairo_fill(cr);
    currency(cr, cx, labelY - 56, 62);
    card(cr, centred(cx, labelY, 138, 40), 12);
}

void starRow(cairo_t* cr, int filled) {
    for (int i = 0; i < 5; ++i) {
        const double x = 11 + i * 22.0;
        starPath(cr, x, 12.5, 10.5, 4.6);
        if (i < filled) {
            fillRampInk(cr, pal::kGold, 2, 23, 1.6);
        } else {
            setColor(cr, hex(0x33465a));
            cairo_fill_preserve(cr);
            setColor(cr, pal::kInk);
            cairo_set_line_width(cr, 1.6);
            cairo_stroke(cr);
        }
    }
}

// A list row: light card, a dark well for the item icon, one stat strip under the name. Guns show two stats on
// it and bodies one, so it is a single strip rather than a pill per stat that would stand empty for bodies.
void row(cairo_t* cr, bool pressed) {
    const Ramp face = pressed ? Ramp{hex(0xd9f0ff), hex(0xb5d9f2), hex(0x5f8fb0)} : pal::kCard;
    card(cr, Rect{0, 0, 364, 124}, 16, face);
    well(cr, Rect{6, 8, 110, 108}, 12, pal::kSteel.dark);
    roundRectPath(cr, Rect{124, 80, 232, 32}, 12);
    setColor(cr, darken(face.base, 0.1));
    cairo_fill(cr);
    cairo_move_to(cr, 124, 74);
    cairo_line_to(cr, 352, 74);
    setColor(cr, face.dark.alpha(0.5));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// The workshop behind the craft screen: panelled wall, tool board, hanging lamps, workbench floor.
void workshop(cairo_t* cr) {
    scenery::sky(cr, 640, 384, hex(0x1d2f3e), hex(0x243a4c), hex(0x1a2834));
    // Wall panels with seams and rivets.
    for (int i = 0; i < 8; ++i) {
        const double x = i * 80.0;
        roundRectPath(cr, Rect{x + 3, 20, 74, 270}, 6);
        setVGradient(cr, 20, 290, {hex(0x34506a), hex(0x263c50)});
        cairo_fill_preserve(cr);
        setColor(cr, hex(0x101a24, 0.8));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        cornerBolts(cr, Rect{x + 3, 20, 74, 270}, 7, 2.2);
    }
    // Ceiling beam and lamps with light cones.
    cairo_rectangle(cr, 0, 0, 640, 22);
    setVGradient(cr, 0, 22, {hex(0x3b5166), hex(0x1b2734)});
    cairo_fill(cr);
    hazardStripes(cr, Rect{0, 18, 640, 6}, 8);
    for (double x : {110.0, 320.0, 530.0}) {
        cairo_move_to(cr, x, 22);
        cairo_line_to(cr, x, 40);
        setColor(cr, pal::kInk);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        polyPath(cr, {{x - 14, 50}, {x - 8, 40}, {x + 8, 40}, {x + 14, 50}});
        setColor(cr, hex(0x2a3b4a));
        cairo_fill(cr);
        polyPath(cr, {{x - 14, 50}, {x + 14, 50}, {x + 90, 300}, {x - 90, 300}});
        setVGradient(cr, 50, 300, {hex(0xffe7b0, 0.28), hex(0xffe7b0, 0.0)});
        cairo_fill(cr);
        ellipsePath(cr, x, 51, 13, 3);
        setColor(cr, hex(0xfff2c8));
        cairo_fill(cr);
    }
    // Tool board with hanging tools in the middle gap between the panels of the screen.
    roundRectPath(cr, Rect{384, 70, 64, 200}, 6);
    setColor(cr, hex(0x3a2c20));
    cairo_fill(cr);
    setColor(cr, hex(0x1c140e));
    for (double y = 80; y < 265; y += 12) {
        for (double x = 392; x < 444; x += 12) {
            circlePath(cr, x, y, 1.3);
        }
    }
    cairo_fill(cr);
    icon::tools(cr, 416, 110, 46);
    icon::gear(cr, 416, 170, 34);
    icon::crosshair(cr, 416, 226, 30);
    // Floor with a hazard edge and the workbench top.
    cairo_rectangle(cr, 0, 290, 640, 94);
    setVGradient(cr, 290, 384, {hex(0x3a4956), hex(0x1d262e)});
    cairo_fill(cr);
    hazardStripes(cr, Rect{0, 290, 640, 8}, 10);
    setColor(cr, hex(0x000000, 0.18));
    cairo_set_line_width(cr, 1.5);
    for (double x = -200; x < 840; x += 48) {
        cairo_move_to(cr, 320 + (x - 320) * 0.45, 298);
        cairo_line_to(cr, x, 384);
    }
    cairo_stroke(cr);
    scenery::vignette(cr, 640, 384, 0.55);
}

}  // namespace

void addCraftPictures(Catalog& c) {
    c.add("craft/bgc.jpg", 640, 384, [](Canvas& cv) { workshop(cv.cr()); });

    // Price panel on the left of the screen, centred at (400, 384); price labels sit at x 120, y 532, 324, 120.
    c.add("craft/require_material.png", 760, 600, [](Canvas& cv) {
        cairo_t* cr = cv.cr();
        panel(cr, Rect{0, 0, 760, 600}, 24);
        TextStyle head = captionStyle(20);
        drawText(cr, "COST", 100, 28, head);
        priceCell(cr, 100, 152, icon::money);
        priceCell(cr, 100, 360, icon::gold);
        priceCell(cr, 100, 564, icon::silver);
        scenery::blueprintStage(cr, Rect{196, 16, 548, 470});
        cornerBolts(cr, Rect{0, 0, 760, 597}, 14, 4.5);
    });

    c.add("craft/bg_on.png", 200, 70, [](Canvas& cv) { tab(cv.cr(), true, "GUNS", icon::crosshair); });
    c.add("craft/bg_off.png", 200, 70, [](Canvas& cv) { tab(cv.cr(), false, "GUNS", icon::crosshair); });
    c.add("craft/bb_on.png", 200, 70, [](Canvas& cv) { tab(cv.cr(), true, "BODY", icon::robotHead); });
    c.add("craft/bb_off.png", 200, 70, [](Canvas& cv) { tab(cv.cr(), false, "BODY", icon::robotHead); });

    actionButton(c, "craft/bc00.png", pal::kGreen, "CRAFT", icon::tools);
    actionButton(c, "craft/bc01.png", pal::kGrey, "CRAFT", icon::tools);
    actionButton(c, "craft/ug00.png", pal::kOrange, "UPGRADE", icon::arrowUp);
    actionButton(c, "craft/ug01.png", pal::kGrey, "UPGRADE", icon::arrowUp);
    c.add("craft/button_back.png", 180, 72, [](Canvas& cv) {
        wordButton(cv.cr(), Rect{0, 0, 180, 72}, pal::kBlue, "BACK", icon::arrowLeft);
    });

    // The item list: backing, rows (normal and pressed), the selection border and the row marks.
    c.add("craft/tab_list.png", 380, 636, [](Canvas& cv) {
        cairo_t* cr = cv.cr();
        well(cr, Rect{0, 0, 380, 636}, 18, pal::kSteelDeep.base);
    });
    c.add("craft/ti0.png", 364, 124, [](Canvas& cv) { row(cv.cr(), false); });
    c.add("craft/ti1.png", 364, 124, [](Canvas& cv) { row(cv.cr(), true); });
    c.add("craft/border.png", 384, 144, [](Canvas& cv) { glowFrame(cv.cr(), Rect{0, 0, 384, 144}, 20, pal::kOrange); });
    c.add("craft/icon_crafted.png", 40, 40, [](Canvas& cv) {
        cairo_t* cr = cv.cr();
        circlePath(cr, 20, 20, 17.5);
        fillRampInk(cr, pal::kGreen, 2, 38, 2.5);
        icon::check(cr, 20, 21, 24);
    });
    c.add("craft/icon_atk.png", 28, 28, [](Canvas& cv) { icon::crosshair(cv.cr(), 14, 14, 27); });
    c.add("craft/icon_speed.png", 28, 28, [](Canvas& cv) { icon::bolt(cv.cr(), 14, 14, 27); });
    c.add("craft/icon_heart.png", 28, 28, [](Canvas& cv) { icon::heart(cv.cr(), 14, 14, 27); });

    for (int level = 0; level <= 5; ++level) {
        c.add("craft/is" + std::to_string(level) + ".png", 110, 24, [level](Canvas& cv) { starRow(cv.cr(), level); });
    }
    for (int g = 0; g < 16; ++g) {
        c.add("craft/ig" + twoDigits(g) + ".png", kIconW, kIconH, [g](Canvas& cv) {
            // A little air at the ends, so stocks and muzzles stay inside the wells the screens frame icons with.
            item::gun(cv.cr(), Rect{5, 0, kIconW - 10, kIconH}, g);
        });
    }
    for (int b = 0; b < 5; ++b) {
        c.add("craft/ib" + twoDigits(b) + ".png", kIconW, kIconH, [b](Canvas& cv) {
            item::body(cv.cr(), Rect{0, 0, kIconW, kIconH}, b);
        });
    }
}

}  // namespace art
