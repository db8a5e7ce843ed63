// "end/": the victory panel that slides in after a won battle.

#include "tools/art/folders/Folders.h"
#include "tools/art/lib/Catalog.h"
#include "tools/art/lib/Icons.h"
#include "tools/art/lib/Items.h"
#include "tools/art/lib/Text.h"
#include "tools/art/lib/Widgets.h"

namespace art {

namespace {

// A dark plate under one of the panel's white "+N" labels.
void valuePlate(cairo_t* cr, double cx, double cy, double w) {
    roundRectPath(cr, centred(cx, cy, w, 34), 14);
    setVGradient(cr, cy - 17, cy + 17, {pal::kSteel.base, pal::kSteel.dark});
    cairo_fill_preserve(cr);
    inkStroke(cr, 2);
    cairo_new_path(cr);
}

void banner(cairo_t* cr, const Ramp& ramp, const char* word) {
    ribbon(cr, Rect{2, 2, 196, 42}, ramp);
    drawText(cr, word, 100, 19, captionStyle(20), Align::kCentre, 120);
}

}  // namespace

void addEndPictures(Catalog& c) {
    // Panel 600 x 520 at (640, 384); pixel = (design x - 340, 644 - design y). The experience card holds the
    // icon (100, 136), the level (180, 136), the bar (360, 172); the reward card the money and box icons at y 324.
    c.add("end/teg.png", 600, 520, [](Canvas& cv) {
        cairo_t* cr = cv.cr();
        panel(cr, Rect{0, 0, 600, 520}, 26);
        ribbon(cr, Rect{120, 6, 360, 50}, pal::kOrange);
        starPath(cr, 84, 30, 18, 8);
        fillRampInk(cr, pal::kGold, 12, 48, 2);
        starPath(cr, 516, 30, 18, 8);
        fillRampInk(cr, pal::kGold, 12, 48, 2);
        card(cr, Rect{24, 66, 552, 140}, 18);
        groove(cr, centred(360, 172, 312, 32));
        valuePlate(cr, 100, 180, 96);
        card(cr, Rect{24, 214, 552, 180}, 18);
        for (double x : {160.0, 440.0}) {
            setRadial(cr, x, 324, 48, hex(0xffe9a0, 0.7), hex(0xffe9a0, 0.0));
            circlePath(cr, x, 324, 48);
            cairo_fill(cr);
            valuePlate(cr, x, 364, 110);
        }
        cornerBolts(cr, Rect{0, 0, 600, 517}, 15, 4.5);
    });
    c.add("end/ege_l.png", 304, 26, [](Canvas& cv) { barFill(cv.cr(), Rect{0, 0, 304, 26}, pal::kPurple); });
    c.add("end/icon_exp.png", 64, 64, [](Canvas& cv) { icon::exp(cv.cr(), 32, 32, 62); });
    c.add("end/ic03.png", 72, 72, [](Canvas& cv) { item::coins(cv.cr(), Rect{0, 0, 72, 72}); });
    c.add("end/ic02.png", 72, 72, [](Canvas& cv) { icon::crate(cv.cr(), 36, 36, 66); });
    c.add("end/text_max_level.png", 200, 46, [](Canvas& cv) { banner(cv.cr(), pal::kGold, "MAX LEVEL"); });
    c.add("end/text_level_up.png", 200, 46, [](Canvas& cv) { banner(cv.cr(), pal::kGreen, "LEVEL UP!"); });

    // Buttons at x 456, 640, 824: double reward (its amount is drawn in the middle by the game), levels, hub.
    c.add("end/button_x2.png", 170, 74, [](Canvas& cv) {
        cairo_t* cr = cv.cr();
        const Rect face = buttonBody(cr, Rect{0, 0, 170, 74}, pal::kPurple, 18);
        roundRectPath(cr, Rect{46, face.y + 10, 78, face.h - 20}, 12);
        setColor(cr, hex(0x1a0a2e, 0.55));
        cairo_fill(cr);
        TextStyle st = captionStyle(22);
        st.bottom = hex(0xffe27a);
        drawText(cr, "x2", 25, face.cy(), st);
        icon::video(cr, 146, face.cy(), 34);
    });
    c.add("end/bsl.png", 170, 74, [](Canvas& cv) {
        wordButton(cv.cr(), Rect{0, 0, 170, 74}, pal::kBlue, "LEVELS", icon::levels);
    });
    c.add("end/bmm.png", 170, 74, [](Canvas& cv) {
        wordButton(cv.cr(), Rect{0, 0, 170, 74}, pal::kOrange, "MENU", icon::home);
    });
}

}  // namespace art
