// Spot checks of the constant tables: their sizes, the values that are easy to mistype, and
// the patterns that whole columns follow.

#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "engine/skeleton/SkeletonData.h"
#include "game/battle/ObjectBullet.h"
#include "game/battle/ObjectRobot.h"
#include "game/data/ControlData.h"

namespace {

using CD = ControlData;

// The pattern must take exactly one int. Text beyond 63 characters is cut off by snprintf.
// Returning a std::string makes EXPECT_EQ compare contents with a char pointer table entry, not
// addresses: "gun_%02d" with 5 gives "gun_05".
std::string format2(const char* pattern, int n) {
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, n);
    return buf;
}

// The table sizes the game relies on, checked when this file compiles.
static_assert(std::size(CD::arrSpeedZombie) == 15u);
// The zombie tables share one index, the zombie type, so a new type needs a row in each of them.
static_assert(std::size(CD::arrTimeZombieAttack) == 15u);
static_assert(std::size(CD::arrZombieBlood) == 15u);
static_assert(std::size(CD::arrZombieDamage) == 15u);
static_assert(std::size(CD::arrZombieExp) == 15u);
static_assert(std::size(CD::arrZombieLocation) == 15u);
// std::size would see only the outer 16, so the nested tables are measured by total element count:
// 16 guns, 6 levels and 2 values make 192.
static_assert(sizeof(CD::arrGunInfo) / sizeof(float) == 16u * 6u * 2u);
static_assert(sizeof(CD::arrGunCostUpgrade) / sizeof(int) == 16u * 6u * 3u);
static_assert(std::size(CD::arrGunRequireLevel) == 16u);
// One more than the number of guns, because index 16 is a bullet that belongs to no gun row.
static_assert(std::size(CD::arrBulletRadius) == 17u);
static_assert(sizeof(CD::arrBodyInfo) / sizeof(float) == 5u * 6u);
static_assert(sizeof(CD::arrBodyCostUpgrade) / sizeof(int) == 5u * 6u * 3u);
static_assert(std::size(CD::arrBodyRequireLevel) == 5u);
// Two skills with 11 levels each, 0 to 10, the same range that the skill level getter clamps to.
static_assert(sizeof(CD::arrSkillCost) / sizeof(int) == 22u);
static_assert(sizeof(CD::arrSkillInfo) / sizeof(int) == 22u);
static_assert(std::size(CD::arrSkillBombTime) == 11u);
// One threshold for each level from 1 to 30, with index i starting level i + 1.
static_assert(std::size(CD::arrExpLevel) == 30u);
// A flat table of 35 rows with three strings each.
static_assert(std::size(CD::arrFileSpineRender) == 105u);
// Five animation names for each of the 15 zombie types, also stored flat.
static_assert(std::size(CD::arrZombieAnimation) == 75u);
static_assert(std::size(CD::arrSupportImgIcon) == 4u);
static_assert(std::size(CD::arrSupportName) == 4u);
static_assert(std::size(CD::arrSupportInfoText) == 4u);
static_assert(std::size(CD::arrGunImgIcon) == 16u);
static_assert(std::size(CD::arrGunName) == 16u);
static_assert(std::size(CD::arrBodyImgIcon) == 5u);
static_assert(std::size(CD::arrBodyName) == 5u);
static_assert(std::size(CD::arrBodyInfoText) == 5u);
// These four run parallel to the gun tables in ControlData and must grow together with them.
static_assert(std::size(ObjectRobot::arrDistanceBullet) == 16u);
static_assert(std::size(ObjectRobot::arrFileGunSkin) == 16u);
static_assert(std::size(ObjectRobot::arrFileGunAnimation) == 16u);
static_assert(std::size(ObjectRobot::arrSpineEffectAnimation) == 16u);
// The bullet tables again have the extra entry at index 16.
static_assert(std::size(ObjectBullet::arrSpeedBullet) == 17u);
static_assert(std::size(ObjectBullet::arrSpineAnimation) == 17u);
static_assert(std::size(ObjectBullet::arrNameExplisionAnimation) == 17u);

TEST(ControlDataTables, Zombies) {
    for (int t = 0; t < 15; ++t) {
        // These columns are the same for every type, so the loop covers them whole and the checks
        // below pick single values from the others.
        EXPECT_EQ(CD::arrSpeedZombie[t][1], 0.0f) << t;
        EXPECT_EQ(CD::arrZombieLocation[t][0], 1500) << t;
    }
    EXPECT_EQ(CD::arrSpeedZombie[2][0], 120.0f);
    EXPECT_EQ(CD::arrSpeedZombie[10][0], 80.0f);
    EXPECT_EQ(CD::arrSpeedZombie[13][0], 80.0f);
    EXPECT_EQ(CD::arrTimeZombieAttack[5], 1.0f);
    EXPECT_EQ(CD::arrTimeZombieAttack[9], 4.0f);
    // 1.8 has no exact float form, but the same literal rounds to the same float on both sides, so
    // equality holds.
    EXPECT_EQ(CD::arrTimeZombieAttack[13], 1.8f);
    EXPECT_EQ(CD::arrTimeZombieAttack[14], 2.6f);
    EXPECT_EQ(CD::arrZombieBlood[1], 10000.0f);
    EXPECT_EQ(CD::arrZombieBlood[12], 5000.0f);
    EXPECT_EQ(CD::arrZombieBlood[13], 300000.0f);
    EXPECT_EQ(CD::arrZombieBlood[14], 600000.0f);
    EXPECT_EQ(CD::arrZombieDamage[2], 160.0f);
    EXPECT_EQ(CD::arrZombieDamage[9], 200.0f);
    EXPECT_EQ(CD::arrZombieDamage[14], 800.0f);
    EXPECT_EQ(CD::arrZombieExp[0], 2);
    EXPECT_EQ(CD::arrZombieExp[11], 30);
    EXPECT_EQ(CD::arrZombieExp[12], 90);
    EXPECT_EQ(CD::arrZombieLocation[1][2], 428);
    EXPECT_EQ(CD::arrZombieLocation[5][1], 420);
    EXPECT_EQ(CD::arrZombieLocation[5][2], 500);
    EXPECT_EQ(CD::arrZombieLocation[6][2], 800);
    EXPECT_EQ(CD::arrZombieLocation[12][1], 392);
    EXPECT_EQ(CD::arrZombieLocation[13][2], 900);
    EXPECT_EQ(CD::arrZombieLocation[14][2], 520);
}

TEST(ControlDataTables, Guns) {
    // Intervals are the floats nearest the decimal values, so they compare exactly.
    EXPECT_EQ(CD::arrGunInfo[0][0][0], 4.0f);
    // The indexes are gun, level and column, where column 1 is the interval. For gun 0 it falls to
    // 0.20 at level 5.
    EXPECT_EQ(CD::arrGunInfo[0][1][1], 0.28f);
    EXPECT_EQ(CD::arrGunInfo[0][5][1], 0.20f);
    EXPECT_EQ(CD::arrGunInfo[1][5][1], 0.10f);
    EXPECT_EQ(CD::arrGunInfo[3][5][0], 34.0f);
    EXPECT_EQ(CD::arrGunInfo[4][4][0], 47.0f);
    EXPECT_EQ(CD::arrGunInfo[6][3][0], 120.0f);
    EXPECT_EQ(CD::arrGunInfo[9][0][0], 114.0f);
    EXPECT_EQ(CD::arrGunInfo[11][1][0], 450.0f);
    EXPECT_EQ(CD::arrGunInfo[14][3][0], 390.0f);
    EXPECT_EQ(CD::arrGunInfo[15][5][0], 600.0f);
    // The three lasers have the longest intervals, 1.28 down to 1.18.
    for (int g : {5, 10, 15}) {
        // The first check is level 0 and the second level 5, the top row.
        EXPECT_EQ(CD::arrGunInfo[g][0][1], 1.28f) << g;
        EXPECT_EQ(CD::arrGunInfo[g][5][1], 1.18f) << g;
        EXPECT_EQ(CD::arrBulletRadius[g], 20.0f) << g;
    }

    // A reference to the whole array keeps its dimensions in the type, so a change in the table's
    // shape stops this from compiling.
    const int(&c)[16][6][3] = CD::arrGunCostUpgrade;
    // Takes one cost row by reference and compares its three numbers in stored order.
    auto eq3 = [](const int(&v)[3], int m, int g, int s) { return v[0] == m && v[1] == g && v[2] == s; };
    EXPECT_TRUE(eq3(c[0][0], 0, 50, 50));
    EXPECT_TRUE(eq3(c[3][1], 700, 200, 400));
    // Costs do not rise in every column. From row 1 to row 2 of gun 3 the first number goes from
    // 700 to 1000, while the others fall from 200 to 150 and from 400 to 200.
    EXPECT_TRUE(eq3(c[3][2], 1000, 150, 200));
    EXPECT_TRUE(eq3(c[6][1], 1200, 800, 1000));
    EXPECT_TRUE(eq3(c[6][2], 1500, 600, 1000));
    EXPECT_TRUE(eq3(c[8][4], 3500, 1000, 1500));
    EXPECT_TRUE(eq3(c[12][0], 2200, 1200, 1800));
    EXPECT_TRUE(eq3(c[13][0], 2200, 1300, 2000));
    EXPECT_TRUE(eq3(c[13][3], 4000, 1800, 2800));
    EXPECT_TRUE(eq3(c[15][5], 5000, 1800, 2800));
    // The top row repeats the last paid step.
    for (int g = 0; g < 16; ++g) EXPECT_TRUE(eq3(c[g][5], c[g][4][0], c[g][4][1], c[g][4][2])) << g;

    // Required levels never fall with the gun index, but they are not unique: guns 4 and 5 both
    // need level 9.
    const int required[16] = {0, 3, 5, 7, 9, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29};
    for (int g = 0; g < 16; ++g) EXPECT_EQ(CD::arrGunRequireLevel[g], required[g]) << g;
}

TEST(ControlDataTables, BulletsAndBodies) {
    EXPECT_EQ(CD::arrBulletRadius[0], 5.0f);
    EXPECT_EQ(CD::arrBulletRadius[3], 120.0f);
    EXPECT_EQ(CD::arrBulletRadius[9], 80.0f);
    // The extra bullet has its own radius here and its own speed below, so neither can be looked
    // up through a gun's tables.
    EXPECT_EQ(CD::arrBulletRadius[16], 80.0f);
    EXPECT_EQ(ObjectBullet::arrSpeedBullet[0], 800.0f);
    EXPECT_EQ(ObjectBullet::arrSpeedBullet[3], 1000.0f);
    EXPECT_EQ(ObjectBullet::arrSpeedBullet[8], 500.0f);
    EXPECT_EQ(ObjectBullet::arrSpeedBullet[13], 500.0f);
    EXPECT_EQ(ObjectBullet::arrSpeedBullet[16], 1000.0f);

    EXPECT_EQ(CD::arrBodyInfo[0][0], 1000.0f);
    EXPECT_EQ(CD::arrBodyInfo[1][5], 20000.0f);
    EXPECT_EQ(CD::arrBodyInfo[3][2], 35000.0f);
    EXPECT_EQ(CD::arrBodyInfo[4][5], 82000.0f);
    // The indexes are body, level and cost column, as in the gun cost table.
    const int(&b)[5][6][3] = CD::arrBodyCostUpgrade;
    // The first row of the starting body costs nothing, unlike that of gun 0, which is 0, 50, 50.
    EXPECT_EQ(b[0][0][0] + b[0][0][1] + b[0][0][2], 0);
    EXPECT_EQ(b[1][1][2], 300);
    EXPECT_EQ(b[3][0][1], 800);
    EXPECT_EQ(b[4][4][0], 6500);
    EXPECT_EQ(b[4][1][1], 2400);
    // The required level is five times the body index.
    const int required[5] = {0, 5, 10, 15, 20};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(CD::arrBodyRequireLevel[i], required[i]) << i;
}

TEST(ControlDataTables, SkillsAndExperience) {
    // Both skills share one cost row, so a change for one skill alone has to split this
    // expectation. The cost stays at 10000 for the last three levels.
    const int cost[11] = {500, 1200, 3000, 3900, 4900, 6000, 7200, 8400, 10000, 10000, 10000};
    // The two skill rows run in opposite directions: this one falls from 60 to 15 while the next
    // rises from 150 to 870. Code that reads the table must know which skill it has. In both,
    // levels 0 and 1 have the same value.
    const int shield[11] = {60, 60, 57, 53, 49, 45, 41, 36, 30, 23, 15};
    const int rain[11] = {150, 150, 200, 250, 300, 370, 450, 540, 640, 750, 870};
    const int rainTime[11] = {60, 60, 57, 53, 49, 45, 41, 37, 33, 29, 25};
    // The loop covers levels 0 to 10, so level 0 has a row of its own in each of these tables.
    for (int l = 0; l < 11; ++l) {
        EXPECT_EQ(CD::arrSkillCost[0][l], cost[l]) << l;
        EXPECT_EQ(CD::arrSkillCost[1][l], cost[l]) << l;
        EXPECT_EQ(CD::arrSkillInfo[0][l], shield[l]) << l;
        EXPECT_EQ(CD::arrSkillInfo[1][l], rain[l]) << l;
        EXPECT_EQ(CD::arrSkillBombTime[l], rainTime[l]) << l;
    }

    EXPECT_EQ(CD::arrExpLevel[0], 0);
    EXPECT_EQ(CD::arrExpLevel[1], 500);
    EXPECT_EQ(CD::arrExpLevel[8], 14000);
    EXPECT_EQ(CD::arrExpLevel[10], 29000);
    EXPECT_EQ(CD::arrExpLevel[18], 100000);
    EXPECT_EQ(CD::arrExpLevel[28], 350000);
    EXPECT_EQ(CD::arrExpLevel[29], 500000);
    // The thresholds must rise strictly. If two were equal, one total would reach both at once and
    // the level between them could never be shown.
    for (int i = 1; i < 30; ++i) EXPECT_LT(CD::arrExpLevel[i - 1], CD::arrExpLevel[i]) << i;
}

TEST(ControlDataTables, SkeletonRows) {
    // Row r takes three entries: the key at 3 * r, the skeleton file after it and the atlas last.
    // Row 17 is therefore at 51, 52 and 53.
    for (int r = 0; r < CD::kSpineRowsFilled; ++r) {
        const std::string_view key = CD::arrFileSpineRender[3 * r];
        const std::string_view json = CD::arrFileSpineRender[3 * r + 1];
        const std::string_view atlas = CD::arrFileSpineRender[3 * r + 2];
        // The key is the row number as decimal text, and the comparison is by content. Moving a
        // row means renumbering its key.
        EXPECT_EQ(key, std::to_string(r));
        EXPECT_TRUE(json.starts_with("spine/") && json.ends_with(".json")) << r;
        EXPECT_TRUE(atlas.starts_with("spine/") && atlas.ends_with(".atlas")) << r;
    }
    for (int i = 3 * CD::kSpineRowsFilled; i < 3 * CD::kSpineRows; ++i) {
        // Unused rows come after the filled ones and must not be null, since building a string
        // from a null pointer is undefined.
        ASSERT_NE(CD::arrFileSpineRender[i], nullptr) << i;
        EXPECT_STREQ(CD::arrFileSpineRender[i], "") << i;
    }
    // Keys follow the row number, file numbers do not: there is no zombie_13.
    EXPECT_STREQ(CD::arrFileSpineRender[3 * 17], "17");
    EXPECT_STREQ(CD::arrFileSpineRender[3 * 17 + 1], "spine/zombie_14.json");
    // Up to row 16 the file number is the row minus 4, and from row 17 on it is the row minus 3:
    // 16 gives zombie_12, 17 gives zombie_14 and 19 gives zombie_16.
    EXPECT_STREQ(CD::arrFileSpineRender[3 * 16 + 1], "spine/zombie_12.json");
    EXPECT_STREQ(CD::arrFileSpineRender[3 * 19 + 1], "spine/zombie_16.json");
    // Zombie type t uses row t + 5, so the types fill rows 5 to 19. They all share one atlas.
    for (int t = 0; t < 15; ++t) EXPECT_STREQ(CD::arrFileSpineRender[3 * (t + 5) + 2], "spine/group_zombie.atlas") << t;
    EXPECT_STREQ(CD::arrFileSpineRender[3 * 0 + 1], "spine/character.json");
    EXPECT_STREQ(CD::arrFileSpineRender[3 * 4 + 1], "spine/effect_explosion.json");
    EXPECT_STREQ(CD::arrFileSpineRender[3 * 21 + 2], "spine/effect_heal_zombie.atlas");
    EXPECT_STREQ(CD::arrFileSpineRender[3 * 25 + 1], "spine/support_04.json");
    // Sharing an atlas is not limited to the rows of the zombie types: row 26 uses theirs, and
    // rows 28 and 31 have one in common.
    EXPECT_STREQ(CD::arrFileSpineRender[3 * 26 + 2], "spine/group_zombie.atlas");
    EXPECT_STREQ(CD::arrFileSpineRender[3 * 28 + 2], "spine/group_ui_start_end.atlas");
    EXPECT_STREQ(CD::arrFileSpineRender[3 * 31 + 1], "spine/ui_end_game.json");
    EXPECT_STREQ(CD::arrFileSpineRender[3 * 31 + 2], "spine/group_ui_start_end.atlas");
}

TEST(ControlDataTables, ZombieAnimations) {
    const char* names[5] = {"move", "attack", "die", "disappear", "appear"};
    for (int t = 0; t < 15; ++t) {
        // The position within a group is the same for every type, so code can add a fixed offset
        // to 5 * t. The "die" entry of type 2 is at 5 * 2 + 2 = 12.
        for (int c = 0; c < 5; ++c) EXPECT_STREQ(CD::arrZombieAnimation[5 * t + c], names[c]) << t << "," << c;
    }
}

TEST(ControlDataTables, NamesAndIcons) {
    // Icon files count from 00, the same as the table index, and are padded to two digits.
    for (int g = 0; g < 16; ++g) EXPECT_EQ(CD::arrGunImgIcon[g], format2("craft/ig%02d.png", g));
    for (int b = 0; b < 5; ++b) {
        EXPECT_EQ(CD::arrBodyImgIcon[b], format2("craft/ib%02d.png", b));
        // The texts count from 1, unlike the icons: body 0 has "BODY INFO TEXT 1".
        EXPECT_EQ(CD::arrBodyInfoText[b], format2("BODY INFO TEXT %d", b + 1));
    }
    for (int i = 0; i < 4; ++i) EXPECT_EQ(CD::arrSupportImgIcon[i], format2("equip/ics%02d.png", i));
    EXPECT_STREQ(CD::arrGunName[0], "Barry Gun");
    EXPECT_STREQ(CD::arrGunName[1], "M1 Assault Gun");
    EXPECT_STREQ(CD::arrGunName[4], "G1 Missile Gun");
    EXPECT_STREQ(CD::arrGunName[8], "F2 Thunder Gun");
    EXPECT_STREQ(CD::arrGunName[12], "T3 Rifle Gun");
    EXPECT_STREQ(CD::arrGunName[15], "S3 Laser Gun");
    EXPECT_STREQ(CD::arrBodyName[0], "Barry");
    EXPECT_STREQ(CD::arrBodyName[3], "Dreadnaut");
    EXPECT_STREQ(CD::arrBodyName[4], "Reaper");
    EXPECT_STREQ(CD::arrSupportName[1], "SP Dreadnaut");
    EXPECT_STREQ(CD::arrSupportName[3], "SP Recyclopse");
    EXPECT_STREQ(CD::arrSupportInfoText[0], "Deal 10% more damage");
    EXPECT_STREQ(CD::arrSupportInfoText[2], "Regain 20 health every 20 s");
    EXPECT_STREQ(CD::arrSupportInfoText[3], "Take 10% less damage from zombies");
}

TEST(ControlDataTables, RobotGunAnimations) {
    // The family of gun g > 0 is (g - 1) % 5: assault, rifle, thunder, missile, laser.
    const char* flash[5] = {"gun_01_shoot", "gun_02_shoot", "gun_03_shoot", "gun_04_shoot", "gun_04_shoot"};
    for (int g = 0; g < 16; ++g) {
        SCOPED_TRACE(g);
        // These are the guns with (g - 1) % 5 equal to 4, the last of each family cycle.
        const bool laser = g == 5 || g == 10 || g == 15;
        EXPECT_EQ(ObjectRobot::arrFileGunSkin[g], format2("gun_%02d", g));
        EXPECT_STREQ(ObjectRobot::arrFileGunAnimation[g], laser ? "shoot_laser" : "shoot");
        // Gun 0 stands outside the cycle and needs its own branch, since (0 - 1) % 5 is -1 in C++
        // and would read before the array. For gun 7 the index is 6 % 5 = 1, so it uses
        // "gun_02_shoot".
        EXPECT_STREQ(ObjectRobot::arrSpineEffectAnimation[g], g == 0 ? "gun_01_shoot" : flash[(g - 1) % 5]);
        EXPECT_EQ(ObjectRobot::arrDistanceBullet[g], 80.0f);
    }
}

TEST(ControlDataTables, BulletAnimations) {
    const char* burst[5] = {"gun_01_explosion", "gun_02_explosion", "gun_03_explosion", "gun_04_explosion",
                            "gun_05_explosion"};
    // Stops at 16 because the last bullet follows neither pattern and is checked by name after the
    // loop.
    for (int t = 0; t < 16; ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(ObjectBullet::arrSpineAnimation[t], format2("gun_%02d_bullet", t));
        // Bullets follow the same cycle of five as the guns, but here the fifth family has its own
        // entry instead of sharing the fourth's. Type 9 gives 8 % 5 = 3, so it uses
        // "gun_04_explosion".
        EXPECT_STREQ(ObjectBullet::arrNameExplisionAnimation[t], t == 0 ? "gun_01_explosion" : burst[(t - 1) % 5]);
    }
    EXPECT_STREQ(ObjectBullet::arrSpineAnimation[16], "nuclear");
    EXPECT_STREQ(ObjectBullet::arrNameExplisionAnimation[16], "nuclear_explosion");
}

TEST(ObjectRobotStatics, StartNeutralAndReset) {
    // The fields are static and this test has no fixture, so it resets them first instead of
    // relying on what earlier code in the process left behind.
    ObjectRobot::resetStatics();
    EXPECT_EQ(ObjectRobot::ratioDamage, 1.0f);
    EXPECT_EQ(ObjectRobot::ratioBlood, 1.0f);
    EXPECT_EQ(ObjectRobot::ratioZombieDamage, 1.0f);
    EXPECT_FALSE(ObjectRobot::isBootBlood);
    EXPECT_EQ(ObjectRobot::varCenter, eng::Vec2(180.0f, 448.0f));

    // Every field is moved away from its starting value, so the second round of checks catches one
    // that resetStatics() leaves out. The first round alone could pass on values that had never
    // changed.
    ObjectRobot::ratioDamage = 1.1f;
    ObjectRobot::ratioBlood = 1.2f;
    ObjectRobot::ratioZombieDamage = 0.9f;
    ObjectRobot::isBootBlood = true;
    ObjectRobot::varCenter = {1.0f, 2.0f};
    // Also leaves the neutral values in place for whatever test runs next.
    ObjectRobot::resetStatics();
    EXPECT_EQ(ObjectRobot::ratioDamage, 1.0f);
    EXPECT_EQ(ObjectRobot::ratioBlood, 1.0f);
    EXPECT_EQ(ObjectRobot::ratioZombieDamage, 1.0f);
    EXPECT_FALSE(ObjectRobot::isBootBlood);
    EXPECT_EQ(ObjectRobot::varCenter, eng::Vec2(180.0f, 448.0f));
}

TEST(ControlDataTables, CachedSkeletonByKeyAndByRow) {
    // The cache is static and shared with other tests, so entries left there could turn a miss
    // into a hit.
    CD::skeleRendererCache.clear();
    // An empty skeleton is enough, since the test only asks whether this same object comes back.
    const auto data = std::make_shared<eng::SkeletonData>();
    // Stored under the table's own key for row 5, so the lookup by key and the lookup by row must
    // meet at one entry.
    CD::skeleRendererCache[CD::arrFileSpineRender[3 * 5]] = data;
    struct Case {
        const char* name;
        std::shared_ptr<const eng::SkeletonData> got;
        bool found;
    };
    // The lookups run while this array is being built, so the entry has to be in the cache by now.
    // A null key and rows on either side of the table are valid questions that must simply not
    // find the object; the row has to be checked before it is used as an index.
    const Case cases[] = {
        {"the row's key", CD::cachedSkeleton(CD::arrFileSpineRender[3 * 5]), true},
        {"the row", CD::cachedSkeletonRow(5), true},
        {"a key not cached", CD::cachedSkeleton("6"), false},
        {"no key", CD::cachedSkeleton(nullptr), false},
        {"a row not cached", CD::cachedSkeletonRow(6), false},
        {"a row without a key", CD::cachedSkeletonRow(CD::kSpineRows - 1), false},
        {"a row below the table", CD::cachedSkeletonRow(-1), false},
        {"a row past the table", CD::cachedSkeletonRow(CD::kSpineRows), false},
    };
    // Comparing shared pointers compares addresses, so a hit must return the cached object itself
    // and not an equal copy.
    for (const Case& c : cases) EXPECT_EQ(c.got == data, c.found) << c.name;
    // Empties the shared cache again so the test object does not stay behind for later tests.
    CD::skeleRendererCache.clear();
}

}  // namespace
