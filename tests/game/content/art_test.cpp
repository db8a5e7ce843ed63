// The picture generator: every picture family the game loads is drawn, at sizes that fit where the screens put
// them, encoded as its extension says, and identical from run to run whatever the thread count.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "tools/art/lib/Catalog.h"
#include "tools/art/lib/Renderer.h"

namespace {

// Tests the picture catalog and its renderer at three depths. The catalog tests read names and
// declared sizes without drawing; the transparency test draws onto a canvas and reads alpha from
// memory; the remaining ones encode pictures and inspect the bytes or the written files. All share
// one catalog, built on first use and kept until the program ends, which lets the tests hold plain
// pointers to its pictures.
const art::Catalog& catalog() {
    static const art::Catalog c = art::buildCatalog();
    return c;
}

// The pattern must take exactly one int: "craft/ig%02d.png" with 7 gives "craft/ig07.png". Results
// over 63 characters would be cut.
std::string fmt(const char* pattern, int i) {
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, i);
    return buf;
}

// Reads four bytes, highest first: 00 00 02 80 gives 640. Each byte is widened to unsigned before
// the shift, so a value of 0x80 or more cannot run into an int's sign bit. The caller must ensure
// that at + 3 is inside the vector.
std::uint32_t be32(const std::vector<unsigned char>& b, std::size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) |
           std::uint32_t{b[at + 3]};
}

// Alpha of the pixel at (x, y) after drawing the picture.
struct Drawn {
    // Drawing happens once, on construction. The flush completes pending cairo work, without which
    // the direct memory reads in alpha() could see stale pixels.
    explicit Drawn(const art::Picture& p) : canvas(p.width, p.height) {
        p.draw(canvas);
        cairo_surface_flush(canvas.surface());
    }
    // The stride counts bytes and may exceed four per pixel, so it is applied before the cast to
    // 32-bit words. Alpha is the top byte of the word. Coordinates are not checked against the
    // canvas.
    unsigned alpha(int x, int y) {
        const unsigned char* data = cairo_image_surface_get_data(canvas.surface());
        const int stride = cairo_image_surface_get_stride(canvas.surface());
        return reinterpret_cast<const std::uint32_t*>(data + y * stride)[x] >> 24;
    }
    art::Canvas canvas;
};

TEST(ArtCatalog, CoversEveryFormattedPictureFamily) {
    struct Family {
        const char* pattern;
        int first, last;
    };
    // Both ends of a range are included: "img/bg%d1.png" with 0 to 7 means bg01 to bg71.
    const Family families[] = {
        {"img/bg_%d0.jpg", 0, 7},   {"img/bg%d1.png", 0, 7},  {"menu/ic%d.png", 0, 2},     {"craft/ig%02d.png", 0, 15},
        {"craft/ib%02d.png", 0, 4}, {"craft/is%d.png", 0, 5}, {"equip/ics%02d.png", 0, 3}, {"shop/im%d.png", 0, 3},
        {"shop/ig%d.png", 0, 3},    {"shop/is%d.png", 0, 3},  {"quest/ic%02d.png", 0, 3},  {"world/ii0%d.png", 0, 2},
        {"world/ii1%d.png", 0, 2},
    };
    for (const Family& f : families) {
        for (int i = f.first; i <= f.last; ++i)
            EXPECT_NE(catalog().find(fmt(f.pattern, i)), nullptr) << fmt(f.pattern, i);
    }
    std::set<std::string> names;
    for (const art::Picture& p : catalog().pictures()) {
        // insert() reports false for a name already present. Names must be unique because they are
        // also the output paths under the render folder.
        EXPECT_TRUE(names.insert(p.name).second) << p.name;
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        EXPECT_EQ(p.name.rfind("spine/", 0), std::string::npos) << "atlas pages are made by the skeleton tool";
    }
}

TEST(ArtCatalog, SizesFitTheirPlaces) {
    struct Size {
        const char* name;
        int w, h;
    };
    // Pictures shown at scale 2 are half the screen; bar fills fit inside their frames' grooves.
    const Size sizes[] = {
        {"load/bg_load.png", 640, 384},
        {"menu/aa.jpg", 640, 384},
        {"craft/bgc.jpg", 640, 384},
        {"world/bgw.jpg", 640, 384},
        {"img/bep__01.png", 400, 20},
        {"shop/tab_shop.png", 592, 320},
        {"i.png", 4, 4},
    };
    for (const Size& s : sizes) {
        const art::Picture* p = catalog().find(s.name);
        // Fatal, because the size checks dereference the pointer.
        ASSERT_NE(p, nullptr) << s.name;
        EXPECT_EQ(p->width, s.w) << s.name;
        EXPECT_EQ(p->height, s.h) << s.name;
    }
    for (int k = 0; k < 8; ++k) {
        const art::Picture* bg = catalog().find(fmt("img/bg_%d0.jpg", k));
        const art::Picture* strip = catalog().find(fmt("img/bg%d1.png", k));
        EXPECT_EQ(bg->width * 2, 1280);
        EXPECT_EQ(bg->height * 2, 768);
        // Shown at (640, 87) scale 2, the strip must end at the screen's bottom and stay below the walking line.
        EXPECT_EQ(strip->width * 2, 1280);
        // At scale 2 the strip is 174 points high, so centred on y = 87 it spans 0 to 174.
        EXPECT_EQ(strip->height, 87);
    }
    const art::Picture* frame = catalog().find("img/robot_heath0.png");
    const art::Picture* fill = catalog().find("img/robot_heath1.png");
    // A shift of 24 uses up that much of the right half, so the whole frame needs 48 more than the
    // fill.
    EXPECT_LE(fill->width + 2 * 24, frame->width);  // the fill sits 24 points right of the frame's centre
    EXPECT_LT(fill->height, frame->height);
}

TEST(ArtRender, EncodesByExtensionWithTheCatalogSize) {
    for (const art::Picture& p : catalog().pictures()) {
        const std::vector<unsigned char> bytes = art::renderPicture(p);
        // Keeps the reads below in range; the furthest is the PNG height, in bytes 20 to 23.
        ASSERT_GT(bytes.size(), 24u) << p.name;
        if (p.name.ends_with(".jpg")) {
            // A JPEG opens with FF D8 and closes with FF D9, so checking both ends also catches a
            // stream that was cut short.
            EXPECT_EQ(bytes[0], 0xFF) << p.name;
            EXPECT_EQ(bytes[1], 0xD8) << p.name;
            EXPECT_EQ(bytes[bytes.size() - 2], 0xFF) << p.name;
            EXPECT_EQ(bytes[bytes.size() - 1], 0xD9) << p.name;
        } else {
            // After the 8-byte signature come the header chunk's length and type, 8 bytes more,
            // which puts the width at 16 and the height at 20.
            const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
            EXPECT_TRUE(std::equal(sig, sig + 8, bytes.begin())) << p.name;
            EXPECT_EQ(be32(bytes, 16), static_cast<std::uint32_t>(p.width)) << p.name;
            EXPECT_EQ(be32(bytes, 20), static_cast<std::uint32_t>(p.height)) << p.name;
        }
    }
}

TEST(ArtRender, TransparencyWhereTheGameNeedsIt) {
    Drawn placeholder(*catalog().find("i.png"));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) EXPECT_EQ(placeholder.alpha(x, y), 0u);
    }
    for (int k = 0; k < 8; ++k) {
        // The strip's top edge is cut away (a tuft or crystal may poke through) and its bottom is solid ground.
        Drawn strip(*catalog().find(fmt("img/bg%d1.png", k)));
        // Every eighth column is sampled, 80 in all, so at most 8 samples may be covered in the
        // top row.
        int clearTop = 0;
        for (int x = 0; x < 640; x += 8) clearTop += strip.alpha(x, 0) == 0 ? 1 : 0;
        EXPECT_GE(clearTop, 72) << k;
        // Row 86 is the last of the strip's 87, and here no sampled column may be even partly
        // transparent.
        for (int x = 0; x < 640; x += 8) EXPECT_EQ(strip.alpha(x, 86), 255u) << k;
        // Alpha is read from the canvas because JPEG stores none, so a gap in the painting could
        // not be seen as transparency in the encoded file.
        Drawn bg(*catalog().find(fmt("img/bg_%d0.jpg", k)));
        for (int y = 0; y < 384; y += 32) EXPECT_EQ(bg.alpha(320, y), 255u) << k;
    }
}

// The process id keeps test runs at the same time apart, the tag separates folders within one run,
// and leftovers under the same name are removed first.
std::filesystem::path freshDir(const char* tag) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("qm_art_test_" + std::string(tag) + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// A file that cannot be opened gives an empty vector rather than an error, so callers have to
// check for that.
std::vector<unsigned char> readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ArtRender, SameBytesWhateverTheThreadCount) {
    std::vector<const art::Picture*> all;
    for (const art::Picture& p : catalog().pictures()) all.push_back(&p);
    const std::filesystem::path one = freshDir("one");
    const std::filesystem::path many = freshDir("many");
    EXPECT_TRUE(art::renderAll(all, one, 1).empty());
    EXPECT_TRUE(art::renderAll(all, many, 6).empty());
    for (const art::Picture* p : all) {
        const std::vector<unsigned char> a = readAll(one / p->name);
        // Without this, two missing files would compare as equal and pass.
        ASSERT_FALSE(a.empty()) << p->name;
        EXPECT_EQ(a, readAll(many / p->name)) << p->name;
    }
    // A second run into the same folder leaves unchanged files untouched.
    const auto before = std::filesystem::last_write_time(one / "menu/aa.jpg");
    // The write time was taken before this run, so an equal time afterwards shows that menu/aa.jpg
    // was not rewritten.
    EXPECT_TRUE(art::renderAll(all, one, 4).empty());
    EXPECT_EQ(std::filesystem::last_write_time(one / "menu/aa.jpg"), before);
    std::filesystem::remove_all(one);
    std::filesystem::remove_all(many);
}

}  // namespace
