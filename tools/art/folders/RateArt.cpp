// "rate/": the one-off prompt asking the player to rate the game.

#include "tools/art/folders/Folders.h"
#include "tools/art/lib/Catalog.h"
#include "tools/art/lib/Icons.h"
#include "tools/art/lib/Text.h"
#include "tools/art/lib/Widgets.h"

namespace art {

void addRatePictures(Catalog& c) {
    // Popup 660 x 520 at (640, 384); its two buttons stand on the bottom band at y 172 (pixel y 472).
    c.add("rate/popup_rate.png", 660, 520, [](Canvas& cv) {
        cairo_t* cr = cv.cr();
        panel(cr, Rect{0, 0, 660, 520}, 26);
        ribbon(cr, Rect{150, 8, 360, 56}, pal::kOrange);
        drawText(cr, "RATE US", 330, 32, captionStyle(30));
        card(cr, Rect{28, 78, 604, 330}, 20);
        icon::robotHead(cr, 330, 160, 110);
        for (int i = 0; i < 5; ++i) icon::star(cr, 170 + i * 80.0, 270, 70);
        TextStyle line = captionStyle(26);
        line.top = pal::kTextTeal;
        line.bottom = pal::kTextTeal;
        line.outlineWidth = 0;
        line.shadow = 0;
        drawText(cr, "Enjoying Quellmark?", 330, 336, line);
        line.size = 20;
        drawText(cr, "Give the robots five stars!", 330, 374, line);
        cornerBolts(cr, Rect{0, 0, 660, 517}, 15, 4.5);
    });
    c.add("rate/rate_ok.png", 210, 76, [](Canvas& cv) {
        wordButton(cv.cr(), Rect{0, 0, 210, 76}, pal::kGreen, "RATE", icon::star);
    });
    c.add("rate/rate_no.png", 210, 76, [](Canvas& cv) {
        wordButton(cv.cr(), Rect{0, 0, 210, 76}, pal::kGrey, "LATER", nullptr);
    });
}

}  // namespace art
