/*
 * Owns the pixel surface a picture is painted on and turns the finished pixels into PNG or JPEG
 * bytes. The constructor fixes the drawing options once, painters then draw through the context,
 * and an encoder reads the surface at the end. Both encoders empty the caller's vector first and
 * flush cairo before the pixels are read.
 */
#include "tools/art/lib/Canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <mutex>

#include "tools/art/lib/Text.h"

namespace art {

// The context is created from the surface, so surface_ must stay declared before cr_ in the class:
// members are initialised in declaration order.
Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    applyFont(cr_);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

namespace {

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<unsigned char>*>(closure);
    // Cairo may deliver the PNG in several pieces, so each one is appended to the vector passed as
    // closure.
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

bool Canvas::encodePng(std::vector<unsigned char>& out) {
    out.clear();
    cairo_surface_flush(surface_);
    return cairo_surface_write_to_png_stream(surface_, appendBytes, &out) == CAIRO_STATUS_SUCCESS;
}

bool Canvas::encodeJpeg(std::vector<unsigned char>& out, int quality) {
    out.clear();
    // SDL_image loads its JPEG codec lazily; do it once, before workers race for it.
    static std::once_flag jpegReady;
    std::call_once(jpegReady, [] { IMG_Init(IMG_INIT_JPG); });
    cairo_surface_flush(surface_);
    // Cairo keeps premultiplied native-endian ARGB; over black that is exactly the opaque colour SDL expects.
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 24, SDL_PIXELFORMAT_RGB24);
    if (rgb == nullptr) return false;
    const unsigned char* src = cairo_image_surface_get_data(surface_);
    const int srcStride = cairo_image_surface_get_stride(surface_);
    auto* dst = static_cast<unsigned char*>(rgb->pixels);
    for (int y = 0; y < height_; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(src + y * srcStride);
        // Rows may be padded, so each row start comes from the stride or pitch, not from the
        // width. A pixel 0xFF336699 becomes the bytes 33 66 99.
        unsigned char* d = dst + y * rgb->pitch;
        for (int x = 0; x < width_; ++x) {
            const std::uint32_t p = row[x];
            d[3 * x + 0] = static_cast<unsigned char>((p >> 16) & 0xFF);
            d[3 * x + 1] = static_cast<unsigned char>((p >> 8) & 0xFF);
            d[3 * x + 2] = static_cast<unsigned char>(p & 0xFF);
        }
    }
    // SDL2 has no growable memory stream, so encode into a buffer larger than any JPEG of this size.
    std::vector<unsigned char> buffer(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 3 + 65536);
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    bool ok = false;
    if (rw != nullptr) {
        // The 0 keeps the stream open after saving, because the position read next is the length
        // of the JPEG.
        ok = IMG_SaveJPG_RW(rgb, rw, 0, quality) == 0;
        const Sint64 size = SDL_RWtell(rw);
        SDL_RWclose(rw);
        if (ok && size > 0) out.assign(buffer.begin(), buffer.begin() + size);
        ok = ok && size > 0;
    }
    SDL_FreeSurface(rgb);
    return ok;
}

}  // namespace art
