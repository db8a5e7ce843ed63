#pragma once
// Engine-internal: the key-value store that lives in memory only.

#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include "engine/services/KeyValueStore.h"

namespace eng {

/// Keeps values by key for the life of the object, typed as the SQLite store types them:
/// integers and booleans share one integer kind, doubles are their own.
class MemoryStore final : public KeyValueStore {
public:
    /// writesSaved is what every write answers: true for a plain memory store, false when it stands
    /// in for a profile file that could not be used (the value is kept but has not reached a disk).
    explicit MemoryStore(bool writesSaved = true) : writesSaved_(writesSaved) {}

    /// The integer under key, or def (also for a double, or an integer outside int's range).
    int getInt(std::string_view key, int def) override;
    /// The integer under key as a boolean (non-zero is true), or def.
    bool getBool(std::string_view key, bool def) override;
    /// The double under key, or def.
    double getDouble(std::string_view key, double def) override;
    /// Stores an integer; answers writesSaved.
    bool setInt(std::string_view key, int value) override;
    /// Stores a boolean as 0 or 1; answers writesSaved.
    bool setBool(std::string_view key, bool value) override;
    /// Stores a double (NaN clears the key, as in SQLite); answers writesSaved.
    bool setDouble(std::string_view key, double value) override;
    /// Values are kept at once; a commit answers writesSaved.
    bool commit() override { return writesSaved_; }
    /// True when it stands in for a profile file that could not be used.
    bool savesFailing() const override { return !writesSaved_; }

private:
    using Value = std::variant<int64_t, double>;
    void put(std::string_view key, Value value);

    std::map<std::string, Value, std::less<>> values_;
    bool writesSaved_;
};

}  // namespace eng
