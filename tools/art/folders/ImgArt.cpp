// "img/": the battle's on-screen display (health, wave progress, money, skills, pause) and the pause panel.

#include <cmath>

#include "tools/art/folders/Folders.h"
#include "tools/art/lib/Catalog.h"
#include "tools/art/lib/Icons.h"
#include "tools/art/lib/Items.h"
#include "tools/art/lib/Text.h"
#include "tools/art/lib/Widgets.h"

namespace art {

namespace {

// A round skill button: coloured ring, dark face, the skill's symbol.
void skillButton(cairo_t* cr, const Ramp& ring, IconFn symbol) {
    const double c = 60;
    circlePath(cr, c, c + 3, 56);
    setColor(cr, Rgb{0, 0, 0, 0.35});
    cairo_fill(cr);
    circlePath(cr, c, c, 56);
    fillRampInk(cr, ring, 4, 116, 3);
    circlePath(cr, c, c, 44);
    setRadial(cr, c, c - 10, 50, lighten(pal::kSteel.base, 0.1), pal::kSteelDeep.dark);
    cairo_fill_preserve(cr);
    inkStroke(cr, 2.5);
    cairo_new_path(cr);
    symbol(cr, c, c, 62);
    glossCircle(cr, c, c, 54, 0.22);
}

void menuButton(Catalog& c, const char* name, const Ramp& ramp, const char* word, IconFn icon) {
    c.add(name, 300, 78, [&ramp, word, icon](Canvas& cv) {
        wordButton(cv.cr(), Rect{0, 0, 300, 78}, ramp, word, icon);
    });
}

}  // namespace

void addImgPictures(Catalog& c) {
    // Wave progress, top right: the marker walks from the right end (x 1180) to the left end (x 780).
    c.add("img/bep__00.png", 428, 40, [](Canvas& cv) {
        cairo_t* cr = cv.cr();
        panel(cr, Rect{0, 0, 428, 40}, 19);
        groove(cr, centred(214, 19, 408, 26));
    });
    c.add("img/bep__01.png", 400, 20, [](Canvas& cv) { barFill(cv.cr(), Rect{0, 0, 400, 20}, pal::kToxic); });
    c.add("img/ihz.png", 44, 44, [](Canvas& cv) { icon::zombieHead(cv.cr(), 22, 22, 42); });

    // Robot health, top left: a heart badge on the left end, the fill centred 24 points right of the frame.
    c.add("img/robot_heath0.png", 288, 44, [](Canvas& cv) {
        cairo_t* cr = cv.cr();
        panel(cr, Rect{18, 4, 270, 38}, 18);
        groove(cr, centred(168, 22, 228, 26));
        circlePath(cr, 23, 22, 21);
        fillRampInk(cr, pal::kSteel, 1, 43, 3);
        icon::heart(cr, 23, 23, 30);
    });
    c.add("img/robot_heath1.png", 220, 22, [](Canvas& cv) { barFill(cv.cr(), Rect{0, 0, 220, 22}, pal::kHealth); });

    c.add("img/icm.png", 44, 44, [](Canvas& cv) { icon::money(cv.cr(), 22, 22, 42); });

    // Skill buttons in the lower corners, and the cooldown cover laid over them.
    c.add("img/iss.png", 120, 120, [](Canvas& cv) { skillButton(cv.cr(), pal::kBlue, icon::shield); });
    c.add("img/ism.png", 120, 120, [](Canvas& cv) { skillButton(cv.cr(), pal::kOrange, icon::bombRain); });
    c.add("img/isb.png", 120, 120, [](Canvas& cv) {
        cairo_t* cr = cv.cr();
        circlePath(cr, 60, 60, 57);
        setColor(cr, Rgb{0.03, 0.05, 0.08, 0.68});
        cairo_fill(cr);
    });

    // One twelfth of the ring around an active skill button, at twelve o'clock; the battle turns
    // twelve of them about the button's centre and hides them one by one as the skill runs out.
    c.add("img/skill_ring.png", 136, 136, [](Canvas& cv) {
        cairo_t* cr = cv.cr();
        const double mid = 68;
        const double from = -M_PI / 2 - M_PI / 6 / 2 + 0.06;
        const double to = -M_PI / 2 + M_PI / 6 / 2 - 0.06;
        cairo_new_path(cr);
        cairo_arc(cr, mid, mid, 65, from, to);
        cairo_arc_negative(cr, mid, mid, 57, to, from);
        cairo_close_path(cr);
        setColor(cr, pal::kWhite);
        cairo_fill_preserve(cr);
        setColor(cr, pal::kInk.alpha(0.6));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    });
    // The low-health warning along one edge of the screen: red at the edge (left), clear inwards.
    c.add("img/low_health_edge.png", 64, 16, [](Canvas& cv) {
        cairo_t* cr = cv.cr();
        cairo_rectangle(cr, 0, 0, 64, 16);
        setLinear(cr, 0, 0, 64, 0, {Rgb{0.85, 0.05, 0.05, 0.85}, Rgb{0.85, 0.05, 0.05, 0.35}, Rgb{0.85, 0.05, 0.05, 0}});
        cairo_fill(cr);
    });

    c.add("img/button_setting.png", 76, 76, [](Canvas& cv) {
        cairo_t* cr = cv.cr();
        const double fy = roundButton(cr, 38, 38, 36, pal::kSteel);
        icon::gear(cr, 38, fy, 44);
    });
    c.add("img/button_cancel.png", 76, 76, [](Canvas& cv) { closeButton(cv.cr(), 76); });
    // Battle speed, under the pause button: steel at normal speed, orange while doubled.
    for (int speed : {1, 2}) {
        c.add(speed == 1 ? "img/button_speed_1.png" : "img/button_speed_2.png", 76, 76, [speed](Canvas& cv) {
            cairo_t* cr = cv.cr();
            const double fy = roundButton(cr, 38, 38, 36, speed == 1 ? pal::kSteel : pal::kOrange);
            drawText(cr, speed == 1 ? "1x" : "2x", 38, fy, captionStyle(30));
        });
    }

    // Pause panel, centred on the screen; buttons sit on it at y 464, 374, 284, 194 and the switch at y 548.
    c.add("img/tab_setting.png", 480, 560, [](Canvas& cv) {
        cairo_t* cr = cv.cr();
        panel(cr, Rect{0, 8, 480, 552}, 26);
        ribbon(cr, Rect{70, 0, 340, 66}, pal::kOrange);
        drawText(cr, "PAUSED", 240, 26, captionStyle(32));
        // Music row: note, word, and the switch track the knob slides on (x 700 off, 760 on).
        card(cr, Rect{40, 86, 400, 62}, 14);
        icon::music(cr, 80, 117, 36);
        TextStyle label = captionStyle(26);
        label.top = pal::kTextTeal;
        label.bottom = pal::kTextTeal;
        label.outlineWidth = 0;
        label.shadow = 0;
        drawText(cr, "MUSIC", 108, 117, label, Align::kLeft);
        switchTrack(cr, 330, 117);
        cornerBolts(cr, Rect{0, 8, 480, 549}, 16, 5);
    });
    c.add("img/btnShow.png", 56, 56, [](Canvas& cv) {
        cairo_t* cr = cv.cr();
        circlePath(cr, 28, 30, 24);
        setColor(cr, Rgb{0, 0, 0, 0.35});
        cairo_fill(cr);
        circlePath(cr, 28, 28, 24);
        fillRampInk(cr, pal::kOrange, 4, 52, 3);
        circlePath(cr, 28, 28, 11);
        setColor(cr, darken(pal::kOrange.dark, 0.1).alpha(0.6));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        glossCircle(cr, 28, 28, 22, 0.4);
    });
    menuButton(c, "img/button_replay.png", pal::kOrange, "REPLAY", icon::replay);
    menuButton(c, "img/button_rate.png", pal::kBlue, "RATE", icon::star);
    menuButton(c, "img/button_more_game.png", pal::kPurple, "MORE GAMES", icon::gamepad);
    menuButton(c, "img/button_quit.png", pal::kRed, "QUIT", icon::power);

    // Zombie projectiles: a toxic glob (type 5) and a burning boulder (types 12 and 13).
    c.add("img/z6.png", 40, 40, [](Canvas& cv) { item::toxicGlob(cv.cr(), 20, 20, 38); });
    c.add("img/z13.png", 60, 60, [](Canvas& cv) { item::fireBoulder(cv.cr(), 30, 30, 58); });
}

}  // namespace art
