/*
 * Keeps each value as an int64_t or a double in an ordered map that put fills. Readers ask the
 * variant for their own kind and answer the default on a mismatch, so nothing is converted between
 * integer and double. What a write answers comes from the flag given at construction, not from
 * whether the value was kept.
 */
#include "engine/services/MemoryStore.h"

#include <cmath>
#include <limits>

namespace eng {

int MemoryStore::getInt(std::string_view key, int def) {
    const auto it = values_.find(key);
    if (it == values_.end()) return def;
    const auto* v = std::get_if<int64_t>(&it->second);
    if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max()) return def;
    return static_cast<int>(*v);
}

bool MemoryStore::getBool(std::string_view key, bool def) {
    const auto it = values_.find(key);
    if (it == values_.end()) return def;
    const auto* v = std::get_if<int64_t>(&it->second);
    // A 5 stored by setInt reads as true; a stored double gives def.
    return v ? *v != 0 : def;
}

double MemoryStore::getDouble(std::string_view key, double def) {
    const auto it = values_.find(key);
    if (it == values_.end()) return def;
    const auto* v = std::get_if<double>(&it->second);
    return v ? *v : def;
}

bool MemoryStore::setInt(std::string_view key, int value) {
    put(key, int64_t{value});
    return writesSaved_;
}

bool MemoryStore::setBool(std::string_view key, bool value) {
    put(key, int64_t{value ? 1 : 0});
    return writesSaved_;
}

bool MemoryStore::setDouble(std::string_view key, double value) {
    // SQLite keeps NaN as NULL, which reads back as the default; the memory store matches it.
    if (std::isnan(value)) {
        const auto it = values_.find(key);
        if (it != values_.end()) values_.erase(it);
        return writesSaved_;
    }
    put(key, value);
    return writesSaved_;
}

void MemoryStore::put(std::string_view key, Value value) {
    // The map's std::less<> compares a string_view with its keys directly, so a string is built
    // only for a new entry.
    const auto it = values_.find(key);
    if (it != values_.end()) {
        it->second = value;
    } else {
        values_.emplace(std::string(key), value);
    }
}

std::unique_ptr<KeyValueStore> makeMemoryStore() { return std::make_unique<MemoryStore>(); }

}  // namespace eng
