/*
 * Reads atlas text line by line into pages and regions, then sorts the regions by name so that
 * findRegion() can use a binary search. A region belongs to the last page line before it, so the
 * order of lines matters while parsing. Failures empty both lists, so a caller gets a whole atlas
 * or none. Region indices refer to the sorted list and hold only until the next parse() or
 * clear().
 */
#include "engine/skeleton/TextureAtlas.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace eng {

namespace {

// Counting '\r' as a blank lets text with CRLF line ends parse like any other.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// Splits a line on blanks into at most N tokens; answers the token count, or N + 1 when there are more.
template <size_t N>
size_t splitLine(std::string_view line, std::array<std::string_view, N>& out) {
    size_t n = 0;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i])) ++i;
        if (i == line.size()) break;
        const size_t start = i;
        while (i < line.size() && !isBlank(line[i])) ++i;
        // Stops before writing past the array. A region line with seven words answers 7, which
        // fails the caller's test for exactly 6, while a long '#' line still has its first token
        // to be recognised by.
        if (n == N) return N + 1;
        out[n++] = line.substr(start, i - start);
    }
    return n;
}

bool toInt(std::string_view s, int& out) {
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    // The whole token must be used up, so "12px" fails, as does a number too large for int.
    return ec == std::errc() && ptr == end;
}

// Page pictures stay inside the content tree: plain relative paths only.
bool isSafeRelativePath(std::string_view p) {
    if (p.empty() || p.front() == '/' || p.find('\\') != std::string_view::npos) return false;
    if (p.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    // The loop also runs with start equal to the size, so that a trailing slash is caught: "art/"
    // leaves an empty last part, which is refused.
    while (start <= p.size()) {
        size_t slash = p.find('/', start);
        if (slash == std::string_view::npos) slash = p.size();
        const std::string_view part = p.substr(start, slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = slash + 1;
    }
    return true;
}

}  // namespace

void TextureAtlas::clear() {
    pages_.clear();
    regions_.clear();
}

bool TextureAtlas::parse(std::string_view text, std::string& error) {
    clear();
    auto fail = [&](size_t lineNo, std::string_view why) {
        clear();
        error = "line " + std::to_string(lineNo) + ": " + std::string(why);
        return false;
    };
    if (text.size() > kMaxAtlasBytes) return fail(0, "file too large");
    // A UTF-8 byte order mark would otherwise stick to the first word and make its line unknown.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

    size_t lineNo = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t eol = text.find('\n', pos);
        // The last line may lack a line break; pos then ends up past the text and the loop stops.
        if (eol == std::string_view::npos) eol = text.size();
        const std::string_view line = text.substr(pos, eol - pos);
        pos = eol + 1;
        ++lineNo;

        std::array<std::string_view, 6> tok;
        const size_t n = splitLine(line, tok);
        // A blank line has no tokens, so the count is tested before tok[0] is looked into.
        if (n == 0 || tok[0].front() == '#') continue;
        if (tok[0] == "page") {
            if (n != 4) return fail(lineNo, "expected: page FILE WIDTH HEIGHT");
            AtlasPage page;
            page.file = std::string(tok[1]);
            if (!isSafeRelativePath(page.file))
                return fail(lineNo, "page file must be a relative path inside the content");
            if (!toInt(tok[2], page.width) || !toInt(tok[3], page.height) || page.width <= 0 || page.height <= 0 ||
                page.width > kMaxPageSide || page.height > kMaxPageSide) {
                return fail(lineNo, "bad page size");
            }
            if (pages_.size() >= kMaxAtlasPages) return fail(lineNo, "too many pages");
            pages_.push_back(std::move(page));
        } else if (tok[0] == "region") {
            if (n != 6) return fail(lineNo, "expected: region NAME X Y WIDTH HEIGHT");
            if (pages_.empty()) return fail(lineNo, "region before any page");
            AtlasRegion r;
            r.name = std::string(tok[1]);
            // Regions store an index, not a pointer, because pages_ may move its elements as it
            // grows.
            r.page = static_cast<int>(pages_.size()) - 1;
            if (!toInt(tok[2], r.x) || !toInt(tok[3], r.y) || !toInt(tok[4], r.width) || !toInt(tok[5], r.height)) {
                return fail(lineNo, "bad region numbers");
            }
            // The position is checked first, so the room left is never negative. On a page 256
            // wide, x 200 allows a width of 56 but not 57. Empty regions pass, even on the far
            // edge.
            const AtlasPage& page = pages_.back();
            // Compared without sums so that huge numbers cannot overflow.
            if (r.x < 0 || r.y < 0 || r.width < 0 || r.height < 0 || r.x > page.width || r.y > page.height ||
                r.width > page.width - r.x || r.height > page.height - r.y) {
                return fail(lineNo, "region outside its page");
            }
            if (regions_.size() >= kMaxAtlasRegions) return fail(lineNo, "too many regions");
            regions_.push_back(std::move(r));
        } else {
            return fail(lineNo, "unknown line '" + std::string(tok[0].substr(0, 32)) + "'");
        }
    }

    std::stable_sort(regions_.begin(), regions_.end(),
                     [](const AtlasRegion& a, const AtlasRegion& b) { return a.name < b.name; });
    // Sorting has put equal names side by side, so comparing neighbours finds every duplicate.
    for (size_t i = 1; i < regions_.size(); ++i) {
        if (regions_[i].name == regions_[i - 1].name) {
            // Copied before clear() destroys the region that holds the name.
            const std::string dup = regions_[i].name.substr(0, 64);
            clear();
            error = "region '" + dup + "' listed twice";
            return false;
        }
    }
    return true;
}

int TextureAtlas::findRegion(std::string_view name) const {
    auto it = std::lower_bound(regions_.begin(), regions_.end(), name,
                               [](const AtlasRegion& r, std::string_view n) { return std::string_view(r.name) < n; });
    // lower_bound gives the first name not less than the one sought, which may be a different
    // name, so equality is still checked.
    if (it == regions_.end() || it->name != name) return -1;
    return static_cast<int>(it - regions_.begin());
}

}  // namespace eng
