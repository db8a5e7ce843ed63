#include "engine/services/SqliteStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/core/Warning.h"
#include "engine/services/Clock.h"
#include "engine/services/MemoryStore.h"
#include "engine/services/SaveFolder.h"

namespace eng {

namespace {

constexpr const char* kFileName = "profile.db";
// Another copy of the game may hold the write lock; at start-up we wait for it, during play a
// commit gives up within a frame's slack and its values go with the next commit.
constexpr int kOpenBusyMs = 2000;
constexpr int kCommitBusyMs = 3;
constexpr const char* kGetSql = "SELECT value FROM kv WHERE key = ?1";
constexpr const char* kPutSql =
    "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";

// In the browser the save folder is a memory file system copied whole to IndexedDB between frames,
// when no transaction is open. With a rollback journal the database file alone then holds every
// commit, so any copy is a consistent database; a write-ahead log would split the state over
// three files and rely on shared memory the browser's file system only imitates.
#ifdef __EMSCRIPTEN__
constexpr const char* kJournalSql = "PRAGMA journal_mode=DELETE";
#else
constexpr const char* kJournalSql = "PRAGMA journal_mode=WAL";
#endif

// Told before each commit; the folder is copied out only after the frame, once it is done.
int countCommit(void*) {
    noteSaveFolderWrite();
    return 0;  // let it commit
}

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

// Copies one file and syncs the copy; false when any byte failed to arrive.
bool copySynced(const std::filesystem::path& from, const std::filesystem::path& to) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    bool ok = out >= 0;
    char buf[1 << 15];
    while (ok) {
        const ssize_t n = ::read(in, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        for (ssize_t done = 0; ok && done < n;) {
            const ssize_t w = ::write(out, buf + done, static_cast<size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            ok = w > 0;
            if (ok) done += w;
        }
    }
    if (ok) ok = ::fsync(out) == 0;
    if (out >= 0) ::close(out);
    ::close(in);
    return ok;
}

// Keeps a damaged profile and its journal files under one new name, so that nothing the player
// had is deleted and a fresh database never meets the old write-ahead log. The files are copied
// and synced before any original goes, and the originals go log first: a kill at any moment
// leaves either the whole damaged set in place (to be set aside again) or a complete copy.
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
    const char* const suffixes[] = {"-wal", "-shm", ""};
    for (const char* suffix : suffixes) {
        const fs::path from = dir / (std::string(kFileName) + suffix);
        if (*suffix && !fs::exists(from, ec)) continue;
        if (!copySynced(from, dir / (name + suffix))) {
            warn(original.string(), "profile store: not a readable database and could not be copied aside", reason);
            return false;
        }
    }
    syncFolder(folder);
    for (const char* suffix : suffixes) {
        const fs::path from = dir / (std::string(kFileName) + suffix);
        fs::remove(from, ec);
        if (ec) {
            warn(from.string(), "profile store: kept it as " + name + " but could not remove it", ec.message());
            return false;
        }
    }
    syncFolder(folder);
    warn(original.string(), "profile store: not a readable database; kept it as " + name + " and started a fresh one",
         reason);
    return true;
}

// True when kv has exactly the two columns we write: a TEXT primary key and an untyped value.
bool kvHasOurShape(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('kv')", -1, &stmt,
                           nullptr) != SQLITE_OK) {
        return false;
    }
    int columns = 0;
    bool ok = true;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        const std::string n = name ? name : "";
        const std::string t = type ? type : "";
        const bool notNull = sqlite3_column_int(stmt, 2) != 0;
        const int pk = sqlite3_column_int(stmt, 3);
        if (columns == 0) ok = ok && n == "key" && t == "TEXT" && pk == 1;
        if (columns == 1) ok = ok && n == "value" && t.empty() && pk == 0 && !notNull;
        ++columns;
    }
    sqlite3_finalize(stmt);
    return ok && columns == 2;
}

// A file: URI for path, so that odd characters in a folder name cannot read as URI syntax.
std::string fileUri(const std::string& path, const char* query) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri + "?" + query;
}

// QM_PROFILE_TRACE names a file that gets, after every commit, one line with the whole profile
// ("key=value" pairs in key order): the states a kill may leave behind, for the crash loop.
void traceCommit(sqlite3* db) {
    static const char* const path = std::getenv("QM_PROFILE_TRACE");
    if (!path || !*path) return;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, quote(value) FROM kv ORDER BY key", -1, &stmt, nullptr) != SQLITE_OK) return;
    std::string line;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        line += std::string(key ? key : "") + "=" + (value ? value : "") + " ";
    }
    sqlite3_finalize(stmt);
    if (std::FILE* out = std::fopen(path, "a")) {
        std::fprintf(out, "%s\n", line.c_str());
        std::fclose(out);
    }
}

}  // namespace

SqliteStore::SqliteStore(sqlite3* db, sqlite3_stmt* get, sqlite3_stmt* put, std::string path, bool readOnly)
    : db_(db), get_(get), put_(put), path_(std::move(path)), readOnly_(readOnly) {}

SqliteStore::~SqliteStore() {
    // Values still held (a busy file at the last commit) get one more try, and on the way out
    // it may wait as long as an open does.
    if (!held_.empty() && !readOnly_) {
        sqlite3_busy_timeout(db_, kOpenBusyMs);
        flush();
    }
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

    // target is a path, or a file: URI for the read-only tries.
    auto openAs = [&](const std::string& target, int flags) -> std::unique_ptr<SqliteStore> {
        sqlite3* db = nullptr;
        sqlite3_stmt* get = nullptr;
        sqlite3_stmt* put = nullptr;
        auto fail = [&](OpenStatus why, std::string text) -> std::unique_ptr<SqliteStore> {
            sqlite3_finalize(get);
            sqlite3_finalize(put);
            // A damaged file is kept exactly as found: no checkpoint into it on the way out.
            if (db && why == OpenStatus::kUnreadable) {
                sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            }
            sqlite3_close(db);
            status = why;
            reason = std::move(text);
            return nullptr;
        };
        auto failWith = [&](int rc) {
            return fail(isUnreadableCode(rc) ? OpenStatus::kUnreadable : OpenStatus::kFailed, sqliteReason(db, rc));
        };

        int rc = sqlite3_open_v2(target.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) return failWith(rc);
        sqlite3_extended_result_codes(db, 1);
        // Opening may wait a while for a second copy of the game; a commit later may not (see flush).
        sqlite3_busy_timeout(db, kOpenBusyMs);

        // The integrity check comes first: it is also the first read, so it tells garbage from a database.
        std::string check;
        rc = runStatement(db, "PRAGMA quick_check", &check);
        if (rc != SQLITE_OK) return failWith(rc);
        if (check != "ok") return fail(OpenStatus::kUnreadable, "integrity check: " + check);

        // A "kv" of another shape is not ours: set it aside like any other unreadable file. A
        // read-only file without the table is a new profile that was never written.
        rc = runStatement(db, "SELECT count(*) FROM sqlite_master WHERE name = 'kv'", &check);
        if (rc != SQLITE_OK) return failWith(rc);
        bool hasTable = check != "0";
        if (hasTable && !kvHasOurShape(db)) return fail(OpenStatus::kUnreadable, "its kv table has another shape");

        const bool readOnly = sqlite3_db_readonly(db, "main") == 1;
        if (!readOnly) {
            std::string mode;
            rc = runStatement(db, kJournalSql, &mode);
            if (rc != SQLITE_OK) return failWith(rc);
            // A commit is durable only once synced; never trade that for speed.
            rc = runStatement(db, "PRAGMA synchronous=FULL");
            if (rc != SQLITE_OK) return failWith(rc);
            rc = runStatement(db, "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value)");
            if (rc != SQLITE_OK) return failWith(rc);
            hasTable = true;
        }

        if (hasTable) {
            rc = sqlite3_prepare_v3(db, kGetSql, -1, SQLITE_PREPARE_PERSISTENT, &get, nullptr);
            if (rc != SQLITE_OK) return fail(OpenStatus::kUnreadable, sqliteReason(db, rc));
        }
        if (!readOnly) {
            rc = sqlite3_prepare_v3(db, kPutSql, -1, SQLITE_PREPARE_PERSISTENT, &put, nullptr);
            if (rc != SQLITE_OK) return fail(OpenStatus::kUnreadable, sqliteReason(db, rc));
        }
        sqlite3_busy_timeout(db, kCommitBusyMs);
        sqlite3_commit_hook(db, countCommit, nullptr);

        if (!existed) syncFolder(std::filesystem::path(path).parent_path().string());
        if (readOnly) warn(path, "profile store: read-only; changes will not be saved");
        status = OpenStatus::kOk;
        return std::unique_ptr<SqliteStore>(new SqliteStore(db, get, put, path, readOnly));
    };

    auto store = openAs(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (store || status != OpenStatus::kFailed || !existed) return store;
    // A profile that cannot be written (a read-only folder, a full disk) is still the player's:
    // read it as it is. Without its -shm index a WAL file opens only as immutable, which is safe
    // then, since a clean exit leaves no log behind.
    const std::string writeReason = reason;
    for (const char* query : {"mode=ro", "immutable=1"}) {
        store = openAs(fileUri(path, query), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
        if (store) return store;
        if (status != OpenStatus::kFailed) return nullptr;
    }
    reason = writeReason;
    return nullptr;
}

int SqliteStore::lookup(std::string_view key) {
    if (!get_) return 0;
    sqlite3_bind_text(get_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(get_);
    if (rc == SQLITE_ROW) return sqlite3_column_type(get_, 0);
    if (rc != SQLITE_DONE) {
        warn(path_, "profile store: reading \"" + std::string(key) + "\" failed", sqlite3_errmsg(db_));
    }
    return 0;
}

void SqliteStore::endLookup() {
    if (!get_) return;
    sqlite3_reset(get_);
    sqlite3_clear_bindings(get_);
}

const SqliteStore::Held* SqliteStore::held(std::string_view key) const {
    const auto it = held_.find(key);
    return it == held_.end() ? nullptr : &it->second;
}

int SqliteStore::getInt(std::string_view key, int def) {
    constexpr auto kMin = std::numeric_limits<int>::min();
    constexpr auto kMax = std::numeric_limits<int>::max();
    if (const Held* h = held(key)) {
        const auto* v = std::get_if<int64_t>(h);
        return v && *v >= kMin && *v <= kMax ? static_cast<int>(*v) : def;
    }
    int result = def;
    if (lookup(key) == SQLITE_INTEGER) {
        const sqlite3_int64 v = sqlite3_column_int64(get_, 0);
        if (v >= kMin && v <= kMax) result = static_cast<int>(v);
    }
    endLookup();
    return result;
}

bool SqliteStore::getBool(std::string_view key, bool def) {
    if (const Held* h = held(key)) {
        const auto* v = std::get_if<int64_t>(h);
        return v ? *v != 0 : def;
    }
    bool result = def;
    if (lookup(key) == SQLITE_INTEGER) result = sqlite3_column_int64(get_, 0) != 0;
    endLookup();
    return result;
}

double SqliteStore::getDouble(std::string_view key, double def) {
    if (const Held* h = held(key)) {
        const auto* v = std::get_if<double>(h);
        return v && !std::isnan(*v) ? *v : def;
    }
    double result = def;
    if (lookup(key) == SQLITE_FLOAT) result = sqlite3_column_double(get_, 0);
    endLookup();
    return result;
}

bool SqliteStore::hold(std::string_view key, Held value) {
    const auto it = held_.find(key);
    if (it != held_.end()) {
        it->second = value;
    } else {
        held_.emplace(std::string(key), value);
    }
    return depth_ > 0 || flush();
}

bool SqliteStore::setInt(std::string_view key, int value) { return hold(key, int64_t{value}); }

bool SqliteStore::setBool(std::string_view key, bool value) { return hold(key, int64_t{value ? 1 : 0}); }

bool SqliteStore::setDouble(std::string_view key, double value) { return hold(key, value); }

void SqliteStore::begin() { ++depth_; }

bool SqliteStore::commit() {
    if (depth_ > 0) --depth_;
    if (depth_ > 0) return true;
    return flush();
}

bool SqliteStore::savesFailing() const { return readOnly_ || failing_; }

bool SqliteStore::flush() {
    if (held_.empty()) return !readOnly_;
    if (readOnly_) return false;
    // One transaction for everything held: the write lock is taken at BEGIN, so a busy file
    // fails here, before anything was written, and the held values simply wait.
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    const char* failedKey = nullptr;
    if (rc == SQLITE_OK) {
        for (const auto& [key, value] : held_) {
            sqlite3_bind_text(put_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (const auto* i = std::get_if<int64_t>(&value)) {
                sqlite3_bind_int64(put_, 2, *i);
            } else {
                // NaN binds as NULL, which reads back as the default.
                sqlite3_bind_double(put_, 2, std::get<double>(value));
            }
            rc = sqlite3_step(put_);
            sqlite3_reset(put_);
            sqlite3_clear_bindings(put_);
            if (rc != SQLITE_DONE) {
                failedKey = key.c_str();
                break;
            }
            rc = SQLITE_OK;
        }
        // The commit returns only after its record is synced (WAL, synchronous=FULL).
        if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK) {
        held_.clear();
        failing_ = false;
        reported_ = false;
        traceCommit(db_);
        return true;
    }
    const bool busy = (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
    failing_ = failing_ || !busy;
    if (!reported_) {
        reported_ = true;
        const char* first = failedKey ? failedKey : held_.begin()->first.c_str();
        warn(path_,
             std::string("profile store: saving \"") + first + "\"" +
                 (held_.size() > 1 ? " and the values with it" : "") +
                 " failed; kept in memory, tried again at the next save",
             sqlite3_errstr(rc));
    }
    return false;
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
    warn(path, "profile store: cannot be used; progress is kept in memory only for this run", reason);
    // Its writes answer false: they keep the run going but have not reached a disk. That was said once here.
    return std::make_unique<MemoryStore>(false);
}

}  // namespace eng
