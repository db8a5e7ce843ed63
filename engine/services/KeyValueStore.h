#pragma once
// Persistent key-value store: integers, booleans and doubles by key, read with a default.

#include <memory>
#include <string>
#include <string_view>

namespace eng {

/// Durable settings store. Every successful write is on disk when it returns.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    /// The integer under key, or def when the key was never written (or holds another type).
    virtual int getInt(std::string_view key, int def) = 0;
    /// The boolean under key, or def.
    virtual bool getBool(std::string_view key, bool def) = 0;
    /// The double under key, or def.
    virtual double getDouble(std::string_view key, double def) = 0;

    /// Stores an integer; false when the write did not reach the disk.
    virtual bool setInt(std::string_view key, int value) = 0;
    /// Stores a boolean; false when the write did not reach the disk.
    virtual bool setBool(std::string_view key, bool value) = 0;
    /// Stores a double; false when the write did not reach the disk.
    virtual bool setDouble(std::string_view key, double value) = 0;
};

/// Opens (or creates) "profile.db" in dir. A file that is not a readable database is renamed
/// "profile.db.corrupt-<unix time>" (with its -wal and -shm files) and a fresh one is made. Never
/// answers null: when no file can be used at all the store keeps values in memory only, says so once
/// on stderr, and its writes answer false since they reach no disk.
std::unique_ptr<KeyValueStore> openSqliteStore(const std::string& dir);

/// A store that lives in memory only (tests, and the last resort when the disk fails).
std::unique_ptr<KeyValueStore> makeMemoryStore();

}  // namespace eng
