// The settings file: round trip, damage kept aside, writes whole or not at all.

#include "engine/services/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Warning.h"
#include "engine/services/SaveFolder.h"
#include "engine/services/Services.h"
#include "tests/support/TestEnv.h"

namespace {

namespace fs = std::filesystem;

// Each test gets its own new folder and a reset engine, so a settings file or a damaged copy from
// one test cannot be counted by another.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        qmtest::resetEngine();
        dir_ = qmtest::makeTempDir();
    }
    void TearDown() override {
        // The store keeps its settings and folder in static state; without this reset they would
        // reach the next test and point at a removed folder.
        eng::SettingsStore::reset();
        fs::remove_all(dir_);
    }
    // Binary mode keeps \r\n and NUL bytes as given. The stream is a temporary, so the file is
    // flushed and closed before the caller loads it.
    void write(const std::string& text) {
        std::ofstream(fs::path(dir_) / eng::SettingsFile::kFileName, std::ios::binary) << text;
    }
    int asideCount() const {
        int n = 0;
        // rfind with position 0 can match only at the start of the name, so each entry adds 1 if
        // it begins with the prefix and 0 otherwise.
        for (const auto& e : fs::directory_iterator(dir_)) n += e.path().filename().string().rfind("settings.ini.damaged-", 0) == 0;
        return n;
    }
    std::string dir_;
};

// Differs from the defaults the tests show (music 100, speed 1, pause on), so a field lost in
// saving or loading comes back as its default and breaks the equality check. The negative windowX
// also covers the sign.
eng::Settings changed() {
    eng::Settings s;
    s.musicVolume = 35;
    s.effectsVolume = 0;
    s.fullscreen = true;
    s.hasWindowPlace = true;
    s.windowX = -1700;
    s.windowY = 40;
    s.windowWidth = 1500;
    s.windowHeight = 600;
    s.pauseOnFocusLoss = false;
    s.battleSpeed = 2;
    return s;
}

TEST_F(SettingsTest, FirstRunHasTheDefaults) {
    // Starts from changed values: load has to put the defaults in even though there is no file to
    // read.
    eng::Settings s = changed();
    EXPECT_EQ(eng::SettingsFile::load(dir_, s), eng::SettingsLoad::kFresh);
    EXPECT_EQ(s, eng::Settings{});
    EXPECT_TRUE(s.pauseOnFocusLoss);
    EXPECT_EQ(s.battleSpeed, 1);
}

TEST_F(SettingsTest, EverySettingSurvivesARestart) {
    // Taken as a baseline, because only the rise caused by this save matters, not the count so
    // far.
    const unsigned long long writes = eng::saveFolderWrites();
    ASSERT_TRUE(eng::SettingsFile::save(dir_, changed()));
    EXPECT_EQ(eng::saveFolderWrites(), writes + 1) << "a saved file is one write to copy out";
    eng::Settings back;
    EXPECT_EQ(eng::SettingsFile::load(dir_, back), eng::SettingsLoad::kOk);
    EXPECT_EQ(back, changed());
    EXPECT_FALSE(fs::exists(fs::path(dir_) / "settings.ini.new"));
}

TEST_F(SettingsTest, DamagedFilesKeepWhatReadsAndAreSetAside) {
    struct Case {
        const char* name;
        std::string text;
        int music;  // what the good lines left
        int speed;
    };
    // A bad line costs only its own setting: in the first case 40 is kept while speed 7 is refused
    // and stays 1. The binary case loses its good line too, so music is 100. Its length of 19 is
    // explicit (16 characters of text plus 3 bytes), since the string would otherwise end at the
    // NUL.
    const Case cases[] = {
        {"a value out of range", "music_volume=40\nbattle_speed=7\n", 40, 1},
        {"not a number", "music_volume=loud\nbattle_speed=2\n", 100, 2},
        {"a line without a key", "music_volume=40\ngarbage\n", 40, 1},
        {"a flag that is not 0 or 1", "fullscreen=yes\nbattle_speed=2\n", 100, 2},
        {"an overflowing number", "music_volume=99999999999999999999\n", 100, 1},
        {"binary junk", std::string("music_volume=40\n\0\x01\x02", 19), 100, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty folder for each case keeps the asideCount() check at 1 rather than adding up
        // over the loop.
        fs::remove_all(dir_);
        fs::create_directory(dir_);
        write(c.text);
        eng::WarningCapture warnings;
        eng::Settings s;
        EXPECT_EQ(eng::SettingsFile::load(dir_, s), eng::SettingsLoad::kDamaged);
        EXPECT_EQ(s.musicVolume, c.music);
        EXPECT_EQ(s.battleSpeed, c.speed);
        EXPECT_EQ(asideCount(), 1) << "the damaged file is kept, never overwritten";
        EXPECT_TRUE(warnings.contains("settings"));
        // The next run starts from what was kept and writes a sound file.
        ASSERT_TRUE(eng::SettingsFile::save(dir_, s));
        eng::Settings again;
        EXPECT_EQ(eng::SettingsFile::load(dir_, again), eng::SettingsLoad::kOk);
        EXPECT_EQ(again, s);
    }
}

TEST_F(SettingsTest, CommentsBlankLinesAndUnknownKeysAreNotDamage) {
    // Spaces around the key and value and the \r before the newline must be trimmed for the value
    // to read as 20.
    write("# by hand\n\n  music_volume = 20  \r\nsome_future_option=3\n");
    eng::Settings s;
    EXPECT_EQ(eng::SettingsFile::load(dir_, s), eng::SettingsLoad::kOk);
    EXPECT_EQ(s.musicVolume, 20);
    EXPECT_EQ(asideCount(), 0);
}

TEST_F(SettingsTest, AFailedWriteLeavesTheOldFileWhole) {
    ASSERT_TRUE(eng::SettingsFile::save(dir_, changed()));
    // A folder where the new file would go refuses the write, even for root.
    fs::create_directory(fs::path(dir_) / "settings.ini.new");
    eng::WarningCapture warnings;
    // Saves the defaults over changed(), so anything of the new settings that reached the old file
    // would show in the comparison below.
    EXPECT_FALSE(eng::SettingsFile::save(dir_, eng::Settings{}));
    EXPECT_TRUE(warnings.contains("cannot write settings"));
    eng::Settings back;
    EXPECT_EQ(eng::SettingsFile::load(dir_, back), eng::SettingsLoad::kOk);
    EXPECT_EQ(back, changed());
}

TEST_F(SettingsTest, TheStoreCommitsToItsFolderAndSetsTheAudioLevels) {
    EXPECT_FALSE(eng::SettingsStore::commit()) << "nowhere to write before a load";
    // No file exists yet, but loading also tells the store its folder, which is what lets the
    // commit below succeed.
    eng::SettingsStore::load(dir_);
    eng::SettingsStore::current().musicVolume = 25;
    eng::SettingsStore::current().effectsVolume = 50;
    ASSERT_TRUE(eng::SettingsStore::commit());
    eng::SettingsStore::applyAudio();
    // Settings hold percentages and the player takes fractions: 25 becomes 0.25 and 50 becomes
    // 0.5.
    EXPECT_FLOAT_EQ(qmtest::silentAudio().musicVolume, 0.25f);
    EXPECT_FLOAT_EQ(qmtest::silentAudio().effectsVolume, 0.5f);
    eng::SettingsStore::reset();
    // With the values in memory back at their defaults, the 25 read after the next load can only
    // come from the file.
    EXPECT_EQ(eng::SettingsStore::current(), eng::Settings{});
    eng::SettingsStore::load(dir_);
    EXPECT_EQ(eng::SettingsStore::current().musicVolume, 25);
}

}  // namespace
