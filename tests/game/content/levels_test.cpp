// The level scripts in build/content/maps: all 135 exist and read, by the battle's reading rules,
// into scripts the battle can run to the end, with the right bosses and a difficulty that rises.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TestEnv.h"

namespace {

struct Rec {
    int time, type, count;
    bool operator==(const Rec&) const = default;
};

struct Script {
    std::vector<Rec> records;
    int length = 0;  // the largest time, 0 with no record
};

// The decimal conversion the battle applies to a record's tokens: leading whitespace and a sign, then
// digits; no digit first gives 0. Out-of-range values are clamped rather than left undefined.
int toInt(const std::string& tok) {
    errno = 0;
    const long v = std::strtol(tok.c_str(), nullptr, 10);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

// Reference reader: whitespace tokens; "L" and the next three tokens make a record; a read past the
// end leaves the token as it was (so a trailing "L" gives 0, 0, 0 and a cut record repeats its last
// token); every other token is skipped; at most 50 records are kept.
Script readScript(const std::string& text) {
    Script s;
    std::istringstream in(text);
    std::string tok;
    while (in >> tok) {
        if (tok != "L") continue;
        int v[3];
        for (int& x : v) {
            in >> tok;
            x = toInt(tok);
        }
        if (s.records.size() >= 50) continue;
        s.records.push_back({v[0], v[1], v[2]});
        if (v[0] > s.length) s.length = v[0];
    }
    return s;
}

std::string readFile(const std::string& path, bool& ok) {
    std::ifstream f(path, std::ios::binary);
    ok = static_cast<bool>(f);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// Zombie blood by type (the game's zombie table), and what a boss of each type starts with.
constexpr std::array<double, 15> kBlood{100,  10000, 200,  400,  700,  250,    800,   1200,
                                        2000, 3000,  3500, 3000, 5000, 300000, 600000};
// The boss of each world, by world. The titan (13) is no boss: with its risen form it has 900000
// blood, more than any gun a player can afford without buying currency can shoot away.
constexpr std::array<int, 9> kWorldBoss{4, 3, 6, 8, 7, 9, 10, 12, 10};

// Blood that has to be shot away for one ordinary zombie: type 1's 10000 is a marker for 200, and
// types 10 and 13 come back as 11 and 14.
double clearBlood(int type) {
    if (type == 1) return 200;
    if (type == 10) return kBlood[10] + kBlood[11];
    if (type == 13) return kBlood[13] + kBlood[14];
    return kBlood[static_cast<std::size_t>(type)];
}

bool validType(int t) { return (t >= 0 && t <= 14) || (t >= 20 && t <= 34) || t == 50; }

// How many 0.3 s spawns surely fit before a record gap seconds later replaces this one.
int spawnsThatFit(int gap) { return (40 * gap - 1) / 13; }

std::string mapPath(int world, int level) {
    return qmtest::contentDir() + "/maps/" + std::to_string(world) + "_" + std::to_string(level) + ".txt";
}

struct Quirk {
    const char* name;
    const char* text;
    std::vector<Rec> records;
    int length;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const Quirk& q, std::ostream* os) { *os << q.name; }

class LevelReaderQuirks : public ::testing::TestWithParam<Quirk> {};

TEST_P(LevelReaderQuirks, ReadsLikeTheBattle) {
    const Quirk& q = GetParam();
    const Script s = readScript(q.text);
    EXPECT_EQ(s.records, q.records);
    EXPECT_EQ(s.length, q.length);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LevelReaderQuirks,
    ::testing::Values(Quirk{"Empty", "", {}, 0}, Quirk{"OneRecord", "L 3 0 4", {{3, 0, 4}}, 3},
                      Quirk{"SpreadOverLinesAndTabs", "L\t10\n20\r\n  3\n", {{10, 20, 3}}, 10},
                      Quirk{"TrailingLetterGivesZeros", "L 1 0 2 L\n", {{1, 0, 2}, {0, 0, 0}}, 1},
                      Quirk{"CutRecordRepeatsLastToken", "L 5 3", {{5, 3, 3}}, 5},
                      Quirk{"CutAfterTime", "L 7", {{7, 7, 7}}, 7},
                      Quirk{
                          "WordsAreComments", "# first wave L 1 0 1 walkers Lx 2 3 4 l 5 6 7 LL 8 8 8", {{1, 0, 1}}, 1},
                      Quirk{"NonNumericIsZero", "L 2 x 3", {{2, 0, 3}}, 2},
                      Quirk{"LeadingDigitsCount", "L 12abc 0 1", {{12, 0, 1}}, 12},
                      Quirk{"Signs", "L +8 1 1 L 9 -1 2", {{8, 1, 1}, {9, -1, 2}}, 9},
                      Quirk{"LetterInsideRecordIsANumberToken", "L L 1 2 3", {{0, 1, 2}}, 0},
                      Quirk{"HugeNumberClamps", "L 99999999999 0 1", {{INT_MAX, 0, 1}}, INT_MAX},
                      Quirk{"LengthIsLargestNotLast", "L 9 0 1 L 4 0 1", {{9, 0, 1}, {4, 0, 1}}, 9}),
    [](const ::testing::TestParamInfo<Quirk>& p) { return std::string(p.param.name); });

TEST(LevelReader, KeepsAtMostFiftyRecords) {
    std::string text;
    for (int t = 1; t <= 60; ++t) text += "L " + std::to_string(t) + " 0 1\n";
    const Script s = readScript(text);
    ASSERT_EQ(s.records.size(), 50u);
    EXPECT_EQ(s.records.back(), (Rec{50, 0, 1}));
    EXPECT_EQ(s.length, 50);
}

class LevelScripts : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        for (int w = 0; w < 9; ++w) {
            for (int l = 0; l < 15; ++l) {
                bool ok = false;
                const std::string text = readFile(mapPath(w, l), ok);
                found[w][l] = ok;
                scripts[w][l] = readScript(text);
            }
        }
    }
    static bool isBoss(int level) { return level == 6 || level == 14; }
    static inline bool found[9][15];
    static inline Script scripts[9][15];
};

TEST_F(LevelScripts, AllExist) {
    for (int w = 0; w < 9; ++w)
        for (int l = 0; l < 15; ++l) EXPECT_TRUE(found[w][l]) << mapPath(w, l);
}

TEST_F(LevelScripts, RunToTheirEnd) {
    // Each record must start: times from 1, strictly rising, known types, and never cut short.
    for (int w = 0; w < 9; ++w) {
        for (int l = 0; l < 15; ++l) {
            const auto& r = scripts[w][l].records;
            SCOPED_TRACE(std::to_string(w) + "_" + std::to_string(l));
            ASSERT_FALSE(r.empty());
            EXPECT_LE(r.size(), 50u);
            EXPECT_GE(r.front().time, 1);
            for (std::size_t i = 0; i < r.size(); ++i) {
                EXPECT_TRUE(validType(r[i].type)) << "record " << i;
                EXPECT_GE(r[i].count, 1) << "record " << i;
                if (i + 1 < r.size()) {
                    EXPECT_LT(r[i].time, r[i + 1].time) << "record " << i;
                    EXPECT_LE(r[i].count, spawnsThatFit(r[i + 1].time - r[i].time)) << "record " << i;
                }
            }
            EXPECT_GE(scripts[w][l].length, 60);
            EXPECT_LE(scripts[w][l].length, 180);
        }
    }
}

TEST_F(LevelScripts, BossLevelsEndWithTheWorldsBoss) {
    for (int w = 0; w < 9; ++w) {
        for (int l = 0; l < 15; ++l) {
            const auto& r = scripts[w][l].records;
            ASSERT_FALSE(r.empty());
            SCOPED_TRACE(std::to_string(w) + "_" + std::to_string(l));
            for (std::size_t i = 0; i + 1 < r.size(); ++i) EXPECT_LT(r[i].type, 20) << "record " << i;
            if (isBoss(l)) {
                EXPECT_EQ(r.back().type, kWorldBoss[static_cast<std::size_t>(w)] + 20);
                EXPECT_EQ(r.back().count, 1);
            } else {
                EXPECT_LT(r.back().type, 20);
            }
        }
    }
}

TEST_F(LevelScripts, ZombieTypesArriveWorldByWorld) {
    int highestSoFar = -1;
    for (int w = 0; w < 9; ++w) {
        std::set<int> types;
        for (int l = 0; l < 15; ++l)
            for (const Rec& r : scripts[w][l].records)
                if (r.type < 20) types.insert(r.type);
        ASSERT_FALSE(types.empty());
        if (w == 0) {
            EXPECT_EQ(types, (std::set<int>{0, 1, 2}));
        }
        if (w < 7) {
            EXPECT_LT(*types.rbegin(), 13) << "world " << w;
        }
        EXPECT_GE(*types.rbegin(), highestSoFar) << "world " << w;
        highestSoFar = *types.rbegin();
    }
}

TEST_F(LevelScripts, PressureHoldsUpThroughAWorld) {
    // Blood to shoot away per second of script, boss records aside, in the order the levels open.
    // Within a world a level asks at least nine tenths of the hardest ordinary level before it (a level
    // just before the next gun is in reach may be eased a little), and the world closes harder than it
    // opened. A new world may open below the last one's end: the player arrives with the last world's
    // gear and its first levels are a breather.
    for (int w = 0; w < 9; ++w) {
        double hardest = 0.0;
        double first = 0.0;
        double last = 0.0;
        for (int l = 0; l < 15; ++l) {
            if (isBoss(l)) continue;
            double blood = 0.0;
            for (const Rec& r : scripts[w][l].records)
                if (r.type < 15) blood += clearBlood(r.type) * r.count;
            const double pressure = blood / scripts[w][l].length;
            EXPECT_GE(pressure, 0.9 * hardest) << w << "_" << l;
            hardest = std::max(hardest, pressure);
            if (l == 0) first = pressure;
            last = pressure;
        }
        EXPECT_GT(last, first) << "world " << w;
    }
}

TEST_F(LevelScripts, FirstWorldOpensGently) {
    // World 0 level 0 is the first battle of a fresh profile: few, weak zombies from second 1.
    const auto& r = scripts[0][0].records;
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(r.front().time, 1);
    int zombies = 0;
    for (const Rec& x : r) {
        EXPECT_EQ(x.type, 0);
        zombies += x.count;
    }
    EXPECT_LE(zombies, 20);
}

}  // namespace
