// Pictures at the content root: the invisible placeholder and the zombie blood bar.

#include "tools/art/folders/Folders.h"
#include "tools/art/lib/Catalog.h"
#include "tools/art/lib/Widgets.h"

namespace art {

void addRootPictures(Catalog& c) {
    // Invisible anchor for nodes whose visible part is a skeleton.
    c.add("i.png", 4, 4, [](Canvas&) {});

    // The zombie's blood bar fill, shown at the zombie's scale above its head; it has no frame of its own,
    // so the fill carries a dark rim to stand out against any background.
    c.add("blood.png", 84, 12, [](Canvas& cv) {
        cairo_t* cr = cv.cr();
        const Rect r{0, 0, 84, 12};
        roundRectPath(cr, r, 4);
        setColor(cr, pal::kInk);
        cairo_fill(cr);
        const Rect in = r.inset(1.5);
        roundRectPath(cr, in, 3);
        setVGradient(cr, in.y, in.bottom(), {pal::kBlood.light, pal::kBlood.base, pal::kBlood.dark});
        cairo_fill(cr);
        cairo_rectangle(cr, in.x + 2, in.y + 1, in.w - 4, 2.5);
        setColor(cr, pal::kWhite.alpha(0.45));
        cairo_fill(cr);
    });
}

}  // namespace art
