// Reading saved numbers as table rows: inside the range they pass through, outside they stop
// at the nearest end.

#include <gtest/gtest.h>

#include <climits>

#include "game/data/TableIndex.h"

namespace {

TEST(TableIndex, ClampsToTheRowsOfEachTable) {
    struct Case {
        const char* name;
        int (*read)(int);
        int lo;
        int hi;
    };
    const Case cases[] = {
        {"gun", TableIndex::gun, 0, 15},
        {"gunOrNone", TableIndex::gunOrNone, -1, 15},
        {"body", TableIndex::body, 0, 4},
        {"itemLevel", TableIndex::itemLevel, 0, 5},
        {"skill", TableIndex::skill, 0, 1},
        {"skillLevel", TableIndex::skillLevel, 0, 10},
        {"support", TableIndex::support, 0, 3},
        {"world", TableIndex::world, 0, 8},
        {"level", TableIndex::level, 0, 14},
        {"zombieType", TableIndex::zombieType, 0, 14},
        {"bulletType", TableIndex::bulletType, 0, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int v = c.lo; v <= c.hi; ++v) EXPECT_EQ(c.read(v), v);
        EXPECT_EQ(c.read(c.lo - 1), c.lo);
        EXPECT_EQ(c.read(INT_MIN), c.lo);
        EXPECT_EQ(c.read(c.hi + 1), c.hi);
        EXPECT_EQ(c.read(INT_MAX), c.hi);
    }
}

TEST(TableIndex, ASupportItemOutsideTheTableIsNone) {
    // The battle takes no item then, and the equipment screen must show the same.
    for (int v : {-1, 0, 3}) EXPECT_EQ(TableIndex::supportOrNone(v), v);
    for (int v : {-2, 4, 7, INT_MIN, INT_MAX}) EXPECT_EQ(TableIndex::supportOrNone(v), -1) << v;
}

static_assert(TableIndex::itemLevel(6) == 5, "usable in constant expressions");

}  // namespace
