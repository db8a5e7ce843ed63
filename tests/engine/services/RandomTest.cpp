#include <gtest/gtest.h>

#include <vector>

#include "engine/services/Random.h"

namespace {

std::vector<int> draw(int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(eng::randomInt());
    return out;
}

TEST(Random, SeedFortyTwoMatchesThePublishedPcg32Output) {
    // pcg32 with state seed 42 on stream 54 gives 0xa15c02b7 0x7b47f409 0xba1d3330 0x83d2f293
    // 0xbfa4784b 0xcbed606e; randomInt() answers their top 31 bits.
    eng::seedRandom(42);
    EXPECT_EQ(draw(6), (std::vector<int>{0x50ae015b, 0x3da3fa04, 0x5d0e9998, 0x41e97949, 0x5fd23c25, 0x65f6b037}));
}

TEST(Random, SeedOneGivesTheStoredSequenceAndReseedingRestartsIt) {
    eng::seedRandom(1);
    const std::vector<int> first = draw(8);
    EXPECT_EQ(first, (std::vector<int>{1303768788, 102301220, 1733033079, 1091961322, 1243563641, 230354673, 1475295128,
                                       1689929148}));
    draw(100);
    eng::seedRandom(1);
    EXPECT_EQ(draw(8), first);
    eng::seedRandom(2);
    EXPECT_NE(draw(8), first);
}

TEST(Random, ValuesCoverTheRangeEvenly) {
    eng::seedRandom(7);
    int even = 0;
    int below = 0;
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) {
        const int v = eng::randomInt();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, eng::kRandomMax);
        even += v % 2 == 0;
        below += v < eng::kRandomMax / 2;
    }
    // The game draws "even or odd" and "modulo 100": both halves must come up about equally.
    EXPECT_NEAR(even, kDraws / 2, 400);
    EXPECT_NEAR(below, kDraws / 2, 400);
}

}  // namespace
