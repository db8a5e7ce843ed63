// The profile file: durability across reopen and kill -9, damaged files set aside, honest failures.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <iterator>
#include <string>
#include <vector>

#include <sqlite3.h>
#include <pwd.h>
#include <sys/stat.h>

#include "engine/core/Warning.h"
#include "engine/services/Clock.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/SaveFolder.h"
#include "tests/support/TestEnv.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, so a caller that must tell missing from
// empty has to check for existence itself.
std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Counts newline characters, so a last line without one is not counted.
int countLines(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }

// Reads exactly n bytes unless the other end closes first; answers how many arrived.
size_t readFull(int fd, void* buf, size_t n) {
    size_t got = 0;
    while (got < n) {
        // A pipe may hand over fewer bytes than asked for, so each read continues behind what has
        // already arrived.
        const ssize_t r = ::read(fd, static_cast<char*>(buf) + got, n - got);
        if (r < 0 && errno == EINTR) continue;
        // Zero means every write end is closed and a negative value is a real error; either way
        // the caller sees a count below n.
        if (r <= 0) break;
        got += static_cast<size_t>(r);
    }
    return got;
}

// Returns only at end of file or on an error, so the caller must first close its own copy of the
// write end or the read would wait forever.
std::string readAll(int fd) {
    std::string out;
    char buf[512];
    for (;;) {
        const ssize_t r = ::read(fd, buf, sizeof buf);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        out.append(buf, static_cast<size_t>(r));
    }
    return out;
}

class SqliteStoreTest : public testing::Test {
protected:
    void SetUp() override { dir_ = qmtest::makeTempDir(); }
    void TearDown() override {
        // The override is global, so a fixed time set by one test must be cleared before the next.
        eng::setWallClockOverride({});
        fs::remove_all(dir_);
    }
    fs::path db() const { return fs::path(dir_) / "profile.db"; }

    // A child process runs write(1), write(2), ... on its own store, reporting each number after
    // write answered true, and is killed with SIGKILL once `before` numbers have been reported, in
    // the middle of whatever it is doing. Answers every number reported.
    std::vector<int32_t> writeUntilKilled(size_t before, const std::function<bool(int32_t)>& write) {
        int pipeFds[2];
        if (::pipe(pipeFds) != 0) return {};
        const pid_t child = ::fork();
        if (child < 0) return {};
        if (child == 0) {
            ::close(pipeFds[0]);
            // Opened after the fork, because an SQLite connection must not be carried into a child
            // process. The assignment changes only the child's copy of the fixture; the parent's
            // childStore_ stays null.
            childStore_ = eng::openSqliteStore(dir_);
            for (int32_t i = 1;; ++i) {
                // Exit codes 3 (a write failed) and 4 (the pipe failed) show up in the parent's
                // message if the writer stops before it is killed.
                if (!write(i)) ::_exit(3);
                // A number this small goes into a pipe whole or not at all, so a kill cannot leave
                // half of one for the parent to read.
                if (::write(pipeFds[1], &i, sizeof i) != sizeof i) ::_exit(4);
            }
        }
        ::close(pipeFds[1]);
        // Numbers still in the pipe when the child dies are collected as well, since they were
        // reported too. That second loop ends because the parent has closed its own write end.
        std::vector<int32_t> reported;
        int32_t i = 0;
        while (reported.size() < before && readFull(pipeFds[0], &i, sizeof i) == sizeof i) reported.push_back(i);
        ::kill(child, SIGKILL);
        while (readFull(pipeFds[0], &i, sizeof i) == sizeof i) reported.push_back(i);
        ::close(pipeFds[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped on its own: " << status;
        return reported;
    }
    // Valid only inside the callback given to writeUntilKilled, which runs in the child; in the
    // parent the pointer is null.
    eng::KeyValueStore& storeOfChild() { return *childStore_; }

    std::string dir_;
    std::unique_ptr<eng::KeyValueStore> childStore_;
};

TEST_F(SqliteStoreTest, ValuesSurviveReopenInANewNestedFolder) {
    // Neither folder level exists yet, so opening the store has to create both.
    const std::string nested = dir_ + "/save/profile";
    {
        auto store = eng::openSqliteStore(nested);
        ASSERT_TRUE(store->setInt("zz", 4321));
        ASSERT_TRUE(store->setBool("zzx2", false));
        // The fraction .75 is exact in binary, so the value can be compared for equality after the
        // reopen.
        ASSERT_TRUE(store->setDouble("zzz", 1700000123.75));
        ASSERT_TRUE(store->setInt("zz", 4322));
    }
    EXPECT_TRUE(fs::is_regular_file(fs::path(nested) / "profile.db"));
    auto store = eng::openSqliteStore(nested);
    EXPECT_EQ(store->getInt("zz", 200), 4322);
    // The default is the opposite of the stored value, so a lost key cannot pass for a saved
    // false.
    EXPECT_FALSE(store->getBool("zzx2", true));
    EXPECT_EQ(store->getDouble("zzz", 0), 1700000123.75);
}

TEST_F(SqliteStoreTest, EveryReportedWriteSurvivesKill9) {
    // Reports each write only after the store said it is on disk.
    const std::vector<int32_t> reported = writeUntilKilled(150, [this](int32_t i) {
        auto& store = storeOfChild();
        // The && means a number is reported only when both of its keys were saved. For i = 3 they
        // are k3 = 22 and b3 = false.
        return store.setInt("k" + std::to_string(i), i * 7 + 1) && store.setBool("b" + std::to_string(i), i % 2 == 0);
    });
    // There can be more than 150, as the child keeps writing until the signal reaches it.
    ASSERT_GE(reported.size(), 150u);

    auto store = eng::openSqliteStore(dir_);
    int missing = 0;
    for (int32_t n : reported) {
        if (store->getInt("k" + std::to_string(n), -1) != n * 7 + 1) ++missing;
        // The default is the opposite of the expected value: for n = 3 false is expected and true
        // is the default, so a missing key is counted.
        if (store->getBool("b" + std::to_string(n), n % 2 != 0) != (n % 2 == 0)) ++missing;
    }
    EXPECT_EQ(missing, 0) << "of " << reported.size() << " reported writes";
    // The store must also accept new writes after recovering from the kill.
    EXPECT_TRUE(store->setInt("after", 1));
}

// A damaged profile is kept byte for byte under a new name, journal files included, and a fresh
// profile takes its place; one stderr line says what happened.
struct DamageCase {
    // Becomes the suffix of the test name, so it may hold only characters that are valid there: no
    // spaces or punctuation.
    const char* what;
    bool realDatabase;  // damage a real profile rather than writing garbage
    bool withJournals;  // leave stray -wal and -shm files next to it
};

class SqliteStoreDamageTest : public SqliteStoreTest, public testing::WithParamInterface<DamageCase> {};

TEST_P(SqliteStoreDamageTest, DamagedFileIsSetAsideAndAFreshOneWorks) {
    const DamageCase& c = GetParam();
    if (c.realDatabase) {
        {
            auto store = eng::openSqliteStore(dir_);
            // Enough rows to spread the table over several pages, so there is content behind the
            // page that gets damaged.
            for (int k = 0; k < 600; ++k) ASSERT_TRUE(store->setInt("key" + std::to_string(k), k));
        }
        // Read after the block above has closed the store, when the rows are in the main file and
        // not in a log beside it.
        std::string bytes = readBytes(db());
        ASSERT_GT(bytes.size(), 3u * 4096u);
        // Page 2 holds the table's root: overwrite it with rubbish.
        std::fill(bytes.begin() + 4096, bytes.begin() + 8192, '\xa5');
        writeBytes(db(), bytes);
    } else {
        std::string garbage;
        for (int k = 0; k < 300; ++k)
            garbage += "this is no database, just a save that went wrong " + std::to_string(k);
        writeBytes(db(), garbage);
    }
    if (c.withJournals) {
        writeBytes(db().string() + "-wal", "stray log");
        writeBytes(db().string() + "-shm", "stray index");
    }
    // Taken before the store is opened, as the reference for the byte-for-byte checks on the copy.
    const std::string original = readBytes(db());
    // The fraction is dropped in the file name, which ends in 1700000000.
    eng::setWallClockOverride([] { return 1700000000.75; });

    eng::WarningCapture warnings;
    auto store = eng::openSqliteStore(dir_);
    const std::string err = warnings.text();

    const fs::path aside = fs::path(dir_) / "profile.db.corrupt-1700000000";
    ASSERT_TRUE(fs::exists(aside)) << err;
    EXPECT_TRUE(readBytes(aside) == original) << "the damaged file was changed";
    if (c.withJournals) {
        EXPECT_EQ(readBytes(aside.string() + "-wal"), "stray log");
        EXPECT_EQ(readBytes(aside.string() + "-shm"), "stray index");
    }
    EXPECT_EQ(countLines(err), 1) << err;
    EXPECT_NE(err.find("profile.db.corrupt-1700000000"), std::string::npos) << err;

    // In the real-database case the old profile held key5 = 5, so getting the default shows that
    // nothing was carried over into the fresh one.
    EXPECT_EQ(store->getInt("key5", -1), -1);
    ASSERT_TRUE(store->setInt("zz", 999));
    // Closes the first store so that the value below comes from the file through a new one.
    store.reset();
    EXPECT_EQ(eng::openSqliteStore(dir_)->getInt("zz", 0), 999);
    EXPECT_TRUE(readBytes(aside) == original) << "the damaged file was changed";
}

INSTANTIATE_TEST_SUITE_P(Damage, SqliteStoreDamageTest,
                         testing::Values(DamageCase{"Garbage", false, false},
                                         DamageCase{"GarbageWithJournals", false, true},
                                         DamageCase{"DamagedPage", true, false}),
                         [](const auto& p) { return std::string(p.param.what); });

TEST_F(SqliteStoreTest, SecondDamageOnTheSameSecondKeepsBothCopies) {
    // A clock that stands still makes both damaged files ask for the same name, so the second has
    // to find another.
    eng::setWallClockOverride([] { return 1700000000.0; });
    for (const char* bytes : {"first rubbish, long enough to be no database at all....",
                              "second rubbish, long enough to be no database at all..."}) {
        // The second round overwrites the fresh profile that the first round left in place.
        writeBytes(db(), bytes);
        eng::WarningCapture warnings;
        eng::openSqliteStore(dir_).reset();
    }
    int copies = 0;
    for (const auto& entry : fs::directory_iterator(dir_)) {
        // The prefix matches the plain name as well as one with a further suffix such as -2.
        if (entry.path().filename().string().rfind("profile.db.corrupt-1700000000", 0) == 0) ++copies;
    }
    EXPECT_EQ(copies, 2);
}

TEST_F(SqliteStoreTest, AFailedWriteAnswersFalseAndSaysSoOnce) {
    { ASSERT_TRUE(eng::openSqliteStore(dir_)->setInt("zz", 1)); }
    int errPipe[2];
    ASSERT_EQ(::pipe(errPipe), 0);
    // A file-size limit and a redirected stderr apply to a whole process, so the failing write is
    // made in a child and the test runner is left alone.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // No file may grow past its first byte: the write-ahead log cannot take the commit.
        // (A file-size limit binds root too, unlike file permissions.)
        ::dup2(errPipe[1], STDERR_FILENO);
        ::close(errPipe[0]);
        ::signal(SIGXFSZ, SIG_IGN);
        // Opened before the limit is set, so only the write below runs into it. With SIGXFSZ
        // ignored, a write past the limit returns an error instead of ending the process.
        auto store = eng::openSqliteStore(dir_);
        rlimit lim{};
        ::getrlimit(RLIMIT_FSIZE, &lim);
        const rlimit saved = lim;
        // Only the soft limit is lowered; the hard limit stays, which allows the saved value to be
        // put back without special rights.
        lim.rlim_cur = 1;
        ::setrlimit(RLIMIT_FSIZE, &lim);
        const bool wrote = store->setInt("zz", 2);
        ::setrlimit(RLIMIT_FSIZE, &saved);
        // The run goes on with the value it was given, and the store says that it is not saved.
        const bool held = store->getInt("zz", -1) == 2 && store->savesFailing();
        ::_exit((wrote ? 0 : 1) | (held ? 2 : 0));
    }
    ::close(errPipe[1]);
    // Runs until the child has exited and its stderr is closed. Reading before waiting also means
    // the child can never block on a full pipe.
    const std::string err = readAll(errPipe[0]);
    ::close(errPipe[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // The exit status carries two answers: bit 1 for a write that answered false, bit 2 for a
    // value that is held and said to be failing. A good run exits with 3.
    EXPECT_TRUE(WEXITSTATUS(status) & 1) << "the failed write was reported as saved";
    EXPECT_TRUE(WEXITSTATUS(status) & 2) << "the failed write was not held, or not said to be failing";
    EXPECT_EQ(countLines(err), 1) << err;
    EXPECT_NE(err.find("\"zz\""), std::string::npos) << err;

    auto store = eng::openSqliteStore(dir_);
    // The child left through _exit, which runs no destructors, so the held 2 was not written on
    // the way out and the file still has 1.
    EXPECT_EQ(store->getInt("zz", -1), 1);
    EXPECT_TRUE(store->setInt("zz", 3));
}

TEST_F(SqliteStoreTest, UnusableFolderFallsBackToMemoryAndSaysSo) {
    // The "folder" is a file, so neither it nor anything under it can hold a profile.
    writeBytes(fs::path(dir_) / "plainfile", "x");
    eng::WarningCapture warnings;
    auto store = eng::openSqliteStore(dir_ + "/plainfile/save");
    const std::string err = warnings.text();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(countLines(err), 1) << err;
    EXPECT_NE(err.find("memory"), std::string::npos) << err;
    // The run goes on, but no write pretends to have been saved.
    EXPECT_FALSE(store->setInt("zz", 5));
    // The value is readable from memory although setInt answered false, since false means not on
    // disk rather than refused.
    EXPECT_EQ(store->getInt("zz", 200), 5);
    EXPECT_EQ(fs::file_size(fs::path(dir_) / "plainfile"), 1u);
}

// The 13 keys of a save point, written in one batch per round.
constexpr const char* kSaveKeys[] = {"zz", "zj", "zk", "zl", "zzv", "zp0", "zp1", "zp2", "zp3",
                                     "zzx0", "zzx1", "zzx2", "zzx3"};

TEST_F(SqliteStoreTest, AKilledBatchLeavesAllOfItOrNoneOfIt) {
    const std::vector<int32_t> reported = writeUntilKilled(100, [this](int32_t round) {
        auto& store = storeOfChild();
        eng::StoreBatch batch(store);
        // All keys get the same round number, so two different values after the kill would prove
        // that a batch was split.
        for (const char* key : kSaveKeys) store.setInt(key, round);
        return batch.finish();
    });
    ASSERT_FALSE(reported.empty());
    const int32_t last = reported.back();

    auto store = eng::openSqliteStore(dir_);
    const int first = store->getInt(kSaveKeys[0], -1);
    // The value may be higher than the last report: round 101 can be committed and the child
    // killed before it reports it, which leaves 101 on disk and 100 in the list.
    EXPECT_GE(first, last) << "a reported batch was lost";
    for (const char* key : kSaveKeys) EXPECT_EQ(store->getInt(key, -1), first) << key << ": half a batch on disk";
}

TEST_F(SqliteStoreTest, ABusyFileHoldsTheBatchAndTheNextCommitWritesIt) {
    auto store = eng::openSqliteStore(dir_);
    ASSERT_TRUE(store->setInt("zz", 1));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(db().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, so the store's commits find the file busy
    // until the ROLLBACK below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    eng::WarningCapture warnings;
    {
        eng::StoreBatch batch(*store);
        store->setInt("zz", 2);
        store->setBool("zzx0", false);
        EXPECT_FALSE(batch.finish());
    }
    // Outside a batch a single write is its own commit, so it fails here too and zj joins the
    // values already held.
    EXPECT_FALSE(store->setInt("zj", 7)) << "a write while the file is busy cannot be on disk";
    const std::string err = warnings.text();
    // Two commits have failed by now, but the trouble is reported only once.
    EXPECT_EQ(countLines(err), 1) << err;
    // Busy is not lasting trouble: nothing to tell the player, and the run sees its values.
    EXPECT_FALSE(store->savesFailing());
    EXPECT_EQ(store->getInt("zz", -1), 2);
    EXPECT_FALSE(store->getBool("zzx0", true));

    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // This commit carries everything held so far: zz = 2, zzx0 = false and zj = 7 go to disk
    // together with zk = 9.
    EXPECT_TRUE(store->setInt("zk", 9));
    store.reset();
    auto reopened = eng::openSqliteStore(dir_);
    EXPECT_EQ(reopened->getInt("zz", -1), 2);
    EXPECT_FALSE(reopened->getBool("zzx0", true));
    EXPECT_EQ(reopened->getInt("zj", -1), 7);
    EXPECT_EQ(reopened->getInt("zk", -1), 9);
}

TEST_F(SqliteStoreTest, ValuesHeldByABusyFileAreWrittenOnTheWayOut) {
    auto store = eng::openSqliteStore(dir_);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(db().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // Keeps the expected warning out of the test output; the captured text is dropped.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store->setInt("zz", 5));
    testing::internal::GetCapturedStderr();
    // The other process lets go a moment after the game starts closing its store.
    std::thread release([other] {
        // The delay lets closing begin while the lock is still held, so the store has to wait for
        // it and not give up at the first busy answer.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    });
    store.reset();
    // The thread uses the other connection, so it must finish before that connection is closed.
    release.join();
    sqlite3_close(other);
    EXPECT_EQ(eng::openSqliteStore(dir_)->getInt("zz", -1), 5);
}

TEST_F(SqliteStoreTest, NestedBatchesWriteAtTheOutermostCommit) {
    auto store = eng::openSqliteStore(dir_);
    store->begin();
    store->begin();
    store->setInt("zz", 5);
    // Ends only the inner of the two begins, so it answers true without having written anything.
    EXPECT_TRUE(store->commit());
    // A second store on the same file sees only committed data, so -1 shows that the 5 is still
    // waiting in the first.
    EXPECT_EQ(eng::openSqliteStore(dir_)->getInt("zz", -1), -1) << "written before the outer commit";
    EXPECT_TRUE(store->commit());
    EXPECT_EQ(eng::openSqliteStore(dir_)->getInt("zz", -1), 5);
}

// The browser copies the save folder out after each write it is told of: one per commit, a batch
// being one commit, and none for reads.
TEST_F(SqliteStoreTest, EachCommitIsOneSaveFolderWrite) {
    auto store = eng::openSqliteStore(dir_);
    // Read after the store is open, so whatever opening it may add is not part of the counts
    // below.
    const unsigned long long start = eng::saveFolderWrites();
    store->setInt("zz", 1);
    EXPECT_EQ(eng::saveFolderWrites(), start + 1);
    store->begin();
    store->setInt("zz", 2);
    store->setBool("zzx2", true);
    // Both writes inside the batch leave the counter alone; the commit then raises it by one, not
    // two.
    EXPECT_EQ(eng::saveFolderWrites(), start + 1) << "counted before the batch committed";
    EXPECT_TRUE(store->commit());
    EXPECT_EQ(eng::saveFolderWrites(), start + 2);
    EXPECT_EQ(store->getInt("zz", 0), 2);
    EXPECT_EQ(eng::saveFolderWrites(), start + 2);
}

// A kv table that is not ours would answer every read with its default and refuse every write.
class SqliteStoreShapeTest : public SqliteStoreTest, public testing::WithParamInterface<const char*> {};

TEST_P(SqliteStoreShapeTest, AKvTableOfAnotherShapeIsSetAside) {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(db().c_str(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw, GetParam(), nullptr, nullptr, nullptr), SQLITE_OK);
    // Closing first completes the file, so the bytes read next are the ones the store will find.
    sqlite3_close(raw);
    const std::string original = readBytes(db());
    eng::setWallClockOverride([] { return 1700000000.0; });
    eng::WarningCapture warnings;
    auto store = eng::openSqliteStore(dir_);
    const std::string err = warnings.text();
    EXPECT_TRUE(readBytes(fs::path(dir_) / "profile.db.corrupt-1700000000") == original) << err;
    EXPECT_TRUE(store->setInt("zz", 3));
    EXPECT_FALSE(store->savesFailing());
    // A value that survives a reopen shows that the replacement has a usable kv table on disk, not
    // just in memory.
    EXPECT_EQ(eng::openSqliteStore(dir_)->getInt("zz", -1), 3);
}

// In order: a key of the wrong type, an extra column that must not be null, other column names,
// and a key without a uniqueness rule.
INSTANTIATE_TEST_SUITE_P(Shapes, SqliteStoreShapeTest,
                         testing::Values("CREATE TABLE kv(key INTEGER PRIMARY KEY, value)",
                                         "CREATE TABLE kv(key TEXT PRIMARY KEY, value, extra NOT NULL)",
                                         "CREATE TABLE kv(k TEXT PRIMARY KEY, v)",
                                         "CREATE TABLE kv(key TEXT, value)"));

TEST_F(SqliteStoreTest, AReadOnlyProfileOpensWithItsValuesAndSaysItCannotSave) {
    {
        auto store = eng::openSqliteStore(dir_);
        ASSERT_TRUE(store->setInt("zz", 4242));
    }
    // A log left behind would have to be worked into the database, which cannot be done once the
    // folder and file are read-only.
    ASSERT_FALSE(fs::exists(db().string() + "-wal")) << "a clean close leaves no log";
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody) GTEST_SKIP() << "no unprivileged user to test with";
    // A folder without write permission also stops SQLite from creating its -wal and -shm files,
    // not just from changing the profile.
    ASSERT_EQ(::chmod(dir_.c_str(), 0555), 0);
    ASSERT_EQ(::chmod(db().c_str(), 0444), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // Rights are dropped in a child because they cannot be regained. The group goes first, since
    // after setuid the process may no longer change it.
    if (child == 0) {
        // Root may write anywhere; an ordinary user may not, which is the case to see.
        if (::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0) ::_exit(9);
        ::close(STDERR_FILENO);
        auto store = eng::openSqliteStore(dir_);
        // Each check sets its own bit, so the parent can tell which one failed; all four together
        // give 15. Code 9 for a failed switch of user is therefore tested before the bits are
        // read.
        int bits = 0;
        if (store->getInt("zz", -1) == 4242) bits |= 1;
        if (store->savesFailing()) bits |= 2;
        if (!store->setInt("zz", 1)) bits |= 4;
        if (store->getInt("zz", -1) == 1) bits |= 8;  // the run goes on with what it was given
        ::_exit(bits);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::chmod(dir_.c_str(), 0755);
    ::chmod(db().c_str(), 0644);
    // The permissions are already restored here, so a check that fails below still leaves a folder
    // TearDown can clear.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 9) << "could not become an ordinary user";
    EXPECT_TRUE(WEXITSTATUS(status) & 1) << "the saved values were not read";
    EXPECT_TRUE(WEXITSTATUS(status) & 2) << "the store did not say it cannot save";
    EXPECT_TRUE(WEXITSTATUS(status) & 4) << "a write was reported as saved";
    EXPECT_TRUE(WEXITSTATUS(status) & 8);
    // The child's 1 lived only in its memory, so the file still holds the value from before.
    EXPECT_EQ(eng::openSqliteStore(dir_)->getInt("zz", -1), 4242);
}

TEST_F(SqliteStoreTest, SettingAsideKilledHalfWayKeepsEverythingItHeld) {
    // A kill during an earlier setting aside left a partial copy; the originals are all still here.
    writeBytes(db(), "rubbish that is long enough to be no database, and it has its log beside it");
    writeBytes(db().string() + "-wal", "the log of the damaged profile");
    eng::setWallClockOverride([] { return 1700000000.0; });
    // The first 18 characters of the log, as an interrupted copy would leave them. The plain
    // corrupt name is still free, but its -wal name is taken.
    writeBytes(fs::path(dir_) / "profile.db.corrupt-1700000000-wal", "the log of the dam");
    eng::WarningCapture warnings;
    auto store = eng::openSqliteStore(dir_);
    // A name is usable only if its journal names are free as well, so the set moves on to the
    // suffix -2 and the partial copy does not mix with it.
    const fs::path aside = fs::path(dir_) / "profile.db.corrupt-1700000000-2";
    EXPECT_EQ(readBytes(aside), "rubbish that is long enough to be no database, and it has its log beside it");
    EXPECT_EQ(readBytes(aside.string() + "-wal"), "the log of the damaged profile");
    EXPECT_TRUE(store->setInt("zz", 1));
}

}  // namespace
