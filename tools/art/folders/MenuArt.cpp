// "menu/": the hub. Its backdrop "menu/aa.jpg" also sits behind the equipment, daily-task and shop screens.

#include <string>

#include "tools/art/folders/Folders.h"
#include "tools/art/lib/Catalog.h"
#include "tools/art/lib/Icons.h"
#include "tools/art/lib/Scenery.h"
#include "tools/art/lib/Text.h"
#include "tools/art/lib/Widgets.h"

namespace art {

namespace {

// The robot hangar: a big window on a dusk city, wall panels, and the pedestal the robot stands on at
// design (632, 284), which is pixel (316, 242) in this half-size picture.
void hangar(cairo_t* cr) {
    scenery::sky(cr, 640, 384, hex(0x1b2a3a), hex(0x22364a), hex(0x152230));
    // Window with the city outside.
    const Rect win{150, 34, 340, 160};
    cairo_save(cr);
    cairo_rectangle(cr, win.x, win.y, win.w, win.h);
    cairo_clip(cr);
    scenery::sky(cr, 640, win.bottom(), hex(0x3a2a6a), hex(0xb0507a), hex(0xffa05a));
    scenery::celestial(cr, 420, 150, 22, hex(0xffd27a), hex(0xff9a5a, 0.5));
    scenery::skyline(cr, 640, win.bottom(), 30, 90, 11, hex(0x3a2f5a), hex(0xffd27a, 0.8), 0.18);
    scenery::skyline(cr, 640, win.bottom(), 15, 50, 12, hex(0x231c3a), hex(0xffb85a, 0.9), 0.12);
    cairo_restore(cr);
    // Window frame and mullions.
    for (double x = win.x; x <= win.right() + 1; x += win.w / 4) {
        cairo_rectangle(cr, x - 4, win.y, 8, win.h);
    }
    cairo_rectangle(cr, win.x, win.y + win.h / 2 - 3, win.w, 6);
    setColor(cr, hex(0x2a3f52));
    cairo_fill(cr);
    roundRectPath(cr, win.inset(-6), 6);
    setColor(cr, hex(0x33506a));
    cairo_set_line_width(cr, 12);
    cairo_stroke(cr);
    roundRectPath(cr, win.inset(-12), 8);
    setColor(cr, pal::kInk);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Side wall panels with light strips.
    for (int side = 0; side < 2; ++side) {
        const double x0 = side == 0 ? 0 : 510;
        for (int i = 0; i < 2; ++i) {
            const Rect r{x0 + 8 + i * 62, 30, 54, 220};
            roundRectPath(cr, r, 6);
            setVGradient(cr, r.y, r.bottom(), {hex(0x34506a), hex(0x22374a)});
            cairo_fill_preserve(cr);
            setColor(cr, pal::kInk.alpha(0.8));
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            roundRectPath(cr, Rect{r.x + 22, r.y + 12, 10, r.h - 24}, 5);
            setColor(cr, hex(0x7fe0ff, 0.55));
            cairo_fill(cr);
        }
    }
    // Ceiling truss.
    cairo_rectangle(cr, 0, 0, 640, 24);
    setVGradient(cr, 0, 24, {hex(0x3b5166), hex(0x1b2734)});
    cairo_fill(cr);
    setColor(cr, hex(0x101a24, 0.7));
    cairo_set_line_width(cr, 2);
    for (double x = 0; x < 640; x += 32) {
        cairo_move_to(cr, x, 2);
        cairo_line_to(cr, x + 16, 22);
        cairo_line_to(cr, x + 32, 2);
    }
    cairo_stroke(cr);
    // Floor.
    cairo_rectangle(cr, 0, 250, 640, 134);
    setVGradient(cr, 250, 384, {hex(0x3d4f5e), hex(0x1a242d)});
    cairo_fill(cr);
    hazardStripes(cr, Rect{0, 246, 640, 8}, 10);
    setColor(cr, hex(0x000000, 0.2));
    cairo_set_line_width(cr, 1.5);
    for (double x = -300; x < 940; x += 56) {
        cairo_move_to(cr, 320 + (x - 320) * 0.4, 254);
        cairo_line_to(cr, x, 384);
    }
    cairo_stroke(cr);
    // Cargo containers at the sides of the floor (plain, so they never look like the touchable reward crate).
    struct Box {
        double x, y, w, h;
    };
    for (const Box& b : {Box{30, 262, 84, 60}, Box{100, 296, 60, 40}, Box{540, 266, 80, 62}}) {
        roundRectPath(cr, Rect{b.x, b.y, b.w, b.h}, 4);
        fillRampInk(cr, Ramp{hex(0x5f7f96), hex(0x3c566b), hex(0x22323f)}, b.y, b.y + b.h, 2);
        setColor(cr, hex(0x16222c, 0.6));
        cairo_set_line_width(cr, 2);
        for (double x = b.x + 8; x < b.x + b.w - 4; x += 8) {
            cairo_move_to(cr, x, b.y + 5);
            cairo_line_to(cr, x, b.y + b.h - 5);
        }
        cairo_stroke(cr);
        hazardStripes(cr, Rect{b.x + 3, b.y + 3, b.w - 6, 6}, 6);
    }
    // Spotlight and pedestal for the robot. The hub shows the robot at twice its battle size with
    // its feet at the bottom edge, so the pedestal stands there too.
    polyPath(cr, {{280, 0}, {352, 0}, {450, 372}, {182, 372}});
    setVGradient(cr, 0, 372, {hex(0xcdeeff, 0.0), hex(0xcdeeff, 0.16)});
    cairo_fill(cr);
    const double px = 316;
    const double py = 378;
    ellipsePath(cr, px, py + 10, 120, 30);
    setColor(cr, Rgb{0, 0, 0, 0.35});
    cairo_fill(cr);
    ellipsePath(cr, px, py + 6, 110, 24);
    cairo_rectangle(cr, px - 110, py - 6, 220, 12);
    setVGradient(cr, py - 6, py + 30, {hex(0x4a6378), hex(0x1f2c38)});
    cairo_fill(cr);
    ellipsePath(cr, px, py - 6, 110, 24);
    setVGradient(cr, py - 30, py + 18, {hex(0x6d8aa2), hex(0x3a5063)});
    cairo_fill_preserve(cr);
    setColor(cr, pal::kInk);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    ellipsePath(cr, px, py - 6, 86, 17);
    setColor(cr, hex(0x7fe0ff, 0.8));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    scenery::vignette(cr, 640, 384, 0.5);
}

// A square hub button at a screen edge: icon above, word below.
void tileButton(cairo_t* cr, const Ramp& ramp, const char* word, IconFn symbol) {
    const Rect face = buttonBody(cr, Rect{0, 0, 112, 124}, ramp, 18);
    symbol(cr, face.cx(), face.y + 40, 54);
    TextStyle st = captionStyle(20);
    st.outline = darken(ramp.dark, 0.45);
    drawText(cr, word, face.cx(), face.bottom() - 17, st, Align::kCentre, face.w - 10);
}

}  // namespace

void addMenuPictures(Catalog& c) {
    c.add("menu/aa.jpg", 640, 384, [](Canvas& cv) { hangar(cv.cr()); });

    c.add("menu/battle.png", 232, 86, [](Canvas& cv) {
        wordButton(cv.cr(), Rect{0, 0, 232, 86}, pal::kOrange, "BATTLE", icon::swords, 22);
    });
    c.add("menu/button_craft.png", 112, 124,
          [](Canvas& cv) { tileButton(cv.cr(), pal::kOrange, "CRAFT", icon::tools); });
    c.add("menu/button_equip.png", 112, 124,
          [](Canvas& cv) { tileButton(cv.cr(), pal::kBlue, "EQUIP", icon::robotHead); });
    c.add("menu/button_quest.png", 112, 124,
          [](Canvas& cv) { tileButton(cv.cr(), pal::kGreen, "QUEST", icon::clipboard); });
    c.add("menu/button_shop.png", 112, 124, [](Canvas& cv) { tileButton(cv.cr(), pal::kPurple, "SHOP", icon::cart); });
    c.add("menu/button_quit.png", 170, 70, [](Canvas& cv) {
        wordButton(cv.cr(), Rect{0, 0, 170, 70}, pal::kRed, "QUIT", icon::power);
    });
    c.add("menu/btn_ok.png", 180, 70, [](Canvas& cv) {
        wordButton(cv.cr(), Rect{0, 0, 180, 70}, pal::kGreen, "OK", icon::check);
    });

    // Stored-box crate; the count badge sits at (90, 20) on it and the advertisement badge at (70, 20), scale 0.4.
    c.add("menu/icon_crate.png", 116, 100, [](Canvas& cv) {
        cairo_t* cr = cv.cr();
        setRadial(cr, 58, 52, 56, hex(0xffe27a, 0.55), hex(0xffe27a, 0.0));
        circlePath(cr, 58, 52, 56);
        cairo_fill(cr);
        icon::crate(cr, 58, 52, 92);
    });
    c.add("menu/tab_amount.png", 50, 34, [](Canvas& cv) {
        cairo_t* cr = cv.cr();
        roundRectPath(cr, Rect{2, 2, 46, 30}, 15);
        fillRampInk(cr, pal::kRed, 2, 32, 2.5);
        glossRect(cr, Rect{4, 4, 42, 26}, 13, 0.3);
    });
    // The hint under (and, turned over, above) a list that scrolls: a down chevron on a dark pill.
    c.add("menu/scroll_more.png", 72, 40, [](Canvas& cv) {
        cairo_t* cr = cv.cr();
        roundRectPath(cr, Rect{2, 2, 68, 36}, 18);
        setColor(cr, pal::kSteelDeep.dark.alpha(0.85));
        cairo_fill_preserve(cr);
        inkStroke(cr, 2);
        cairo_new_path(cr);
        cairo_move_to(cr, 22, 13);
        cairo_line_to(cr, 36, 27);
        cairo_line_to(cr, 50, 13);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, 6);
        setColor(cr, pal::kWhite);
        cairo_stroke(cr);
    });
    c.add("menu/bw_v.png", 120, 84, [](Canvas& cv) { icon::video(cv.cr(), 60, 42, 112); });

    // Level and experience bar at the top centre: level label at x 428, bar and its text centred at x 686.
    c.add("menu/lv01.png", 540, 52, [](Canvas& cv) {
        cairo_t* cr = cv.cr();
        panel(cr, Rect{0, 0, 540, 52}, 24);
        roundRectPath(cr, Rect{8, 8, 104, 34}, 16);
        fillRampInk(cr, pal::kPurple, 8, 42, 2.5);
        well(cr, centred(316, 25, 410, 34), 17, hex(0xb3c6d3));
    });
    c.add("menu/lv02.png", 396, 30, [](Canvas& cv) { barFill(cv.cr(), Rect{0, 0, 396, 30}, pal::kGold); });

    // Currency rows at the top left: backing capsule, icon at its left end, shop shortcut at its right end.
    c.add("menu/bar_credit.png", 196, 40, [](Canvas& cv) {
        cairo_t* cr = cv.cr();
        roundRectPath(cr, Rect{1.5, 1.5, 193, 37}, 18.5);
        setVGradient(cr, 0, 40, {hex(0x0b141c, 0.85), hex(0x1c2c3a, 0.85)});
        cairo_fill_preserve(cr);
        setColor(cr, hex(0x5f87a3, 0.9));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    });
    const IconFn currency[3] = {icon::money, icon::gold, icon::silver};
    for (int i = 0; i < 3; ++i) {
        const IconFn fn = currency[i];
        c.add("menu/ic" + std::to_string(i) + ".png", 48, 48, [fn](Canvas& cv) { fn(cv.cr(), 24, 24, 46); });
    }
    // The rows are 48 apart, so the shortcut cannot grow taller; clear margins widen its touch area instead.
    c.add("menu/bac.png", 60, 46, [](Canvas& cv) {
        cairo_t* cr = cv.cr();
        const double fy = roundButton(cr, 30, 23, 20, pal::kGreen);
        icon::plus(cr, 30, fy, 25);
    });

    // The settings panel over the hub, and its controls page: the same frame, their own titles.
    for (const char* page : {"SETTINGS", "CONTROLS"}) {
        const std::string file = page[0] == 'S' ? "menu/tab_settings.png" : "menu/tab_controls.png";
        c.add(file, 760, 620, [page](Canvas& cv) {
            cairo_t* cr = cv.cr();
            panel(cr, Rect{0, 10, 760, 610}, 26);
            ribbon(cr, Rect{200, 0, 360, 68}, pal::kOrange);
            drawText(cr, page, 380, 27, captionStyle(32));
            cornerBolts(cr, Rect{0, 10, 760, 609}, 16, 5);
        });
    }
    // One row of the panel: a light card the row's word and control sit on.
    c.add("menu/settings_row.png", 660, 64, [](Canvas& cv) { card(cv.cr(), Rect{2, 2, 656, 60}, 14); });
    // Volume slider: the trough, the fill that grows from its left end, and the knob ("img/btnShow.png").
    c.add("menu/slider_track.png", 300, 26, [](Canvas& cv) { groove(cv.cr(), Rect{0, 0, 300, 26}); });
    c.add("menu/slider_fill.png", 300, 26, [](Canvas& cv) { barFill(cv.cr(), Rect{0, 0, 300, 26}, pal::kOrange); });
    // On/off switch, as on the pause panel: the knob covers OFF while on and ON while off.
    c.add("menu/switch_track.png", 124, 46, [](Canvas& cv) { switchTrack(cv.cr(), 62, 23); });
    c.add("menu/button_controls.png", 300, 78, [](Canvas& cv) {
        wordButton(cv.cr(), Rect{0, 0, 300, 78}, pal::kBlue, "CONTROLS", icon::gamepad);
    });
}

}  // namespace art
