#include "engine/services/SqliteStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/services/Clock.h"
#include "engine/services/MemoryStore.h"

namespace eng {

namespace {

constexpr const char* kFileName = "profile.db";
constexpr const char* kGetSql = "SELECT value FROM kv WHERE key = ?1";
constexpr const char* kPutSql =
    "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";

bool isUnreadableCode(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// A rename or a new file is only durable once its folder's entry is synced.
void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Runs one statement that may answer rows; the first row's first column goes to firstText.
int runStatement(sqlite3* db, const char* sql, std::string* firstText = nullptr) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    bool first = true;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (first && firstText) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            *firstText = text ? text : "";
        }
        first = false;
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

enum class Header { kFine, kGarbage, kUnreadable };

// Looks at the first bytes: empty or SQLite's magic is fine. Garbage is caught here, before SQLite
// would open (and write) a -shm index next to it.
Header checkHeader(const std::string& path) {
    static constexpr char kMagic[] = "SQLite format 3";  // with its NUL: 16 bytes
    std::ifstream in(path, std::ios::binary);
    if (!in) return Header::kUnreadable;
    char head[sizeof kMagic] = {};
    in.read(head, sizeof head);
    if (in.gcount() == 0) return Header::kFine;  // a new empty file, or a folder that SQLite will refuse
    if (in.gcount() == sizeof head && std::equal(head, head + sizeof head, kMagic)) return Header::kFine;
    return Header::kGarbage;
}

std::string sqliteReason(sqlite3* db, int rc) {
    const char* msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return msg ? msg : sqlite3_errstr(rc);
}

// Moves a damaged profile and its journal files aside under one new name, so that nothing the
// player had is deleted and a fresh database never meets the old write-ahead log.
bool setAside(const std::string& folder, const std::string& reason) {
    namespace fs = std::filesystem;
    const fs::path dir(folder);
    const fs::path original = dir / kFileName;
    const long long stamp = static_cast<long long>(std::floor(wallClockSeconds()));
    std::string name = std::string(kFileName) + ".corrupt-" + std::to_string(stamp);
    std::error_code ec;
    for (int n = 2;
         fs::exists(dir / name, ec) || fs::exists(dir / (name + "-wal"), ec) || fs::exists(dir / (name + "-shm"), ec);
         ++n) {
        name = std::string(kFileName) + ".corrupt-" + std::to_string(stamp) + "-" + std::to_string(n);
    }
    fs::rename(original, dir / name, ec);
    if (ec) {
        std::fprintf(stderr, "profile store: %s is not a readable database (%s) and could not be moved aside: %s\n",
                     original.c_str(), reason.c_str(), ec.message().c_str());
        return false;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        const fs::path side = dir / (std::string(kFileName) + suffix);
        if (!fs::exists(side, ec)) continue;
        fs::rename(side, dir / (name + suffix), ec);
        if (ec) {
            std::fprintf(stderr, "profile store: moved %s aside as %s but could not move its %s file: %s\n",
                         original.c_str(), name.c_str(), suffix, ec.message().c_str());
            return false;
        }
    }
    syncFolder(folder);
    std::fprintf(stderr, "profile store: %s was not a readable database (%s); kept it as %s and started a fresh one\n",
                 original.c_str(), reason.c_str(), name.c_str());
    return true;
}

}  // namespace

SqliteStore::SqliteStore(sqlite3* db, sqlite3_stmt* get, sqlite3_stmt* put, std::string path)
    : db_(db), get_(get), put_(put), path_(std::move(path)) {}

SqliteStore::~SqliteStore() {
    sqlite3_finalize(get_);
    sqlite3_finalize(put_);
    sqlite3_close(db_);
}

std::unique_ptr<SqliteStore> SqliteStore::open(const std::string& path, OpenStatus& status, std::string& reason) {
    std::error_code ec;
    const bool existed = std::filesystem::exists(path, ec);
    if (existed) {
        switch (checkHeader(path)) {
            case Header::kFine:
                break;
            case Header::kGarbage:
                status = OpenStatus::kUnreadable;
                reason = "not an SQLite file";
                return nullptr;
            case Header::kUnreadable:
                status = OpenStatus::kFailed;
                reason = "cannot be read";
                return nullptr;
        }
    }
    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* put = nullptr;
    auto fail = [&](OpenStatus why, std::string text) -> std::unique_ptr<SqliteStore> {
        sqlite3_finalize(get);
        sqlite3_finalize(put);
        // A damaged file is kept exactly as found: no checkpoint into it on the way out.
        if (db && why == OpenStatus::kUnreadable) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close(db);
        status = why;
        reason = std::move(text);
        return nullptr;
    };
    auto failWith = [&](int rc) {
        return fail(isUnreadableCode(rc) ? OpenStatus::kUnreadable : OpenStatus::kFailed, sqliteReason(db, rc));
    };

    int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) return failWith(rc);
    sqlite3_extended_result_codes(db, 1);
    // A second copy of the game may hold the file for a moment; wait rather than fail at once.
    sqlite3_busy_timeout(db, 2000);

    // The integrity check comes first: it is also the first read, so it tells garbage from a database.
    std::string check;
    rc = runStatement(db, "PRAGMA quick_check", &check);
    if (rc != SQLITE_OK) return failWith(rc);
    if (check != "ok") return fail(OpenStatus::kUnreadable, "integrity check: " + check);

    const bool readOnly = sqlite3_db_readonly(db, "main") == 1;
    if (!readOnly) {
        std::string mode;
        rc = runStatement(db, "PRAGMA journal_mode=WAL", &mode);
        if (rc != SQLITE_OK) return failWith(rc);
        // A commit is durable only once synced; never trade that for speed.
        rc = runStatement(db, "PRAGMA synchronous=FULL");
        if (rc != SQLITE_OK) return failWith(rc);
        rc = runStatement(db, "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value)");
        if (rc != SQLITE_OK) return failWith(rc);
    }

    // A "kv" of another shape is not ours: set it aside like any other unreadable file.
    rc = sqlite3_prepare_v3(db, kGetSql, -1, SQLITE_PREPARE_PERSISTENT, &get, nullptr);
    if (rc != SQLITE_OK) return fail(OpenStatus::kUnreadable, sqliteReason(db, rc));
    rc = sqlite3_prepare_v3(db, kPutSql, -1, SQLITE_PREPARE_PERSISTENT, &put, nullptr);
    if (rc != SQLITE_OK) return fail(OpenStatus::kUnreadable, sqliteReason(db, rc));

    if (!existed) syncFolder(std::filesystem::path(path).parent_path().string());
    if (readOnly) std::fprintf(stderr, "profile store: %s is read-only; changes will not be saved\n", path.c_str());
    status = OpenStatus::kOk;
    return std::unique_ptr<SqliteStore>(new SqliteStore(db, get, put, path));
}

int SqliteStore::lookup(std::string_view key) {
    sqlite3_bind_text(get_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(get_);
    if (rc == SQLITE_ROW) return sqlite3_column_type(get_, 0);
    if (rc != SQLITE_DONE) {
        std::fprintf(stderr, "profile store: reading \"%.*s\" from %s failed: %s\n", static_cast<int>(key.size()),
                     key.data(), path_.c_str(), sqlite3_errmsg(db_));
    }
    return 0;
}

void SqliteStore::endLookup() {
    sqlite3_reset(get_);
    sqlite3_clear_bindings(get_);
}

int SqliteStore::getInt(std::string_view key, int def) {
    int result = def;
    if (lookup(key) == SQLITE_INTEGER) {
        const sqlite3_int64 v = sqlite3_column_int64(get_, 0);
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) result = static_cast<int>(v);
    }
    endLookup();
    return result;
}

bool SqliteStore::getBool(std::string_view key, bool def) {
    bool result = def;
    if (lookup(key) == SQLITE_INTEGER) result = sqlite3_column_int64(get_, 0) != 0;
    endLookup();
    return result;
}

double SqliteStore::getDouble(std::string_view key, double def) {
    double result = def;
    if (lookup(key) == SQLITE_FLOAT) result = sqlite3_column_double(get_, 0);
    endLookup();
    return result;
}

bool SqliteStore::finishWrite(std::string_view key) {
    sqlite3_bind_text(put_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    // Autocommit: the step returns only after the commit record is synced (WAL, synchronous=FULL).
    const int rc = sqlite3_step(put_);
    const bool ok = rc == SQLITE_DONE;
    if (!ok) {
        std::fprintf(stderr, "profile store: saving \"%.*s\" to %s failed: %s\n", static_cast<int>(key.size()),
                     key.data(), path_.c_str(), sqlite3_errmsg(db_));
    }
    sqlite3_reset(put_);
    sqlite3_clear_bindings(put_);
    return ok;
}

bool SqliteStore::setInt(std::string_view key, int value) {
    sqlite3_bind_int64(put_, 2, value);
    return finishWrite(key);
}

bool SqliteStore::setBool(std::string_view key, bool value) {
    sqlite3_bind_int64(put_, 2, value ? 1 : 0);
    return finishWrite(key);
}

bool SqliteStore::setDouble(std::string_view key, double value) {
    sqlite3_bind_double(put_, 2, value);
    return finishWrite(key);
}

std::unique_ptr<KeyValueStore> openSqliteStore(const std::string& dir) {
    const std::string folder = dir.empty() ? std::string(".") : dir;
    const std::string path = (std::filesystem::path(folder) / kFileName).string();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);

    SqliteStore::OpenStatus status = SqliteStore::OpenStatus::kFailed;
    std::string reason;
    if (auto store = SqliteStore::open(path, status, reason)) return store;
    if (status == SqliteStore::OpenStatus::kUnreadable && setAside(folder, reason)) {
        if (auto store = SqliteStore::open(path, status, reason)) return store;
    }
    if (ec) reason += "; making the folder failed: " + ec.message();
    std::fprintf(stderr, "profile store: cannot use %s (%s); progress is kept in memory only for this run\n",
                 path.c_str(), reason.c_str());
    // Its writes answer false: they keep the run going but have not reached a disk. That was said once here.
    return std::make_unique<MemoryStore>(false);
}

}  // namespace eng
