#pragma once
// Reading the preference store's rows one at a time, so that a row that cannot be read is
// skipped (logged) instead of ending the start, and the rows of a damaged store file can
// be carried into a fresh one.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "foundation/PrefStore.h"

struct sqlite3_stmt;

namespace prefrows {

// How the store keeps a value's type in its "type" column.
enum StoredType { kInt = 0, kFloat = 1, kString = 2 };

// One row of "SELECT key, type, value FROM prefs" as a key and its typed value; nothing
// (logged) for a row that cannot be read as one, such as a row without a key.
std::optional<std::pair<std::string, PrefStore::Value>> Read(sqlite3_stmt* row);

struct Salvaged {
    std::map<std::string, PrefStore::Value> rows;
    int unreadable = 0;       // rows that were reached but could not be read
    bool incomplete = false;  // part of the file could not be reached at all
    std::string failure;      // why, when incomplete
};

// Every row that can still be read from a damaged store file. It works on a copy beside
// `scratch` (removed afterwards), so the damaged file itself is never changed, and mends
// in the copy the header fields that have only one right value for this store.
Salvaged Salvage(const std::filesystem::path& damaged, const std::filesystem::path& scratch);

}  // namespace prefrows
