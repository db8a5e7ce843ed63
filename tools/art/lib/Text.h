#pragma once

#include <cairo.h>

#include <string_view>

#include "tools/art/lib/Palette.h"

namespace art {

/// Selects the game's bold face (DejaVu Sans Bold through FreeType when available) and fixed font options.
void applyFont(cairo_t* cr);

/// How a caption is painted: filled with a vertical gradient, outlined, with a drop shadow below.
struct TextStyle {
    double size = 24;            ///< em size in pixels
    Rgb top = pal::kWhite;       ///< fill colour at the top of the letters
    Rgb bottom = hex(0xdfeaf2);  ///< fill colour at the baseline
    Rgb outline = pal::kInk;     ///< outline colour
    double outlineWidth = -1;    ///< outline width; negative means 0.18 of the size
    double shadow = 0.12;        ///< drop shadow offset as a share of the size; 0 for none
    double tracking = 0;         ///< extra space between letters in pixels
};

/// Where the x of drawText refers to.
enum class Align { kLeft, kCentre, kRight };

/// Width of the text at the style's size.
double textWidth(cairo_t* cr, std::string_view text, const TextStyle& style);

/// Draws text with its cap height centred on y. Text wider than maxWidth (when positive) is shrunk to fit.
void drawText(cairo_t* cr, std::string_view text, double x, double y, TextStyle style, Align align = Align::kCentre,
              double maxWidth = 0);

/// A white caption with a dark outline, the style of every button word.
TextStyle captionStyle(double size);

}  // namespace art
