#pragma once

#include <cairo.h>

#include <string>
#include <vector>

namespace art {

/// One picture being drawn: a premultiplied ARGB cairo surface and its context, written once as PNG or JPEG.
class Canvas {
public:
    /// A transparent canvas of the given size in pixels.
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    /// The drawing context; its font and antialiasing options are fixed so output never depends on the machine.
    [[nodiscard]] cairo_t* cr() const { return cr_; }
    /// The backing surface.
    [[nodiscard]] cairo_surface_t* surface() const { return surface_; }
    /// Width in pixels.
    [[nodiscard]] int width() const { return width_; }
    /// Height in pixels.
    [[nodiscard]] int height() const { return height_; }

    /// Encodes as PNG into bytes; false on failure.
    bool encodePng(std::vector<unsigned char>& out);
    /// Encodes as baseline JPEG (opaque; alpha is flattened onto black) into bytes; false on failure.
    bool encodeJpeg(std::vector<unsigned char>& out, int quality);

private:
    int width_;
    int height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

}  // namespace art
