// "shop/": the big panel (also behind the daily tasks), the pack cards and the currency packs.

#include <string>

#include "tools/art/folders/Folders.h"
#include "tools/art/lib/Catalog.h"
#include "tools/art/lib/Items.h"
#include "tools/art/lib/Text.h"
#include "tools/art/lib/Widgets.h"

namespace art {

void addShopPictures(Catalog& c) {
    // Shown at scale 2 over the whole screen; the scrolling list covers pixels (24..568, 36..306) and the title
    // and close button sit in the header band.
    c.add("shop/tab_shop.png", 592, 320, [](Canvas& cv) {
        cairo_t* cr = cv.cr();
        panel(cr, Rect{0, 0, 592, 320}, 16);
        roundRectPath(cr, Rect{6, 4, 580, 30}, 12);
        setVGradient(cr, 4, 34, {pal::kSteel.light.alpha(0.6), pal::kSteel.base.alpha(0.0)});
        cairo_fill(cr);
        well(cr, Rect{18, 34, 556, 276}, 12, pal::kSteelDeep.base);
        cornerBolts(cr, Rect{0, 0, 592, 317}, 9, 3);
    });

    // Pack card 256 x 310: pack picture at (129, 200), amount plate at (129, 120), buy plate at (129, 40) and the
    // badge at (200, 272), all from the card's lower-left corner.
    c.add("shop/tis.png", 256, 310, [](Canvas& cv) {
        cairo_t* cr = cv.cr();
        panel(cr, Rect{0, 0, 256, 310}, 20);
        setRadial(cr, 128, 104, 110, hex(0xfff1b8, 0.45), hex(0xfff1b8, 0.0));
        circlePath(cr, 128, 104, 110);
        cairo_fill(cr);
        ellipsePath(cr, 128, 160, 86, 14);
        setColor(cr, Rgb{0, 0, 0, 0.25});
        cairo_fill(cr);
    });
    c.add("shop/tab_prize.png", 224, 48, [](Canvas& cv) {
        cairo_t* cr = cv.cr();
        roundRectPath(cr, Rect{2, 2, 220, 44}, 14);
        setVGradient(cr, 2, 46, {hex(0x0a1218), hex(0x1d2d3a)});
        cairo_fill_preserve(cr);
        setColor(cr, pal::kSteel.light);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    });
    c.add("shop/button_buy.png", 212, 62, [](Canvas& cv) {
        buttonBody(cv.cr(), Rect{0, 0, 212, 62}, pal::kGreen, 18);
    });
    c.add("shop/icon_hot.png", 92, 92, [](Canvas& cv) {
        cairo_t* cr = cv.cr();
        starPath(cr, 46, 46, 44, 34, 12);
        fillRampInk(cr, pal::kRed, 2, 90, 2.5);
        circlePath(cr, 46, 46, 29);
        setColor(cr, pal::kWhite.alpha(0.2));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        TextStyle st = captionStyle(26);
        st.bottom = hex(0xffe27a);
        drawText(cr, "HOT", 46, 46, st);
    });

    struct Family {
        const char* prefix;
        item::Currency currency;
    };
    for (const Family& f : {Family{"shop/im", item::Currency::kMoney}, Family{"shop/ig", item::Currency::kGold},
                            Family{"shop/is", item::Currency::kSilver}}) {
        for (int tier = 0; tier < 4; ++tier) {
            const item::Currency cur = f.currency;
            c.add(std::string(f.prefix) + std::to_string(tier) + ".png", 184, 130, [cur, tier](Canvas& cv) {
                item::currencyPile(cv.cr(), Rect{0, 0, 184, 130}, cur, tier);
            });
        }
    }
}

}  // namespace art
