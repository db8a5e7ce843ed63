#pragma once
// Persistent key-value store: integers, booleans and doubles by key, read with a default.

#include <memory>
#include <string>
#include <string_view>

namespace eng {

/// Durable settings store. Outside a batch every successful write is on disk when it returns; inside
/// one the writes are held (reads see them at once) and reach the disk together at its commit.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    /// Opens a batch. Batches nest; only the outermost commit writes.
    virtual void begin() {}
    /// Closes a batch; the outermost one writes every held value in one transaction (all or none).
    /// False when they did not reach the disk: they stay held, reads still see them, and the next
    /// commit tries them again.
    virtual bool commit() { return true; }
    /// True while values cannot be saved: the profile is read-only, or the last commit failed for a
    /// reason other than another process holding the file for a moment.
    virtual bool savesFailing() const { return false; }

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

/// Holds a store's writes for the life of the scope and commits them together at its end.
class StoreBatch {
public:
    explicit StoreBatch(KeyValueStore& store) : store_(&store) { store_->begin(); }
    ~StoreBatch() { finish(); }
    StoreBatch(const StoreBatch&) = delete;
    StoreBatch& operator=(const StoreBatch&) = delete;
    /// Commits now (once); false when the values did not reach the disk.
    bool finish() {
        if (!store_) return ok_;
        ok_ = store_->commit();
        store_ = nullptr;
        return ok_;
    }

private:
    KeyValueStore* store_;
    bool ok_ = true;
};

/// Opens (or creates) "profile.db" in dir. A file that is not a readable database is renamed
/// "profile.db.corrupt-<unix time>" (with its -wal and -shm files) and a fresh one is made. Never
/// answers null: when no file can be used at all the store keeps values in memory only, says so once
/// on stderr, and its writes answer false since they reach no disk.
std::unique_ptr<KeyValueStore> openSqliteStore(const std::string& dir);

/// A store that lives in memory only (tests, and the last resort when the disk fails).
std::unique_ptr<KeyValueStore> makeMemoryStore();

}  // namespace eng
