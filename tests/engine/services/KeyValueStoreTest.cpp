// Behaviour both stores share: defaults, kinds kept apart, keys taken literally.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>

#include "engine/services/KeyValueStore.h"
#include "tests/support/TestEnv.h"

namespace {

// Parameter of the whole suite. onDisk picks the store that SetUp opens, and name becomes the last
// part of each test's name, so it has to be unique and made of characters gtest accepts there.
struct StoreKind {
    const char* name;
    bool onDisk;
};

class KeyValueStoreTest : public testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        if (GetParam().onDisk) {
            dir_ = qmtest::makeTempDir();
            store_ = eng::openSqliteStore(dir_);
        } else {
            store_ = eng::makeMemoryStore();
        }
    }
    void TearDown() override {
        // The store is released before its folder is deleted, so the database is no longer open
        // when its files go. dir_ stays empty for the memory store, which leaves nothing to
        // remove.
        store_.reset();
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }

    std::string dir_;
    std::unique_ptr<eng::KeyValueStore> store_;
};

// Asking for the same key with both true and false shows that the answer follows the default
// passed in, and that reading does not store it.
TEST_P(KeyValueStoreTest, UnwrittenKeysAnswerTheirDefaults) {
    EXPECT_EQ(store_->getInt("zz", 200), 200);
    EXPECT_EQ(store_->getInt("zy", -1), -1);
    EXPECT_TRUE(store_->getBool("za", true));
    EXPECT_FALSE(store_->getBool("za", false));
    EXPECT_EQ(store_->getDouble("zzz", 0.25), 0.25);
}

// What each getter answers after one write: the value, or the default for a key of another kind.
// Integers and booleans share SQLite's INTEGER, so they read as each other; doubles stand apart.
struct TypedCase {
    const char* what;
    std::function<bool(eng::KeyValueStore&, const std::string&)> write;
    int asInt;
    bool asBool;
    double asDouble;
};

// The int and double defaults differ from every value written in the table below, so an answered
// default cannot pass for a stored value. For booleans this holds only where true was written.
constexpr int kIntDef = -12345;
constexpr bool kBoolDef = false;
constexpr double kDoubleDef = -0.5;
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST_P(KeyValueStoreTest, ValuesKeepTheirKind) {
    const std::vector<TypedCase> cases = {
        {"int", [](auto& s, auto& k) { return s.setInt(k, 7); }, 7, true, kDoubleDef},
        {"int zero", [](auto& s, auto& k) { return s.setInt(k, 0); }, 0, false, kDoubleDef},
        {"int max", [](auto& s, auto& k) { return s.setInt(k, std::numeric_limits<int>::max()); },
         std::numeric_limits<int>::max(), true, kDoubleDef},
        {"int min", [](auto& s, auto& k) { return s.setInt(k, std::numeric_limits<int>::min()); },
         std::numeric_limits<int>::min(), true, kDoubleDef},
        {"bool true", [](auto& s, auto& k) { return s.setBool(k, true); }, 1, true, kDoubleDef},
        {"bool false", [](auto& s, auto& k) { return s.setBool(k, false); }, 0, false, kDoubleDef},
        {"double", [](auto& s, auto& k) { return s.setDouble(k, 1700000000.125); }, kIntDef, kBoolDef, 1700000000.125},
        {"double whole", [](auto& s, auto& k) { return s.setDouble(k, 3.0); }, kIntDef, kBoolDef, 3.0},
        {"double inf", [](auto& s, auto& k) { return s.setDouble(k, -kInf); }, kIntDef, kBoolDef, -kInf},
        {"double NaN reads as unset", [](auto& s, auto& k) { return s.setDouble(k, std::nan("")); }, kIntDef, kBoolDef,
         kDoubleDef},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh key for each case ("key0", "key1" and so on) keeps an earlier write from
        // answering for a later one.
        const std::string key = "key" + std::to_string(n++);
        // The setter must report success for NaN as well, although the key then reads as unset.
        ASSERT_TRUE(c.write(*store_, key));
        EXPECT_EQ(store_->getInt(key, kIntDef), c.asInt);
        EXPECT_EQ(store_->getBool(key, kBoolDef), c.asBool);
        // Exact comparison is intended: 1700000000.125 is representable in a double but not in a
        // float, so a store that narrowed it would fail here.
        EXPECT_EQ(store_->getDouble(key, kDoubleDef), c.asDouble);
    }
}

// A key holds one value of one kind. After 5 is overwritten by 9.5, getInt answers its default -1,
// neither the old 5 nor a rounded 9; writing 6 then hides the double in the same way.
TEST_P(KeyValueStoreTest, AWriteReplacesValueAndKind) {
    ASSERT_TRUE(store_->setInt("zh", 5));
    ASSERT_TRUE(store_->setDouble("zh", 9.5));
    EXPECT_EQ(store_->getInt("zh", -1), -1);
    EXPECT_EQ(store_->getDouble("zh", 0), 9.5);
    ASSERT_TRUE(store_->setInt("zh", 6));
    EXPECT_EQ(store_->getInt("zh", -1), 6);
    EXPECT_EQ(store_->getDouble("zh", 0), 0);
}

TEST_P(KeyValueStoreTest, KeysAreTakenLiterally) {
    // Similar keys stay apart, and a key that looks like SQL is just a key.
    const std::vector<std::string> keys = {"zzx", "zzx0", "zzx1", "ZZX", "k'); DROP TABLE kv; --", "a\"b", "", "%s%d"};
    // All keys are written before the first is read, so keys that were wrongly merged show up: if
    // case were ignored, "ZZX" (103) would overwrite "zzx" (100).
    for (size_t i = 0; i < keys.size(); ++i) ASSERT_TRUE(store_->setInt(keys[i], static_cast<int>(i) + 100));
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(store_->getInt(keys[i], -1), static_cast<int>(i) + 100) << keys[i];
    EXPECT_EQ(store_->getInt("zzx2", -1), -1);
}

INSTANTIATE_TEST_SUITE_P(Stores, KeyValueStoreTest,
                         testing::Values(StoreKind{"Memory", false}, StoreKind{"Sqlite", true}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
