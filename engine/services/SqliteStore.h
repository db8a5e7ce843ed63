#pragma once
// Engine-internal: the key-value store in one SQLite file (table kv, WAL journal, full sync).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/services/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

/// One open profile database. Integers and booleans are stored as INTEGER, doubles as REAL; a
/// read of a key holding another kind answers the default. Each write is its own transaction,
/// synced before it returns.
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

private:
    SqliteStore(sqlite3* db, sqlite3_stmt* get, sqlite3_stmt* put, std::string path);
    /// Steps the lookup for key; the column type of its value, or 0 when absent or failed.
    int lookup(std::string_view key);
    /// Finishes a lookup so the statement can be used again.
    void endLookup();
    /// Runs the prepared upsert whose value is already bound.
    bool finishWrite(std::string_view key);

    sqlite3* db_;
    sqlite3_stmt* get_;
    sqlite3_stmt* put_;
    std::string path_;
};

}  // namespace eng
