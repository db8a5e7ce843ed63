/*
 * Draws captions as vector outlines rather than as glyph images, so that one shape can serve for
 * shadow, outline and gradient fill. applyFont has to run on a context first, because measuring
 * and drawing set only the font size and rely on the face already chosen. drawText measures the
 * text, shrinks it if needed, places it, and then paints the copied path in layers from back to
 * front. The font face is created once and shared by the whole process.
 */
#include "tools/art/lib/Text.h"

#include <mutex>
#include <string>

#ifdef QM_ART_HAVE_FREETYPE
#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#endif

#include "tools/art/lib/Shapes.h"

namespace art {

namespace {

constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// One face for the whole process: cairo locks the FreeType face around every use, so threads may share it.
cairo_font_face_t* sharedFace() {
    static cairo_font_face_t* face = nullptr;
    static std::once_flag once;
    std::call_once(once, [] {
#ifdef QM_ART_HAVE_FREETYPE
        FT_Library lib = nullptr;
        FT_Face ft = nullptr;
        // The FreeType library and face stay open on success, because the cairo face goes on using
        // them.
        if (FT_Init_FreeType(&lib) == 0 && FT_New_Face(lib, kFontFile, 0, &ft) == 0) {
            face = cairo_ft_font_face_create_for_ft_face(ft, 0);
        }
#endif
        // Reached when FreeType support is not built in or the font file cannot be opened; cairo
        // then picks a face by family name.
        if (face == nullptr) {
            face = cairo_toy_font_face_create("DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        }
    });
    return face;
}

}  // namespace

void applyFont(cairo_t* cr) {
    cairo_set_font_face(cr, sharedFace());
    cairo_font_options_t* opt = cairo_font_options_create();
    cairo_font_options_set_antialias(opt, CAIRO_ANTIALIAS_GRAY);
    // With hinting off, advances grow in proportion to the size, which the shrink-to-fit step in
    // drawText counts on.
    cairo_font_options_set_hint_style(opt, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(opt, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, opt);
    cairo_font_options_destroy(opt);
}

double textWidth(cairo_t* cr, std::string_view text, const TextStyle& style) {
    const std::string s(text);
    cairo_set_font_size(cr, style.size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, s.c_str(), &ext);
    // Tracking goes between letters, not after the last: four letters at 2 px add 6, and an empty
    // string adds nothing. The call leaves the context's font size at style.size.
    return ext.x_advance + style.tracking * static_cast<double>(s.size() > 0 ? s.size() - 1 : 0);
}

TextStyle captionStyle(double size) {
    TextStyle st;
    st.size = size;
    return st;
}

void drawText(cairo_t* cr, std::string_view text, double x, double y, TextStyle style, Align align, double maxWidth) {
    if (text.empty()) return;
    double w = textWidth(cr, text, style);
    if (maxWidth > 0 && w > maxWidth) {
        // Size and tracking shrink by the same factor, so the result fits exactly: 200 px of text
        // in 150 px turns size 24 into 18. The automatic outline is worked out afterwards and
        // follows the smaller size, while an explicit width stays as given.
        style.size *= maxWidth / w;
        style.tracking *= maxWidth / w;
        w = maxWidth;
    }
    const double outline = style.outlineWidth < 0 ? style.size * 0.18 : style.outlineWidth;
    cairo_save(cr);
    cairo_set_font_size(cr, style.size);
    const double capHeight = style.size * 0.729;  // DejaVu Sans Bold cap height
    double left = x;
    if (align == Align::kCentre) left = x - w / 2;
    if (align == Align::kRight) left = x - w;
    // With y pointing down, the baseline lies half a cap height below the centre: about 8.7 px at
    // size 24.
    const double baseline = y + capHeight / 2;

    cairo_new_path(cr);
    if (style.tracking == 0) {
        cairo_move_to(cr, left, baseline);
        cairo_text_path(cr, std::string(text).c_str());
    } else {
        // Cairo has no letter spacing, so each letter is placed alone and the pen moves on by its
        // advance plus the tracking.
        double pen = left;
        for (char ch : text) {
            const char one[2] = {ch, 0};
            cairo_move_to(cr, pen, baseline);
            cairo_text_path(cr, one);
            cairo_text_extents_t ext;
            cairo_text_extents(cr, one, &ext);
            pen += ext.x_advance + style.tracking;
        }
    }
    // Filling and stroking consume the current path, so a copy is kept and appended again for each
    // layer.
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_new_path(cr);

    if (style.shadow > 0) {
        cairo_save(cr);
        // The copy is in user coordinates, so appending it under this shift moves the shadow down:
        // 2.88 px at size 24 with the default 0.12.
        cairo_translate(cr, 0, style.size * style.shadow);
        cairo_append_path(cr, path);
        setColor(cr, Rgb{0, 0, 0, 0.45 * style.outline.a});
        cairo_set_line_width(cr, outline);
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // The fill drawn next covers the inner half of this stroke, so only half its width shows
    // around the letters.
    if (outline > 0) {
        cairo_append_path(cr, path);
        setColor(cr, style.outline);
        cairo_set_line_width(cr, outline);
        cairo_stroke(cr);
    }
    cairo_append_path(cr, path);
    setVGradient(cr, baseline - capHeight, baseline, {style.top, style.bottom});
    cairo_fill(cr);
    cairo_path_destroy(path);
    cairo_restore(cr);
}

}  // namespace art
