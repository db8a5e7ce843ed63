// Level script reading. The reader keeps the quirks that shipped scripts may rely on (a stray "L"
// at the end, a record cut by the end of the file) and drops what would overrun the table.

#include "game/battle/LevelScript.h"

#include <climits>
#include <cstdint>

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

/// Whitespace-separated tokens read the way a text stream reads words: a read that finds no
/// further word leaves the last word in place, and the end is noticed by the read that reaches it.
class Tokens {
public:
    explicit Tokens(std::string_view text) : text_(text) {}

    bool atEnd() const { return atEnd_; }

    void read(std::string_view& token) {
        while (pos_ < text_.size() && isSpace(text_[pos_])) ++pos_;
        if (pos_ >= text_.size()) {
            atEnd_ = true;
            return;
        }
        const size_t begin = pos_;
        while (pos_ < text_.size() && !isSpace(text_[pos_])) ++pos_;
        token = text_.substr(begin, pos_ - begin);
        if (pos_ >= text_.size()) atEnd_ = true;
    }

private:
    std::string_view text_;
    size_t pos_ = 0;
    bool atEnd_ = false;
};

}  // namespace

int LevelScript::toInt(std::string_view token) {
    size_t i = 0;
    while (i < token.size() && isSpace(token[i])) ++i;
    bool negative = false;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) {
        negative = token[i] == '-';
        ++i;
    }
    int64_t value = 0;
    for (; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i) {
        value = value * 10 + (token[i] - '0');
        if (value > int64_t{INT_MAX} + 1) value = int64_t{INT_MAX} + 1;  // saturate, never overflow
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

float LevelScript::read(std::string_view text, Record (&records)[kMaxRecords]) {
    for (Record& r : records) r = Record{};
    float length = 0.0f;
    int count = 0;
    Tokens tokens(text);
    std::string_view token;
    while (!tokens.atEnd()) {
        tokens.read(token);
        if (token != "L") continue;
        Record r;
        tokens.read(token);
        r.time = toInt(token);
        tokens.read(token);
        r.type = toInt(token);
        tokens.read(token);
        r.count = toInt(token);
        // A table of 50: the rest of an over-long script is not played.
        if (count >= kMaxRecords) continue;
        records[count++] = r;
        if (static_cast<float>(r.time) > length) length = static_cast<float>(r.time);
    }
    return length;
}
