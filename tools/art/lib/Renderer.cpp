/*
 * Turns catalog pictures into encoded image files, spreading the work over threads. Workers claim
 * the next picture through a shared atomic index, draw and encode it in memory, then compare the
 * bytes with the file on disk. Draw callbacks of different pictures run at the same time, so they
 * must not share unguarded mutable state, and names in one run must be distinct because the target
 * and its temporary file are both built from the name.
 */
#include "tools/art/lib/Renderer.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <system_error>
#include <thread>

namespace art {

namespace {

constexpr int kJpegQuality = 92;

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool sameBytes(const std::filesystem::path& path, const std::vector<unsigned char>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    const std::vector<unsigned char> old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return old == bytes;
}

bool writeIfChanged(const std::filesystem::path& path, const std::vector<unsigned char>& bytes) {
    if (sameBytes(path, bytes)) return true;
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    // Write beside the target and rename, so a reader never sees half a picture.
    std::filesystem::path tmp = path;
    tmp += ".tmp";
    {
        // The inner scope closes the stream before the rename. A failed open or write returns
        // early and leaves the old target as it was.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) return false;
    }
    std::filesystem::rename(tmp, path, ec);
    return !ec;
}

}  // namespace

std::vector<unsigned char> renderPicture(const Picture& picture) {
    Canvas canvas(picture.width, picture.height);
    picture.draw(canvas);
    std::vector<unsigned char> bytes;
    const bool ok = endsWith(picture.name, ".jpg") ? canvas.encodeJpeg(bytes, kJpegQuality) : canvas.encodePng(bytes);
    if (!ok) bytes.clear();
    return bytes;
}

std::vector<std::string> renderAll(const std::vector<const Picture*>& pictures, const std::filesystem::path& outDir,
                                   int threads) {
    // Chars rather than a vector of bool, whose packed bits would make workers race on
    // neighbouring flags.
    std::vector<char> failed(pictures.size(), 0);
    std::atomic<std::size_t> nextIndex{0};
    auto worker = [&] {
        for (std::size_t i = nextIndex++; i < pictures.size(); i = nextIndex++) {
            const std::vector<unsigned char> bytes = renderPicture(*pictures[i]);
            if (bytes.empty() || !writeIfChanged(outDir / pictures[i]->name, bytes)) failed[i] = 1;
        }
    };
    std::vector<std::thread> pool;
    const int n = threads < 1 ? 1 : threads;
    // The calling thread works too: threads = 4 starts three more, and 0 or less leaves it working
    // alone.
    for (int t = 1; t < n; ++t) pool.emplace_back(worker);
    worker();
    for (std::thread& t : pool) t.join();
    std::vector<std::string> names;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        if (failed[i] != 0) names.push_back(pictures[i]->name);
    }
    return names;
}

}  // namespace art
