// The built content holds every file, skin and animation that the game's tables and code name,
// and each of them loads.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/services/FileUtils.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonLoader.h"
#include "game/battle/ObjectBullet.h"
#include "game/battle/ObjectRobot.h"
#include "game/data/ControlData.h"
#include "game/shell/SceneLoad.h"
#include "tests/support/TestEnv.h"

namespace {

// Checks the built content against three sources of names: the static path tables, the skeleton
// rows with the skins and animations played on them, and the string literals found by scanning the
// game's sources. The helper checks are non-fatal, so one run can report many missing names.
// Skeletons mostly come through row(), which walks the skeleton table in strides of three. The
// last test reads the source tree at run time, so it needs that tree beside the built content.
class ManifestTest : public ::testing::Test {
protected:
    void SetUp() override { qmtest::resetEngine(); }

    // An empty path from the lookup counts as a missing file.
    static void expectFile(const std::string& file) {
        EXPECT_FALSE(eng::fullPathForContent(file).empty()) << "missing content file " << file;
    }
    // The skeleton of a row of the skeleton table, loaded as the loading scene does.
    static std::shared_ptr<const eng::SkeletonData> row(int r) {
        // Row r owns entries 3r to 3r + 2, with the JSON second and the atlas third: row 2 reads
        // entries 7 and 8.
        return eng::loadSkeleton(ControlData::arrFileSpineRender[3 * r + 1], ControlData::arrFileSpineRender[3 * r + 2],
                                 1.0f);
    }
    // The lookup result is an index, so 0 is a valid hit and only a negative value means the name
    // is absent.
    static void expectAnimation(const eng::SkeletonData& d, const std::string& name) {
        EXPECT_GE(d.findAnimation(name), 0) << d.jsonFile << " has no animation " << name;
    }
    static void expectSkin(const eng::SkeletonData& d, const std::string& name) {
        EXPECT_GE(d.findSkin(name), 0) << d.jsonFile << " has no skin " << name;
    }
};

TEST_F(ManifestTest, EveryFileOfTheGamesTablesExists) {
    // The bounds here are written out, so they have to follow the tables when those change. The
    // image loop is inclusive and covers 73 entries.
    for (int i = 0; i < 24; ++i) expectFile(SceneLoad::arrFileSound[i]);
    for (int i = 0; i < 13; ++i) expectFile(SceneLoad::arrSpineLoadGeneral[i]);
    for (int i = 0; i <= 72; ++i) expectFile(SceneLoad::arrFileImg[i]);
    for (const char* f : ControlData::arrGunImgIcon) expectFile(f);
    for (const char* f : ControlData::arrBodyImgIcon) expectFile(f);
    for (const char* f : ControlData::arrSupportImgIcon) expectFile(f);
    for (const char* f : {"raw/bgm_menu.mp3", "raw/bgm_gp.mp3", "raw/mission_complete.mp3", "load/bg_load.png",
                          "fonts/fonts_game.ttf", "spine/effect_shoot.json", "spine/effect_shoot.atlas"}) {
        expectFile(f);
    }
}

TEST_F(ManifestTest, EverySkeletonRowLoadsWithItsSkinsAndAnimations) {
    for (int r = 0; r < ControlData::kSpineRowsFilled; ++r) {
        const auto d = row(r);
        // Fatal, because the next check dereferences d. The null test comes first so that empty()
        // is not called on a null pointer.
        ASSERT_TRUE(d && !d->empty()) << "row " << r << " " << ControlData::arrFileSpineRender[3 * r + 1];
        expectSkin(*d, "default");
    }
    const auto body = row(0);
    // Skins run from character_01 to character_05; the fixed 0 before %d suits single digits only.
    for (int b = 1; b <= 5; ++b) {
        char skin[16];
        std::snprintf(skin, sizeof skin, "character_0%d", b);
        expectSkin(*body, skin);
    }
    for (const char* a : {"idle", "die"}) expectAnimation(*body, a);
    const auto gun = row(1);
    // Skin and animation of a gun share one index.
    for (int g = 0; g < 16; ++g) {
        expectSkin(*gun, ObjectRobot::arrFileGunSkin[g]);
        expectAnimation(*gun, ObjectRobot::arrFileGunAnimation[g]);
    }
    for (const char* a : {"idle", "die"}) expectAnimation(*gun, a);
    const auto bullets = row(2);
    const auto bursts = row(4);
    // Each bullet type needs two animations at the same index: the flight in row 2 and the
    // explosion in row 4.
    for (int t = 0; t < 17; ++t) {
        expectAnimation(*bullets, ObjectBullet::arrSpineAnimation[t]);
        expectAnimation(*bursts, ObjectBullet::arrNameExplisionAnimation[t]);
    }
    const auto shot = eng::loadSkeleton("spine/effect_shoot.json", "spine/effect_shoot.atlas", 1.0f);
    ASSERT_FALSE(shot->empty());
    // The condition skips guns 5, 10 and 15. Gun 0 also divides by 5 but is kept by the second
    // half, so 13 of the 16 are checked.
    for (int g = 0; g < 16; ++g) {
        // The laser guns play no muzzle flash.
        if (g % 5 != 0 || g == 0) expectAnimation(*shot, ObjectRobot::arrSpineEffectAnimation[g]);
    }
    // Type t lives in row t + 5 and has five consecutive names from 5t: type 2 uses row 7 and
    // names 10 to 14.
    for (int t = 0; t < 15; ++t) {
        const auto zombie = row(t + 5);
        for (int c = 0; c < 5; ++c) expectAnimation(*zombie, ControlData::arrZombieAnimation[5 * t + c]);
    }
    // The pointer returned by row() is a temporary that lives to the end of the full expression,
    // so the reference stays valid during the call.
    for (const char* a : {"appear", "idle", "disappear"}) expectAnimation(*row(20), a);
    expectAnimation(*row(21), "heal_zombie");
    for (int s = 22; s <= 25; ++s) expectAnimation(*row(s), "idle");
    for (const char* a : {"zombie_06_bomb", "zombie_14_bomb", "zombie_15_bomb"}) expectAnimation(*row(26), a);
    for (const char* a : {"effect_recent_gun", "effect_recent_zone", "effect_recent_boss_level", "effect_recent_level",
                          "effect_tab_quest", "effect_tab_item", "effect_reward", "effect_button_craft",
                          "effect_button_quest"}) {
        expectAnimation(*row(27), a);
    }
    expectAnimation(*row(28), "danger");
    expectAnimation(*row(29), "tutorial");
    expectAnimation(*row(30), "idle");
    expectAnimation(*row(31), "defeated");
}

// Content names written into the game's code: every literal path exists (formats expanded over the
// numbers the code can give them), and every animation the code plays by name exists somewhere.
TEST_F(ManifestTest, EveryNameInTheGamesCodeExists) {
    const std::filesystem::path game = std::filesystem::path(qmtest::sourceDir()) / "game";
    // Stops here if the folder is absent, since the directory iterator below would throw.
    ASSERT_TRUE(std::filesystem::exists(game));
    // Group 1 is the path without its quotes. Exactly one folder is accepted, and % is allowed so
    // that printf formats are collected too.
    const std::regex path(R"re("([a-z_]+/[A-Za-z0-9_%.]+\.(png|jpg|mp3|json|atlas|ttf|txt))")re");
    // Catches only literal names played on track 0; names passed through a table or variable do
    // not match.
    const std::regex played(R"re(setAnimation\(0, "([a-z_0-9]+)")re");
    std::set<std::string> files;
    std::set<std::string> animations;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(game)) {
        if (!entry.is_regular_file()) continue;
        const auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        // Comments may name files loosely ("maps/W_L.txt"); only code counts.
        std::ifstream in(entry.path());
        std::string s;
        for (std::string line; std::getline(in, line);) {
            // The space is part of the search, so a double slash followed directly by text is left
            // in the line.
            if (const auto c = line.find("// "); c != std::string::npos) line.erase(c);
            s += line;
            s += '\n';
        }
        for (auto it = std::sregex_iterator(s.begin(), s.end(), path); it != std::sregex_iterator(); ++it) {
            files.insert((*it)[1]);
        }
        for (auto it = std::sregex_iterator(s.begin(), s.end(), played); it != std::sregex_iterator(); ++it) {
            animations.insert((*it)[1]);
        }
    }
    // Guards against an empty pass: if the scan matched nothing, the loops below would check
    // nothing and still succeed.
    ASSERT_GT(files.size(), 100u);
    char name[64];
    for (const std::string& f : files) {
        // Using f as the format is sound because the comparison pins its exact text, with one %d.
        // For k = 7 the two give bg_70.jpg and bg71.png.
        if (f == "img/bg_%d0.jpg" || f == "img/bg%d1.png") {
            for (int k = 0; k <= 7; ++k) {
                std::snprintf(name, sizeof name, f.c_str(), k);
                expectFile(name);
            }
        } else if (f == "menu/ic%d.png") {
            for (int k = 0; k <= 2; ++k) {
                std::snprintf(name, sizeof name, f.c_str(), k);
                expectFile(name);
            }
        } else if (f == "maps/%d_%d.txt") {
            // Nine worlds of fifteen levels, 135 files.
            for (int w = 0; w <= 8; ++w) {
                for (int l = 0; l <= 14; ++l) {
                    std::snprintf(name, sizeof name, f.c_str(), w, l);
                    expectFile(name);
                }
            }
        } else {
            // A new format in the game's code fails here until it gets a branch with its range
            // above; it is not looked up with the % still in it.
            EXPECT_EQ(f.find('%'), std::string::npos) << "a format the test does not know: " << f;
            if (f.find('%') == std::string::npos) expectFile(f);
        }
    }
    // The scan does not know which skeleton a call plays on, so a name passes if any loaded
    // skeleton has it.
    std::vector<std::shared_ptr<const eng::SkeletonData>> all;
    for (int r = 0; r < ControlData::kSpineRowsFilled; ++r) all.push_back(row(r));
    all.push_back(eng::loadSkeleton("spine/effect_shoot.json", "spine/effect_shoot.atlas", 1.0f));
    for (const std::string& a : animations) {
        bool found = false;
        for (const auto& d : all) found = found || d->findAnimation(a) >= 0;
        EXPECT_TRUE(found) << "no skeleton has the animation " << a;
    }
}

}  // namespace
