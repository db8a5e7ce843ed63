/*
 * Pins down how level scripts are read. LevelScript::read turns text into records of time, type
 * and count, marks the unused rest of the caller's array with -1 and returns the largest time kept
 * as the length; toInt converts a single token. Damaged text still gives defined records.
 */
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "game/battle/LevelScript.h"

namespace {

using Record = LevelScript::Record;

}  // namespace

// gtest finds a printer by argument-dependent lookup, so it has to stand in the namespace of
// LevelScript. That is why the unnamed namespace is closed around it.
void PrintTo(const LevelScript::Record& r, std::ostream* os) {
    *os << "(" << r.time << ", " << r.type << ", " << r.count << ")";
}

namespace {

struct ReadCase {
    const char* name;
    std::string text;
    std::vector<Record> records;
    float length;
};

class LevelScriptReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(LevelScriptReadTest, ReadsRecordsAndLength) {
    const ReadCase& c = GetParam();
    Record records[LevelScript::kMaxRecords];
    records[0] = {9, 9, 9};  // stale content is cleared
    const float length = LevelScript::read(c.text, records);
    EXPECT_EQ(length, c.length);
    // Checks each slot up to the limit, so a record too many is noticed. An unused slot is {-1,
    // -1, -1}, distinct from the {0, 0, 0} of a lone closing L.
    for (size_t i = 0; i < LevelScript::kMaxRecords; ++i) {
        const Record want = i < c.records.size() ? c.records[i] : Record{-1, -1, -1};
        EXPECT_EQ(records[i], want) << "record " << i;
    }
}

// In "L 7 3" the count finds no token, so the last one, 3, is used again: {7, 3, 3}. A closing "L"
// likewise repeats itself, and as a number it is 0. The names become test names, so they must be
// unique and plain letters or digits.
INSTANTIATE_TEST_SUITE_P(
    Quirks, LevelScriptReadTest,
    ::testing::Values(
        ReadCase{"Empty", "", {}, 0.0f}, ReadCase{"OnlyComments", "# no records here\n 12 x y\n", {}, 0.0f},
        ReadCase{"OneRecord", "L 3 0 4\n", {{3, 0, 4}}, 3.0f},
        ReadCase{"WordsAndNumbersBetweenRecords",
                 "intro 12 L 1 0 2 # walker x 2\nL 5 20 1 tail 99",
                 {{1, 0, 2}, {5, 20, 1}},
                 5.0f},
        ReadCase{"RecordsOnOneLineAndAnyWhitespace", "L\t2\r\n0\r\n3 L 7 1 1", {{2, 0, 3}, {7, 1, 1}}, 7.0f},
        ReadCase{"LengthIsTheLargestTimeNotTheLast", "L 9 0 1 L 4 0 1", {{9, 0, 1}, {4, 0, 1}}, 9.0f},
        ReadCase{"TrailingL", "L 1 0 2 L", {{1, 0, 2}, {0, 0, 0}}, 1.0f},
        ReadCase{"TrailingLAndNewline", "L 1 0 2 L\n", {{1, 0, 2}, {0, 0, 0}}, 1.0f},
        ReadCase{"CutRecordRepeatsItsLastNumber", "L 7 3", {{7, 3, 3}}, 7.0f},
        ReadCase{"CutRecordOfOneNumber", "L 6\n", {{6, 6, 6}}, 6.0f},
        // The count read "L"; the read that then finds the end still holds it, as a stream would.
        ReadCase{"LReadAsANumber", "L 1 0 L\n", {{1, 0, 0}, {0, 0, 0}}, 1.0f},
        ReadCase{"TokensThatAreNotNumbersCountZero", "L x 2 y", {{0, 2, 0}}, 0.0f},
        ReadCase{"LeadingDigitsAndSigns", "L 4x +2 -1", {{4, 2, -1}}, 4.0f},
        ReadCase{"OnlyACapitalLAlone", "l 1 2 3 LL 4 5 6 L. 7 8 9", {}, 0.0f},
        ReadCase{"HugeNumbersSaturate", "L 99999999999 0 1", {{INT_MAX, 0, 1}}, static_cast<float>(INT_MAX)}),
    [](const ::testing::TestParamInfo<ReadCase>& p) { return std::string(p.param.name); });

// Times run from 1 to 60; a length of 50 shows that dropped records do not lengthen the battle.
TEST(LevelScriptTest, KeepsTheFirstFiftyRecordsOfALongerScript) {
    std::string text;
    for (int t = 1; t <= 60; ++t) text += "L " + std::to_string(t) + " 0 1\n";
    Record records[LevelScript::kMaxRecords];
    EXPECT_EQ(LevelScript::read(text, records), 50.0f);
    for (int i = 0; i < LevelScript::kMaxRecords; ++i) EXPECT_EQ(records[i], (Record{i + 1, 0, 1}));
}

// Takes at most one sign, stops at the first non-digit and clamps at the int limits: 4x gives 4,
// +-1 gives 0, 2147483648 gives INT_MAX.
TEST(LevelScriptTest, ConvertsTokensLikeTheStandardDecimalReading) {
    const struct {
        const char* token;
        int value;
    } cases[] = {
        {"12", 12},
        {"-3", -3},
        {"+4", 4},
        {"007", 7},
        {"4x", 4},
        {"x4", 0},
        {"", 0},
        {"-", 0},
        {"+-1", 0},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-99999999999999999999", INT_MIN},
    };
    for (const auto& c : cases) EXPECT_EQ(LevelScript::toInt(c.token), c.value) << '"' << c.token << '"';
}

}  // namespace
