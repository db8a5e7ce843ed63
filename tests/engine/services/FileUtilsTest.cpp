#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/services/FileUtils.h"
#include "tests/support/TestEnv.h"

namespace fs = std::filesystem;

namespace {

class FileUtilsTest : public testing::Test {
protected:
    void SetUp() override {
        saved_ = eng::contentSearchPaths();
        dir_ = qmtest::makeTempDir();
        // dir/secret.txt lies outside both roots; first/ and second/ are the roots.
        put("secret.txt", "secret");
        put("first/raw/a.mp3", "a in first");
        put("second/raw/a.mp3", "a in second");
        put("second/maps/0_0.txt", "script");
        fs::create_directories(fs::path(dir_) / "first/dironly.txt");
        eng::setContentSearchPaths({dir_ + "/first", dir_ + "/second"});
    }
    void TearDown() override {
        eng::setContentSearchPaths(saved_);
        fs::remove_all(dir_);
    }
    void put(const std::string& rel, const std::string& text) {
        const fs::path p = fs::path(dir_) / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }

    std::string dir_;
    std::vector<std::string> saved_;
};

TEST_F(FileUtilsTest, RootsAreSearchedInOrder) {
    EXPECT_EQ(eng::fullPathForContent("raw/a.mp3"), dir_ + "/first/raw/a.mp3");
    EXPECT_EQ(eng::fullPathForContent("maps/0_0.txt"), dir_ + "/second/maps/0_0.txt");
    EXPECT_EQ(eng::readContentFile("./raw/a.mp3"), "a in first");
    EXPECT_EQ(eng::readContentFile("maps/0_0.txt"), "script");
}

TEST_F(FileUtilsTest, MissingFilesAndFoldersAnswerNothing) {
    for (const char* name : {"raw/none.mp3", "dironly.txt", "raw", ""}) {
        EXPECT_EQ(eng::fullPathForContent(name), "") << name;
        EXPECT_EQ(eng::readContentFile(name), std::nullopt) << name;
    }
}

TEST_F(FileUtilsTest, PathsThatClimbOutOfTheRootsAreRefused) {
    // Each of these names an existing file when ".." is followed.
    for (const char* name :
         {"../secret.txt", "raw/../../secret.txt", "../first/raw/a.mp3", "raw/..", "..", "raw\\..\\..\\secret.txt"}) {
        EXPECT_EQ(eng::fullPathForContent(name), "") << name;
        EXPECT_EQ(eng::readContentFile(name), std::nullopt) << name;
    }
    // Names that merely contain dots are fine.
    put("first/raw/..hidden", "dots");
    put("first/raw/a..b", "dots");
    EXPECT_EQ(eng::readContentFile("raw/..hidden"), "dots");
    EXPECT_EQ(eng::readContentFile("raw/a..b"), "dots");
}

TEST_F(FileUtilsTest, AbsolutePathsAreTakenAsTheyAre) {
    const std::string secret = dir_ + "/secret.txt";
    EXPECT_EQ(eng::fullPathForContent(secret), secret);
    EXPECT_EQ(eng::readContentFile(secret), "secret");
    EXPECT_EQ(eng::fullPathForContent(dir_ + "/nothing.txt"), "");
}

TEST_F(FileUtilsTest, ContentRootBesideTheProgramOrUnderItsInstallPrefix) {
    // dir/ is the prefix; each case lays out the folders first.
    const std::string bin = dir_ + "/bin";
    const std::string installed = "../share/game/content";
    struct Case {
        bool beside, underPrefix;
        std::string expected;
    };
    const Case cases[] = {
        {true, true, bin + "/content"},          // a build tree wins: its content is the fresh one
        {false, true, dir_ + "/share/game/content"},  // installed: bin/../share/game/content, normalised
        {false, false, bin + "/content"},        // neither: name the place a build would use
    };
    for (const Case& c : cases) {
        fs::remove_all(bin);
        fs::remove_all(fs::path(dir_) / "share");
        fs::create_directories(bin);
        if (c.beside) fs::create_directories(bin + "/content");
        if (c.underPrefix) fs::create_directories(dir_ + "/share/game/content");
        EXPECT_EQ(eng::findContentRoot(bin, installed), c.expected) << c.beside << c.underPrefix;
    }
    // A program folder as SDL reports it, with its trailing slash, and no install path at all.
    EXPECT_EQ(eng::findContentRoot(bin + "/", ""), bin + "/content");
}

}  // namespace
