/*
 * Turns content names into files on disk by trying a list of roots, held in one function-local
 * static that the setter replaces whole. Reading goes through the path lookup, so both refuse the
 * same names; failure comes back as nullopt from the one and an empty string from the other.
 * Finding a program's content folder only answers a path and leaves the list as it is.
 */
#include "engine/services/FileUtils.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>
#include <utility>

namespace eng {

namespace {

std::vector<std::string>& roots() {
    static std::vector<std::string> r;
    return r;
}

// Content names come from our own tables and level scripts, but a path that climbs out of the
// roots must never be followed: no ".." component, no backslash (a separator elsewhere), no NUL.
bool isSafeRelative(std::string_view path) {
    if (path.empty()) return false;
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    // Tests each component between slashes; the last one moves start to size + 1, which ends the
    // loop. "a/.." yields "a", then ".." from index 2, and is refused, while "a..b" is a single
    // component and passes.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

bool isFile(const std::filesystem::path& p) {
    std::error_code ec;
    // With an error_code, a failed lookup answers false instead of throwing.
    return std::filesystem::is_regular_file(p, ec);
}

}  // namespace

void setContentSearchPaths(std::vector<std::string> newRoots) { roots() = std::move(newRoots); }

const std::vector<std::string>& contentSearchPaths() { return roots(); }

std::string findContentRoot(const std::string& programDir, const std::string& installed) {
    const std::filesystem::path dir = programDir.empty() ? std::filesystem::path(".") : std::filesystem::path(programDir);
    const std::filesystem::path beside = dir / "content";
    std::error_code ec;
    if (std::filesystem::is_directory(beside, ec)) return beside.string();
    if (!installed.empty()) {
        // Folds ".." by text alone, without reading the disk: "/opt/bin" and "../share/x" give
        // "/opt/share/x".
        const std::filesystem::path there = (dir / installed).lexically_normal();
        if (std::filesystem::is_directory(there, ec)) return there.string();
    }
    return beside.string();
}

std::string fullPathForContent(const std::string& relative) {
    // NUL is tested here as well because absolute paths never reach isSafeRelative.
    if (relative.empty() || relative.find('\0') != std::string::npos) return {};
    if (relative.front() == '/') return isFile(relative) ? relative : std::string{};
    if (!isSafeRelative(relative)) return {};
    for (const std::string& root : roots()) {
        std::filesystem::path candidate = std::filesystem::path(root) / relative;
        if (isFile(candidate)) return candidate.string();
    }
    return {};
}

std::optional<std::string> readContentFile(const std::string& relative) {
    const std::string path = fullPathForContent(relative);
    if (path.empty()) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

}  // namespace eng
