// qm_contact_sheet: lays every picture of each content folder on one sheet with its name, for review.
//
//   qm_contact_sheet CONTENT_DIR OUT_DIR [--zoom K] [--only FOLDER]
//
// Writes OUT_DIR/<folder>.png per top-level folder ("root.png" for files at the content root). Pictures are shown
// over a checkerboard so transparency is visible, at their own size (times K) unless they would not fit a cell.

#include <SDL.h>
#include <SDL_image.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A picture ready to be placed: its path relative to the content folder, which becomes the
// caption, and its cairo surface. The struct frees nothing itself; main destroys the surface once
// the folder's sheet is done.
struct Entry {
    std::string name;
    cairo_surface_t* image = nullptr;
};

// Decodes with SDL_image and copies the pixels into a new cairo surface that the caller must
// destroy, or returns null if reading or converting fails. ARGB8888 and cairo's ARGB32 are both
// native-endian 32-bit words with alpha on top, so no bytes need swapping. Cairo expects
// premultiplied colour, which changes nothing here because JPEG pixels are opaque.
cairo_surface_t* loadJpeg(const fs::path& path) {
    SDL_Surface* raw = IMG_Load(path.string().c_str());
    if (raw == nullptr) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (argb == nullptr) return nullptr;
    cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, argb->w, argb->h);
    unsigned char* dst = cairo_image_surface_get_data(img);
    const int stride = cairo_image_surface_get_stride(img);
    for (int y = 0; y < argb->h; ++y) {
        const auto* src = static_cast<const unsigned char*>(argb->pixels) + y * argb->pitch;
        // Copied row by row because the SDL pitch and the cairo stride may pad a row differently.
        std::copy(src, src + 4 * argb->w, dst + y * stride);
    }
    // Cairo has to be told about pixels written directly into its buffer before the surface is
    // used as a source.
    cairo_surface_mark_dirty(img);
    SDL_FreeSurface(argb);
    return img;
}

// The decoder is picked by extension, compared case-sensitively. The caller owns a non-null
// result.
cairo_surface_t* loadPicture(const fs::path& path) {
    const std::string ext = path.extension().string();
    if (ext == ".png") {
        cairo_surface_t* img = cairo_image_surface_create_from_png(path.string().c_str());
        if (cairo_surface_status(img) == CAIRO_STATUS_SUCCESS) return img;
        // Cairo reports failure through an error surface rather than a null pointer. Turning it
        // into null gives callers one test for both formats.
        cairo_surface_destroy(img);
        return nullptr;
    }
    if (ext == ".jpg" || ext == ".jpeg") return loadJpeg(path);
    return nullptr;
}

void checkerboard(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    // Squares are drawn whole and the clip trims the last ones: a width of 20 takes three squares
    // reaching 24, cut back at 20.
    cairo_clip(cr);
    const double cell = 8;
    for (int j = 0; j * cell < h; ++j) {
        for (int i = 0; i * cell < w; ++i) {
            const double shade = ((i + j) % 2 == 0) ? 0.78 : 0.62;
            cairo_set_source_rgb(cr, shade, shade, shade);
            cairo_rectangle(cr, x + i * cell, y + j * cell, cell, cell);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

// Finds one cell size for the whole folder first, then places the pictures row by row in the order
// given. The surfaces are only read here and stay with the caller.
bool writeSheet(const std::string& folder, const std::vector<Entry>& entries, const fs::path& out, double zoom) {
    int maxW = 0;
    int maxH = 0;
    for (const Entry& e : entries) {
        maxW = std::max(maxW, static_cast<int>(zoom * cairo_image_surface_get_width(e.image)));
        maxH = std::max(maxH, static_cast<int>(zoom * cairo_image_surface_get_height(e.image)));
    }
    // The largest zoomed width sets the box within limits: 600 becomes 520, and 40 becomes 140.
    const int thumbW = std::clamp(maxW, 140, 520);
    const int thumbH = std::clamp(maxH, 60, 400);
    const int pad = 12;
    const int label = 34;
    const int cellW = thumbW + 2 * pad;
    const int cellH = thumbH + label + 2 * pad;
    // With thumbW 520 a cell is 544 wide, so 2200 / 544 allows 4 columns, and 10 pictures then
    // take (10 + 3) / 4 = 3 rows. The floor of 1 keeps the division for rows valid.
    const int columns = std::max(1, std::min(static_cast<int>(entries.size()), 2200 / cellW));
    const int rows = (static_cast<int>(entries.size()) + columns - 1) / columns;
    const int header = 56;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, columns * cellW, header + rows * cellH);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.13, 0.15, 0.18);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 26);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_move_to(cr, pad, 38);
    const std::string title = folder + "/  (" + std::to_string(entries.size()) + " pictures)";
    cairo_show_text(cr, title.c_str());

    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        const int col = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        const double x0 = col * cellW + pad;
        const double y0 = header + row * cellH + pad;
        const int w = cairo_image_surface_get_width(e.image);
        const int h = cairo_image_surface_get_height(e.image);
        // The zoom is an upper limit, lowered when either side would overflow the box. At zoom 1 a
        // 300x800 picture in a 300x400 box gets min(1, 1, 0.5) = 0.5 and is drawn 150x400.
        const double k = std::min(zoom, std::min(static_cast<double>(thumbW) / w, static_cast<double>(thumbH) / h));
        const double dw = w * k;
        const double dh = h * k;
        const double dx = x0 + (thumbW - dw) / 2;
        const double dy = y0 + (thumbH - dh) / 2;
        checkerboard(cr, dx, dy, dw, dh);
        cairo_save(cr);
        cairo_translate(cr, dx, dy);
        cairo_scale(cr, k, k);
        cairo_set_source_surface(cr, e.image, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_set_source_rgb(cr, 0.45, 0.5, 0.55);
        cairo_set_line_width(cr, 1);
        // Cairo centres a stroke on its path, so the half-pixel offset puts the one-pixel frame
        // just outside the picture.
        cairo_rectangle(cr, dx - 0.5, dy - 0.5, dw + 1, dh + 1);
        cairo_stroke(cr);
        cairo_set_font_size(cr, 15);
        cairo_set_source_rgb(cr, 0.95, 0.95, 0.95);
        const std::string caption =
            e.name + "  " + std::to_string(w) + "x" + std::to_string(h) + (k < zoom ? " (shrunk)" : "");
        cairo_move_to(cr, x0, y0 + thumbH + 22);
        cairo_show_text(cr, caption.c_str());
    }
    cairo_destroy(cr);
    const bool ok =
        cairo_surface_write_to_png(sheet, (out / (folder + ".png")).string().c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(sheet);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: qm_contact_sheet CONTENT_DIR OUT_DIR [--zoom K] [--only FOLDER]\n";
        return 2;
    }
    const fs::path content = argv[1];
    const fs::path out = argv[2];
    double zoom = 1;
    std::string only;
    // Options are read in pairs: a last flag without a value is not looked at, and an unknown flag
    // is passed over together with its value.
    for (int i = 3; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--zoom") zoom = std::clamp(std::atof(argv[i + 1]), 0.1, 8.0);
        if (flag == "--only") only = argv[i + 1];
    }
    std::error_code ec;
    if (!fs::is_directory(content, ec)) {
        std::cerr << "qm_contact_sheet: no such folder " << content.string() << '\n';
        return 2;
    }
    fs::create_directories(out, ec);
    IMG_Init(IMG_INIT_JPG);

    // Sorted by folder and name so sheets come out the same every time.
    std::map<std::string, std::map<std::string, fs::path>> folders;
    for (const auto& it : fs::recursive_directory_iterator(content)) {
        if (!it.is_regular_file()) continue;
        const std::string ext = it.path().extension().string();
        if (ext != ".png" && ext != ".jpg" && ext != ".jpeg") continue;
        const fs::path rel = fs::relative(it.path(), content);
        // Only the first path component is tested, which drops hidden files and folders at the
        // content root.
        if (rel.begin()->string().front() == '.') continue;
        // "ui/icons/a.png" has three components and goes to the "ui" sheet, while "logo.png" has
        // one and goes to "root".
        const std::string folder = std::distance(rel.begin(), rel.end()) > 1 ? rel.begin()->string() : "root";
        folders[folder][rel.generic_string()] = it.path();
    }

    int status = 0;
    for (const auto& [folder, files] : folders) {
        if (!only.empty() && folder != only) continue;
        std::vector<Entry> entries;
        for (const auto& [name, path] : files) {
            cairo_surface_t* img = loadPicture(path);
            if (img == nullptr) {
                std::cerr << "qm_contact_sheet: cannot read " << name << '\n';
                // An unreadable picture is left out and the run goes on, but the exit code records
                // it.
                status = 1;
                continue;
            }
            entries.push_back(Entry{name, img});
        }
        if (!entries.empty() && !writeSheet(folder, entries, out, zoom)) {
            std::cerr << "qm_contact_sheet: cannot write the sheet for " << folder << '\n';
            status = 1;
        }
        for (Entry& e : entries) cairo_surface_destroy(e.image);
    }
    IMG_Quit();
    return status;
}
