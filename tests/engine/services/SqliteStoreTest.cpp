// The profile file: durability across reopen and kill -9, damaged files set aside, honest failures.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/services/Clock.h"
#include "engine/services/KeyValueStore.h"
#include "tests/support/TestEnv.h"

namespace fs = std::filesystem;

namespace {

std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

int countLines(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }

// Reads exactly n bytes unless the other end closes first; answers how many arrived.
size_t readFull(int fd, void* buf, size_t n) {
    size_t got = 0;
    while (got < n) {
        const ssize_t r = ::read(fd, static_cast<char*>(buf) + got, n - got);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        got += static_cast<size_t>(r);
    }
    return got;
}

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
        eng::setWallClockOverride({});
        fs::remove_all(dir_);
    }
    fs::path db() const { return fs::path(dir_) / "profile.db"; }

    std::string dir_;
};

TEST_F(SqliteStoreTest, ValuesSurviveReopenInANewNestedFolder) {
    const std::string nested = dir_ + "/save/profile";
    {
        auto store = eng::openSqliteStore(nested);
        ASSERT_TRUE(store->setInt("zz", 4321));
        ASSERT_TRUE(store->setBool("zzx2", false));
        ASSERT_TRUE(store->setDouble("zzz", 1700000123.75));
        ASSERT_TRUE(store->setInt("zz", 4322));
    }
    EXPECT_TRUE(fs::is_regular_file(fs::path(nested) / "profile.db"));
    auto store = eng::openSqliteStore(nested);
    EXPECT_EQ(store->getInt("zz", 200), 4322);
    EXPECT_FALSE(store->getBool("zzx2", true));
    EXPECT_EQ(store->getDouble("zzz", 0), 1700000123.75);
}

TEST_F(SqliteStoreTest, EveryReportedWriteSurvivesKill9) {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Writes until killed, reporting each write only after the store said it is on disk.
        ::close(pipeFds[0]);
        auto store = eng::openSqliteStore(dir_);
        for (int32_t i = 0;; ++i) {
            if (!store->setInt("k" + std::to_string(i), i * 7 + 1)) ::_exit(3);
            if (!store->setBool("b" + std::to_string(i), i % 2 == 0)) ::_exit(3);
            if (::write(pipeFds[1], &i, sizeof i) != sizeof i) ::_exit(4);
        }
    }
    ::close(pipeFds[1]);
    std::vector<int32_t> reported;
    int32_t i = 0;
    // Let it get well into its stride, then kill it in the middle of whatever it is doing.
    while (reported.size() < 150 && readFull(pipeFds[0], &i, sizeof i) == sizeof i) reported.push_back(i);
    ::kill(child, SIGKILL);
    while (readFull(pipeFds[0], &i, sizeof i) == sizeof i) reported.push_back(i);
    ::close(pipeFds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped on its own: " << status;
    ASSERT_GE(reported.size(), 150u);

    auto store = eng::openSqliteStore(dir_);
    int missing = 0;
    for (int32_t n : reported) {
        if (store->getInt("k" + std::to_string(n), -1) != n * 7 + 1) ++missing;
        if (store->getBool("b" + std::to_string(n), n % 2 != 0) != (n % 2 == 0)) ++missing;
    }
    EXPECT_EQ(missing, 0) << "of " << reported.size() << " reported writes";
    EXPECT_TRUE(store->setInt("after", 1));
}

// A damaged profile is kept byte for byte under a new name, journal files included, and a fresh
// profile takes its place; one stderr line says what happened.
struct DamageCase {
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
            for (int k = 0; k < 600; ++k) ASSERT_TRUE(store->setInt("key" + std::to_string(k), k));
        }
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
    const std::string original = readBytes(db());
    eng::setWallClockOverride([] { return 1700000000.75; });

    testing::internal::CaptureStderr();
    auto store = eng::openSqliteStore(dir_);
    const std::string err = testing::internal::GetCapturedStderr();

    const fs::path aside = fs::path(dir_) / "profile.db.corrupt-1700000000";
    ASSERT_TRUE(fs::exists(aside)) << err;
    EXPECT_TRUE(readBytes(aside) == original) << "the damaged file was changed";
    if (c.withJournals) {
        EXPECT_EQ(readBytes(aside.string() + "-wal"), "stray log");
        EXPECT_EQ(readBytes(aside.string() + "-shm"), "stray index");
    }
    EXPECT_EQ(countLines(err), 1) << err;
    EXPECT_NE(err.find("profile.db.corrupt-1700000000"), std::string::npos) << err;

    EXPECT_EQ(store->getInt("key5", -1), -1);
    ASSERT_TRUE(store->setInt("zz", 999));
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
    eng::setWallClockOverride([] { return 1700000000.0; });
    for (const char* bytes : {"first rubbish, long enough to be no database at all....",
                              "second rubbish, long enough to be no database at all..."}) {
        writeBytes(db(), bytes);
        testing::internal::CaptureStderr();
        eng::openSqliteStore(dir_).reset();
        testing::internal::GetCapturedStderr();
    }
    int copies = 0;
    for (const auto& entry : fs::directory_iterator(dir_)) {
        if (entry.path().filename().string().rfind("profile.db.corrupt-1700000000", 0) == 0) ++copies;
    }
    EXPECT_EQ(copies, 2);
}

TEST_F(SqliteStoreTest, AFailedWriteAnswersFalseAndSaysSoOnce) {
    { ASSERT_TRUE(eng::openSqliteStore(dir_)->setInt("zz", 1)); }
    int errPipe[2];
    ASSERT_EQ(::pipe(errPipe), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // No file may grow past its first byte: the write-ahead log cannot take the commit.
        // (A file-size limit binds root too, unlike file permissions.)
        ::dup2(errPipe[1], STDERR_FILENO);
        ::close(errPipe[0]);
        ::signal(SIGXFSZ, SIG_IGN);
        auto store = eng::openSqliteStore(dir_);
        rlimit lim{};
        ::getrlimit(RLIMIT_FSIZE, &lim);
        const rlimit saved = lim;
        lim.rlim_cur = 1;
        ::setrlimit(RLIMIT_FSIZE, &lim);
        const bool wrote = store->setInt("zz", 2);
        ::setrlimit(RLIMIT_FSIZE, &saved);
        const bool unchanged = store->getInt("zz", -1) == 1;
        ::_exit((wrote ? 0 : 1) | (unchanged ? 2 : 0));
    }
    ::close(errPipe[1]);
    const std::string err = readAll(errPipe[0]);
    ::close(errPipe[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_TRUE(WEXITSTATUS(status) & 1) << "the failed write was reported as saved";
    EXPECT_TRUE(WEXITSTATUS(status) & 2) << "the failed write changed the value";
    EXPECT_EQ(countLines(err), 1) << err;
    EXPECT_NE(err.find("\"zz\""), std::string::npos) << err;

    auto store = eng::openSqliteStore(dir_);
    EXPECT_EQ(store->getInt("zz", -1), 1);
    EXPECT_TRUE(store->setInt("zz", 3));
}

TEST_F(SqliteStoreTest, UnusableFolderFallsBackToMemoryAndSaysSo) {
    // The "folder" is a file, so neither it nor anything under it can hold a profile.
    writeBytes(fs::path(dir_) / "plainfile", "x");
    testing::internal::CaptureStderr();
    auto store = eng::openSqliteStore(dir_ + "/plainfile/save");
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(countLines(err), 1) << err;
    EXPECT_NE(err.find("memory"), std::string::npos) << err;
    // The run goes on, but no write pretends to have been saved.
    EXPECT_FALSE(store->setInt("zz", 5));
    EXPECT_EQ(store->getInt("zz", 200), 5);
    EXPECT_EQ(fs::file_size(fs::path(dir_) / "plainfile"), 1u);
}

}  // namespace
