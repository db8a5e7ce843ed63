#pragma once
// Engine-internal: the key-value store in one SQLite file (table kv, WAL journal, full sync).

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "engine/services/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

/// One open profile database. Integers and booleans are stored as INTEGER, doubles as REAL; a
/// read of a key holding another kind answers the default. Writes are held in memory until the
/// outermost commit (a write outside a batch commits at once), which writes them all in one
/// transaction, synced before it returns. A commit that fails keeps them held for the next one.
class SqliteStore final : public KeyValueStore {
public:
    /// How an open went.
    enum class OpenStatus {
        kOk,          ///< ready
        kUnreadable,  ///< the file is there but is not a readable database of ours: set it aside
        kFailed,      ///< the file could not be used for another reason (no folder, locked, I/O)
    };

    /// Opens (or creates) the database at path; null with status and a reason when it cannot.
    static std::unique_ptr<SqliteStore> open(const std::string& path, OpenStatus& status, std::string& reason);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    /// The INTEGER under key when it fits an int, else def.
    int getInt(std::string_view key, int def) override;
    /// The INTEGER under key, non-zero being true, else def.
    bool getBool(std::string_view key, bool def) override;
    /// The REAL under key, else def.
    double getDouble(std::string_view key, double def) override;
    /// Stores an INTEGER; false (and one stderr line) when it did not reach the disk.
    bool setInt(std::string_view key, int value) override;
    /// Stores 0 or 1 as INTEGER; false (and one stderr line) when it did not reach the disk.
    bool setBool(std::string_view key, bool value) override;
    /// Stores a REAL (NaN is kept as NULL and reads back as the default); false when it failed.
    bool setDouble(std::string_view key, double value) override;
    /// Opens a batch (they nest).
    void begin() override;
    /// Closes a batch; the outermost writes every held value in one transaction.
    bool commit() override;
    /// True when the file is read-only or the last commit failed other than by a busy file.
    bool savesFailing() const override;
    /// Whether the file was opened for reading only.
    bool isReadOnly() const { return readOnly_; }

private:
    /// A held write: an integer, or a double (NaN meaning "no value").
    using Held = std::variant<int64_t, double>;

    SqliteStore(sqlite3* db, sqlite3_stmt* get, sqlite3_stmt* put, std::string path, bool readOnly);
    /// Steps the lookup for key; the column type of its value, or 0 when absent or failed.
    int lookup(std::string_view key);
    /// Finishes a lookup so the statement can be used again.
    void endLookup();
    /// The held write for key, or null.
    const Held* held(std::string_view key) const;
    /// Holds a write and, outside a batch, commits it.
    bool hold(std::string_view key, Held value);
    /// Writes every held value in one transaction; false (held values kept) when it failed.
    bool flush();

    sqlite3* db_;
    sqlite3_stmt* get_;
    sqlite3_stmt* put_;
    std::string path_;
    bool readOnly_;
    std::map<std::string, Held, std::less<>> held_;
    int depth_ = 0;
    bool failing_ = false;    // the last commit failed for a lasting reason
    bool reported_ = false;   // that failure was said on stderr; said again only after a success
};

}  // namespace eng
