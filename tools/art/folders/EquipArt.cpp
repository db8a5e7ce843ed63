// "equip/": the equipment screen with its skill panel, and the support item icons.

#include <string>

#include "tools/art/folders/Folders.h"
#include "tools/art/lib/Catalog.h"
#include "tools/art/lib/Icons.h"
#include "tools/art/lib/Items.h"
#include "tools/art/lib/Text.h"
#include "tools/art/lib/Widgets.h"

namespace art {

namespace {

TextStyle panelCaption(double size) {
    TextStyle st = captionStyle(size);
    st.top = hex(0xcfe3f0);
    st.bottom = hex(0x9fbccf);
    return st;
}

// A slot-type tab above the grid: orange when its slot is open.
void slotTab(cairo_t* cr, bool on, const char* word) {
    wordButton(cr, Rect{0, 0, 112, 60}, on ? pal::kOrange : pal::kSteel, word, nullptr, 14);
}

}  // namespace

void addEquipPictures(Catalog& c) {
    // Right panel at (1072, 384): slot tabs at y 688, the information block at y 592-666, the grid below.
    // Pixel = (design x - 872, 734 - design y). The item name's letters reach y 660, so the card starts under
    // the slot tabs, which the screen draws over it.
    c.add("equip/tab_item.png", 400, 700, [](Canvas& cv) {
        cairo_t* cr = cv.cr();
        panel(cr, Rect{0, 0, 400, 700}, 22);
        card(cr, Rect{14, 66, 372, 90}, 14);
        well(cr, Rect{0, 160, 400, 474}, 16, pal::kSteelDeep.base);
    });

    // Left panel at (444, 408): stats line at y 676, four slots, then the two skill rows.
    // Pixel = (design x - 24, 728 - design y).
    c.add("equip/tab_equip.png", 840, 640, [](Canvas& cv) {
        cairo_t* cr = cv.cr();
        panel(cr, Rect{0, 0, 840, 640}, 24);
        card(cr, Rect{12, 12, 816, 48}, 14);
        struct Slot {
            double x, y;
            const char* caption;
            bool captionRight;
        };
        const Slot slots[4] = {{150, 152, "PRIMARY GUN", true},
                               {696, 152, "SECOND GUN", false},
                               {150, 308, "BODY", true},
                               {696, 308, "SUPPORT", false}};
        for (const Slot& s : slots) {
            well(cr, centred(s.x, s.y, 150, 112), 14, pal::kSteel.dark);
            const TextStyle st = panelCaption(22);
            if (s.captionRight) {
                drawText(cr, s.caption, s.x + 90, s.y, st, Align::kLeft);
            } else {
                drawText(cr, s.caption, s.x - 90, s.y, st, Align::kRight);
            }
        }
        // A faint robot outline between the slots ties the four together.
        cairo_save(cr);
        cairo_push_group(cr);
        icon::robotHead(cr, 423, 230, 120);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 0.18);
        cairo_restore(cr);
        drawText(cr, "SKILLS", 420, 398, captionStyle(24));
        card(cr, Rect{12, 424, 816, 100}, 16);
        card(cr, Rect{12, 530, 816, 100}, 16);
        for (double y : {468.0, 568.0}) {
            well(cr, centred(76, y, 86, 86), 43, pal::kSteel.dark);
        }
    });

    c.add("equip/aaa.png", 120, 120, [](Canvas& cv) { well(cv.cr(), Rect{2, 2, 116, 116}, 16, pal::kSteel.dark); });

    // The grid marker is placed 16 right and 14 up of its cell's centre, so its frame is drawn offset back.
    c.add("equip/esi.png", 164, 160, [](Canvas& cv) { glowFrame(cv.cr(), Rect{-2, 26, 136, 136}, 20, pal::kOrange); });
    c.add("equip/slot_effect.png", 172, 134, [](Canvas& cv) {
        glowFrame(cv.cr(), Rect{0, 0, 172, 134}, 20, pal::kOrange);
    });

    c.add("equip/btn_g00.png", 112, 60, [](Canvas& cv) { slotTab(cv.cr(), false, "GUNS"); });
    c.add("equip/btn_g01.png", 112, 60, [](Canvas& cv) { slotTab(cv.cr(), true, "GUNS"); });
    c.add("equip/btn_b00.png", 112, 60, [](Canvas& cv) { slotTab(cv.cr(), false, "BODY"); });
    c.add("equip/btn_b01.png", 112, 60, [](Canvas& cv) { slotTab(cv.cr(), true, "BODY"); });
    c.add("equip/btn_s00.png", 112, 60, [](Canvas& cv) { slotTab(cv.cr(), false, "ITEMS"); });
    c.add("equip/btn_s01.png", 112, 60, [](Canvas& cv) { slotTab(cv.cr(), true, "ITEMS"); });

    // Skill upgrade button, shown at scale 0.4 with a coin at (72, 50) and the price from (132, 50) drawn on it.
    // The body fills the lower 100 pixels around that line; the clear band above makes the touch area 60 points.
    c.add("equip/button_upgrade.png", 340, 150, [](Canvas& cv) {
        cairo_t* cr = cv.cr();
        const Rect face = buttonBody(cr, Rect{0, 50, 340, 100}, pal::kGreen, 30);
        roundRectPath(cr, Rect{118, face.y + 12, 168, face.h - 24}, 18);
        setColor(cr, hex(0x0c2a08, 0.45));
        cairo_fill(cr);
        icon::arrowUp(cr, 312, face.cy(), 44);
    });

    for (int i = 0; i < 4; ++i) {
        c.add("equip/ics0" + std::to_string(i) + ".png", 112, 76, [i](Canvas& cv) {
            item::support(cv.cr(), Rect{0, 0, 112, 76}, i);
        });
    }
}

}  // namespace art
