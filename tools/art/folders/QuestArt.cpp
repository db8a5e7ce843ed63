// "quest/": the daily-task rows, their status buttons and the reward icons (also used by the hub's reward panel).

#include "tools/art/folders/Folders.h"
#include "tools/art/lib/Catalog.h"
#include "tools/art/lib/Icons.h"
#include "tools/art/lib/Items.h"
#include "tools/art/lib/Text.h"
#include "tools/art/lib/Widgets.h"

namespace art {

namespace {

constexpr int kRewardIcon = 68;

void statusButton(Catalog& c, const char* name, const Ramp& ramp, const char* word, IconFn symbol) {
    c.add(name, 160, 60, [&ramp, word, symbol](Canvas& cv) {
        wordButton(cv.cr(), Rect{0, 0, 160, 60}, ramp, word, symbol, 16);
    });
}

}  // namespace

void addQuestPictures(Catalog& c) {
    // One task row, 1088 x 128: a dark badge on the left for the reward icon (x 72) and its white amount below it,
    // a light card for the dark title, description and progress, and room for the status button at x 940.
    c.add("quest/tab_quest.png", 1088, 128, [](Canvas& cv) {
        cairo_t* cr = cv.cr();
        card(cr, Rect{0, 0, 1088, 128}, 20);
        roundRectPath(cr, Rect{8, 6, 128, 118}, 16);
        setVGradient(cr, 6, 124, {pal::kSteel.light, pal::kSteel.base, pal::kSteel.dark});
        cairo_fill_preserve(cr);
        inkStroke(cr, 2.5);
        cairo_new_path(cr);
        setRadial(cr, 72, 60, 46, pal::kWhite.alpha(0.25), pal::kWhite.alpha(0));
        circlePath(cr, 72, 60, 46);
        cairo_fill(cr);
        cairo_move_to(cr, 140, 64);
        cairo_line_to(cr, 840, 64);
        setColor(cr, pal::kCard.dark.alpha(0.6));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        // Progress label backing above the status button, centred on the digits of the label the game anchors
        // at (900, 92) from the row's lower left.
        roundRectPath(cr, Rect{884, 5, 156, 30}, 12);
        setColor(cr, darken(pal::kCard.base, 0.08));
        cairo_fill(cr);
    });
    statusButton(c, "quest/btn_go.png", pal::kOrange, "GO", icon::swords);
    statusButton(c, "quest/btn_collect.png", pal::kGreen, "COLLECT", nullptr);
    statusButton(c, "quest/button_done.png", pal::kGrey, "DONE", icon::check);

    c.add("quest/ic00.png", kRewardIcon, kRewardIcon, [](Canvas& cv) { icon::gold(cv.cr(), 34, 34, 64); });
    c.add("quest/ic01.png", kRewardIcon, kRewardIcon, [](Canvas& cv) { icon::silver(cv.cr(), 34, 34, 60); });
    c.add("quest/ic02.png", kRewardIcon, kRewardIcon, [](Canvas& cv) { icon::crate(cv.cr(), 34, 34, 64); });
    c.add("quest/ic03.png", kRewardIcon, kRewardIcon, [](Canvas& cv) {
        item::coins(cv.cr(), Rect{0, 0, kRewardIcon, kRewardIcon});
    });
}

}  // namespace art
