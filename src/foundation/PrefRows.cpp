#include "foundation/PrefRows.h"

#include <sqlite3.h>

#include <array>
#include <cstring>
#include <fstream>
#include <limits>
#include <vector>

#include "engine/Log.h"

namespace prefrows {

namespace {

namespace fs = std::filesystem;

// Damaged text can be long and hold line breaks; a log line shows a bounded start.
std::string Shown(std::string_view text) {
    constexpr size_t kShown = 80;
    std::string shown(text.substr(0, kShown));
    for (char& c : shown) {
        if (static_cast<unsigned char>(c) < 0x20) c = '?';
    }
    return text.size() > kShown ? shown + "..." : shown;
}

fs::path WithSuffix(const fs::path& file, const char* suffix) {
    fs::path p = file;
    p += suffix;
    return p;
}

using Header = std::array<unsigned char, 100>;

unsigned PageSizeOf(const Header& h) {
    const unsigned raw = (static_cast<unsigned>(h[16]) << 8) | h[17];
    return raw == 1 ? 65536u : raw;
}

bool IsPageSize(unsigned size) {
    return size >= 512 && size <= 65536 && (size & (size - 1)) == 0;
}

void PutPageSize(Header& h, unsigned size) {
    const unsigned raw = size == 65536 ? 1 : size;
    h[16] = static_cast<unsigned char>(raw >> 8);
    h[17] = static_cast<unsigned char>(raw & 0xff);
}

void Put32(Header& h, size_t at, unsigned value) {
    for (int i = 0; i < 4; ++i) h[at + i] = static_cast<unsigned char>(value >> (8 * (3 - i)));
}

unsigned Get32(const Header& h, size_t at) {
    unsigned v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | h[at + i];
    return v;
}

// The header fields that can hold only one value in a store this game wrote. A flipped
// bit in any of them makes the whole file unreadable; put right, the pages read again.
void MendFixedFields(Header& h) {
    std::memcpy(h.data(), "SQLite format 3", 16);  // with its terminating zero
    if (h[18] != 1 && h[18] != 2) h[18] = 2;       // the store always runs a write-ahead log
    if (h[19] != 1 && h[19] != 2) h[19] = 2;
    h[20] = 0;   // no reserved bytes per page
    h[21] = 64;  // payload fractions, fixed by the format
    h[22] = 32;
    h[23] = 32;
    Put32(h, 28, 0);  // page count unknown: taken from the file's size instead
    if (const unsigned format = Get32(h, 44); format < 1 || format > 4) Put32(h, 44, 4);
    Put32(h, 56, SQLITE_UTF8);  // every key and text was written as UTF-8
}

bool WriteHeader(const fs::path& file, const Header& h) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.write(reinterpret_cast<const char*>(h.data()), static_cast<std::streamsize>(h.size()));
    return static_cast<bool>(f);
}

void RemoveCopy(const fs::path& copy) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(WithSuffix(copy, suffix), ec);
}

// Reads the copy's rows, front to back and, when that stops at damage, back to front up
// to the rows already read.
Salvaged ReadRows(const fs::path& copy) {
    Salvaged out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        out.incomplete = true;
        out.failure = db ? sqlite3_errmsg(db) : "cannot open";
        sqlite3_close(db);
        return out;
    }
    for (const char* order : {"", " ORDER BY key DESC"}) {
        sqlite3_stmt* all = nullptr;
        const std::string sql = std::string("SELECT key, type, value FROM prefs").append(order);
        int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &all, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(all);
        for (; rc == SQLITE_ROW; rc = sqlite3_step(all)) {
            auto row = Read(all);
            if (!row) {
                ++out.unreadable;
            } else if (!out.rows.emplace(std::move(row->first), std::move(row->second)).second) {
                rc = SQLITE_DONE;  // the backward pass met the forward one
                break;
            }
        }
        const bool complete = rc == SQLITE_DONE;
        if (!complete && out.failure.empty()) out.failure = sqlite3_errmsg(db);
        sqlite3_finalize(all);
        if (complete) {
            out.incomplete = false;
            break;
        }
        out.incomplete = true;
    }
    sqlite3_close(db);
    return out;
}

}  // namespace

std::optional<std::pair<std::string, PrefStore::Value>> Read(sqlite3_stmt* row) {
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    if (!keyText) {
        engine::Log::Warning("PrefStore: skipping a row without a key");
        return std::nullopt;
    }
    std::string key(keyText, static_cast<size_t>(sqlite3_column_bytes(row, 0)));
    const int type = sqlite3_column_int(row, 1);
    const int storage = sqlite3_column_type(row, 2);
    const sqlite3_int64 integer = sqlite3_column_int64(row, 2);
    if (type == kInt && storage == SQLITE_INTEGER && integer >= std::numeric_limits<int>::min() &&
        integer <= std::numeric_limits<int>::max()) {
        return std::pair<std::string, PrefStore::Value>(std::move(key), static_cast<int>(integer));
    }
    if (type == kFloat && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
        return std::pair<std::string, PrefStore::Value>(std::move(key),
                                                        static_cast<float>(sqlite3_column_double(row, 2)));
    }
    if (type == kString && storage == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
        return std::pair<std::string, PrefStore::Value>(
            std::move(key), std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, 2))));
    }
    engine::Log::Warning("PrefStore: ignoring malformed value of key " + Shown(key));
    return std::nullopt;
}

Salvaged Salvage(const fs::path& damaged, const fs::path& scratch) {
    const fs::path copy = WithSuffix(scratch, ".salvage");
    Header header{};
    {
        std::ifstream in(damaged, std::ios::binary);
        in.read(reinterpret_cast<char*>(header.data()), static_cast<std::streamsize>(header.size()));
        if (!in) {
            Salvaged none;
            none.incomplete = true;
            none.failure = "shorter than a store header";
            return none;
        }
    }
    MendFixedFields(header);
    // A damaged page size is one of few; the one that reads most rows is the right one.
    std::vector<unsigned> sizes;
    if (IsPageSize(PageSizeOf(header))) {
        sizes.push_back(PageSizeOf(header));
    } else {
        for (unsigned size = 512; size <= 65536; size *= 2) sizes.push_back(size);
    }
    Salvaged best;
    best.incomplete = true;
    best.failure = "no page size reads the file";
    for (const unsigned size : sizes) {
        // A fresh copy each time: closing a read copy may fold its log into it.
        RemoveCopy(copy);
        std::error_code ec;
        fs::copy_file(damaged, copy, ec);
        if (!ec && fs::exists(WithSuffix(damaged, "-wal"), ec))
            fs::copy_file(WithSuffix(damaged, "-wal"), WithSuffix(copy, "-wal"), ec);
        PutPageSize(header, size);
        if (ec || !WriteHeader(copy, header)) {
            best.failure = ec ? ec.message() : "cannot write a copy";
            break;
        }
        Salvaged found = ReadRows(copy);
        if (found.rows.size() > best.rows.size() || (best.rows.empty() && !found.incomplete))
            best = std::move(found);
    }
    RemoveCopy(copy);
    return best;
}

}  // namespace prefrows
