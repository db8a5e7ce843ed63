// "load/": the loading screen, shown at scale 2 over the whole screen while the game loads and between scenes.

#include "tools/art/folders/Folders.h"
#include "tools/art/lib/Catalog.h"
#include "tools/art/lib/Icons.h"
#include "tools/art/lib/Scenery.h"
#include "tools/art/lib/Text.h"
#include "tools/art/lib/Widgets.h"

namespace art {

void addLoadPictures(Catalog& c) {
    c.add("load/bg_load.png", 640, 384, [](Canvas& cv) {
        cairo_t* cr = cv.cr();
        scenery::sky(cr, 640, 384, hex(0x141c3a), hex(0x5a2a5a), hex(0xff8a4a));
        scenery::stars(cr, Rect{0, 0, 640, 140}, 60, 501, 0.8);
        scenery::celestial(cr, 320, 262, 60, hex(0xffb84a), hex(0xff7a4a, 0.45));
        scenery::skyline(cr, 640, 290, 40, 140, 502, hex(0x2a1a3a), hex(0xffc86a, 0.8), 0.1);
        scenery::ground(cr, 640, 384, 286, hex(0x2a1e30), hex(0x0e0a14), hex(0xff9a5a));
        // Title plate with the robot and a zombie flanking it.
        icon::robotHead(cr, 150, 236, 96);
        icon::zombieHead(cr, 490, 236, 92);
        TextStyle title = captionStyle(74);
        title.top = hex(0xffe27a);
        title.bottom = hex(0xff7a1a);
        title.outlineWidth = 12;
        title.shadow = 0.1;
        drawText(cr, "QUELLMARK", 320, 118, title, Align::kCentre, 400);
        ribbon(cr, Rect{190, 160, 260, 40}, pal::kSteel);
        drawText(cr, "ROBOT DEFENCE", 320, 177, captionStyle(20));
        // Loading caption between two cogs (no bar: the screen shows no progress).
        icon::gear(cr, 236, 330, 26);
        icon::gear(cr, 404, 330, 26);
        drawText(cr, "LOADING...", 320, 330, captionStyle(22));
        scenery::vignette(cr, 640, 384, 0.5);
    });
}

}  // namespace art
