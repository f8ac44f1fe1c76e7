#include "foundation/SqlitePrefStore.h"

#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/Files.h"
#include "engine/Log.h"
#include "foundation/PrefGroup.h"
#include "foundation/PrefRows.h"

namespace {

constexpr int kSchemaVersion = 1;
using prefrows::kFloat;
using prefrows::kInt;
using prefrows::kString;

long gWrites = 0;
long gKillAfter = 0;
std::chrono::milliseconds gSaveInterval = SqlitePrefStore::kSaveInterval;

void CountWrite() {
    if (++gWrites == gKillAfter) ::kill(::getpid(), SIGKILL);
}

// Built by append: GCC 12 warns falsely on "literal" + std::string at -O3.
std::string Savepoint(int depth) {
    return std::string("g").append(std::to_string(depth));
}

// A file that opens but cannot be read as a store. A plain error here is the engine
// refusing the file's own header or schema ("unsupported file format"); a busy or
// unwritable file is not unusable, only unavailable, and is left where it is.
bool IsUnusable(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, const char* suffix) {
    std::filesystem::path p = file;
    p += suffix;
    return p;
}

// Names the kept file whose rows are still to be carried into the fresh store. Written
// before the damaged file moves and removed once its rows have landed, so that a start
// killed in between salvages again at the next one.
std::filesystem::path SalvageMarker(const std::filesystem::path& file) {
    return WithSuffix(file, ".salvaging");
}

void RemoveSalvageMarker(const std::filesystem::path& file) {
    std::error_code ec;
    if (std::filesystem::remove(SalvageMarker(file), ec)) engine::Files::SyncDirectory(file.parent_path());
}

// Keeps an unusable store (and its write-ahead log, which belongs to it) for inspection and
// salvage. The log moves first: a kill between the two moves leaves the damaged file where
// it was, to be kept aside again under the same name.
std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file) {
    std::optional<std::filesystem::path> aside = engine::Files::AsideName(file);
    // Without the mark the salvage still runs; only a kill during it would go unnoticed.
    if (aside) engine::Files::WriteAtomic(SalvageMarker(file), aside->string());
    std::error_code ec;
    const auto wal = WithSuffix(file, "-wal");
    const auto asideWal = aside ? WithSuffix(*aside, "-wal") : std::filesystem::path();
    bool walMoved = false;
    if (aside && std::filesystem::exists(wal, ec)) {
        // A log already beside the kept name was moved there by a start killed before the
        // file followed it; the one here now is the engine's new, empty one.
        if (std::filesystem::exists(asideWal, ec)) {
            std::filesystem::remove(wal, ec);
        } else {
            std::filesystem::rename(wal, asideWal, ec);
            walMoved = !ec;
        }
    }
    if (aside && ::rename(file.c_str(), aside->c_str()) != 0) {
        engine::Log::Error("PrefStore: cannot move " + file.string() + " aside: " + std::strerror(errno));
        if (walMoved) std::filesystem::rename(asideWal, wal, ec);
        RemoveSalvageMarker(file);
        aside.reset();
    }
    engine::Files::SyncDirectory(file.parent_path());
    std::filesystem::remove(WithSuffix(file, "-shm"), ec);
    engine::Log::Error("PrefStore: " + file.string() + " is unreadable; kept as " +
                       (aside ? aside->string() : std::string("(could not move)")) +
                       ", starting a fresh store");
    return aside;
}

}  // namespace

SqlitePrefStore::SqlitePrefStore(std::filesystem::path file)
    : file_(std::move(file)), logSync_(WithSuffix(file_, "-wal"), [](int) {
          // The line a sync that fails on the main thread writes.
          engine::Log::Error(std::string("PrefStore: cannot save: ") + sqlite3_errstr(SQLITE_IOERR_FSYNC));
      }) {}

SqlitePrefStore::~SqlitePrefStore() {
    Close();
}

std::unique_ptr<SqlitePrefStore> SqlitePrefStore::Open(const std::filesystem::path& file) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::unique_ptr<SqlitePrefStore> store(new SqlitePrefStore(file));
    OpenResult result = store->TryOpen();
    if (result == OpenResult::Unusable) {
        store->Close();
        const auto aside = SetAside(file);
        result = store->TryOpen();
        if (result == OpenResult::Ok && aside) store->Salvage(*aside);
    } else if (result == OpenResult::Ok) {
        store->FinishSalvage();
    }
    if (result != OpenResult::Ok) return nullptr;
    return store;
}

SqlitePrefStore::OpenResult SqlitePrefStore::TryOpen() {
    Close();
    cache_.DeleteAll();
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        engine::Log::Error("PrefStore: cannot open " + file_.string() + ": " + sqlite3_errstr(rc));
        return IsUnusable(rc) ? OpenResult::Unusable : OpenResult::Failed;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);
    // Save() does not checkpoint, so the engine's own checkpoints bound the log: at most about
    // 1.6 MB (its default lets it grow to 4 MB beside a tiny file). Each checkpoint costs three
    // syncs (the log, the file, the restarted log's header), so not too often either.
    rc = sqlite3_exec(db_,
                      "PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; "
                      "PRAGMA wal_autocheckpoint=400;",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        engine::Log::Error("PrefStore: cannot use " + file_.string() + ": " + sqlite3_errmsg(db_));
        return IsUnusable(rc) ? OpenResult::Unusable : OpenResult::Failed;
    }
    if (const OpenResult r = PrepareSchema(); r != OpenResult::Ok) return r;
    if (const OpenResult r = Load(); r != OpenResult::Ok) return r;
    return PrepareStatements() ? OpenResult::Ok : OpenResult::Failed;
}

// A new file gets the current schema; an existing one must already have it.
SqlitePrefStore::OpenResult SqlitePrefStore::PrepareSchema() {
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(check);
    // The check answers "ok" alone, or one row of text per problem it found.
    std::string problems;
    bool reported = false;
    for (int shown = 0; rc == SQLITE_ROW && shown < 3; rc = sqlite3_step(check), ++shown) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        const std::string_view line = text ? text : "";
        if (line == "ok") break;
        reported = true;
        problems.append(problems.empty() ? "" : "; ").append(line);
    }
    const bool intact = rc == SQLITE_ROW && !reported;
    if (!reported && !intact) problems = sqlite3_errmsg(db_);
    // The report breaks its lines; the log keeps one line per entry.
    for (char& c : problems) {
        if (c == '\n') c = ' ';
    }
    sqlite3_finalize(check);
    if (!intact) {
        engine::Log::Error("PrefStore: integrity check of " + file_.string() + " failed: " + problems);
        return reported || IsUnusable(rc) ? OpenResult::Unusable : OpenResult::Failed;
    }

    sqlite3_stmt* info = nullptr;
    rc =
        sqlite3_prepare_v2(db_,
                           "SELECT (SELECT user_version FROM pragma_user_version), COUNT(*), "
                           "COUNT(CASE WHEN type = 'table' AND name = 'prefs' THEN 1 END) FROM sqlite_master",
                           -1, &info, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(info);
    const int version = rc == SQLITE_ROW ? sqlite3_column_int(info, 0) : -1;
    const int objects = rc == SQLITE_ROW ? sqlite3_column_int(info, 1) : -1;
    const bool hasTable = rc == SQLITE_ROW && sqlite3_column_int(info, 2) == 1;
    sqlite3_finalize(info);
    if (rc != SQLITE_ROW) {
        engine::Log::Error(std::string("PrefStore: cannot read the schema: ") + sqlite3_errmsg(db_));
        return IsUnusable(rc) ? OpenResult::Unusable : OpenResult::Failed;
    }
    if (version == kSchemaVersion && hasTable) return OpenResult::Ok;
    if (version != 0 || objects != 0) {
        engine::Log::Error("PrefStore: unknown schema version " + std::to_string(version) + " in " +
                           file_.string());
        return OpenResult::Unusable;
    }
    rc = sqlite3_exec(
        db_,
        "BEGIN;"
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
        "PRAGMA user_version=1;"
        "COMMIT;",
        nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        engine::Log::Error(std::string("PrefStore: cannot create the schema: ") + sqlite3_errmsg(db_));
        return OpenResult::Failed;
    }
    return OpenResult::Ok;
}

SqlitePrefStore::OpenResult SqlitePrefStore::Load() {
    sqlite3_stmt* all = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &all, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(all);
    int skipped = 0;
    for (; rc == SQLITE_ROW; rc = sqlite3_step(all)) {
        if (auto row = prefrows::Read(all)) {
            cache_.Put(std::move(row->first), std::move(row->second));
        } else {
            ++skipped;
        }
    }
    if (skipped > 0)
        engine::Log::Warning("PrefStore: " + std::to_string(skipped) + " unreadable rows left unused");
    sqlite3_finalize(all);
    if (rc != SQLITE_DONE) {
        engine::Log::Error(std::string("PrefStore: cannot load: ") + sqlite3_errstr(rc));
        return IsUnusable(rc) ? OpenResult::Unusable : OpenResult::Failed;
    }
    return OpenResult::Ok;
}

void SqlitePrefStore::FinishSalvage() {
    const std::optional<std::string> aside = engine::Files::Read(SalvageMarker(file_));
    if (!aside) return;
    std::error_code ec;
    if (std::filesystem::exists(*aside, ec)) {
        engine::Log::Warning("PrefStore: the salvage of " + *aside + " was cut short; salvaging again");
        Salvage(*aside);
    }
    RemoveSalvageMarker(file_);
}

void SqlitePrefStore::Salvage(const std::filesystem::path& damaged) {
    const prefrows::Salvaged found = prefrows::Salvage(damaged, file_);
    size_t recovered = 0;
    {
        // The balance may be among the rows: it lands whole with the rest or not at all.
        PrefGroup group(*this, PrefDurability::Money);
        for (const auto& [key, value] : found.rows) Write(key, value);
        if (group.Commit()) recovered = found.rows.size();
    }
    std::string line =
        "PrefStore: recovered " + std::to_string(recovered) + " rows of " + damaged.string() + ", " +
        std::to_string(found.unreadable + static_cast<int>(found.rows.size() - recovered)) + " lost";
    if (found.incomplete) line += ", and the part that could not be reached (" + found.failure + ")";
    // Only a kill may leave the mark: from here on the player's writes are newer.
    RemoveSalvageMarker(file_);
    if (recovered > 0 && !found.incomplete && found.unreadable == 0) {
        engine::Log::Info(line);
    } else {
        engine::Log::Warning(line);
    }
}

bool SqlitePrefStore::PrepareStatements() {
    const bool ok =
        sqlite3_prepare_v2(db_,
                           "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                           "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                           -1, &upsert_, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &delete_, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db_, "DELETE FROM prefs", -1, &deleteAll_, nullptr) == SQLITE_OK;
    if (!ok) engine::Log::Error(std::string("PrefStore: cannot prepare statements: ") + sqlite3_errmsg(db_));
    return ok;
}

void SqlitePrefStore::Close() {
    AwaitLogSync();
    logSync_.Close();
    for (sqlite3_stmt** s : {&upsert_, &delete_, &deleteAll_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

void SqlitePrefStore::KillAfterWrites(long n) {
    gKillAfter = n > 0 ? gWrites + n : 0;
}

long SqlitePrefStore::Writes() {
    return gWrites;
}

void SqlitePrefStore::SetSaveInterval(std::chrono::milliseconds interval) {
    gSaveInterval = interval;
}

void SqlitePrefStore::Run(sqlite3_stmt* statement, std::string_view what, std::string_view key) {
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) {
        // Outside a group the value stays in memory for this run; only its lasting copy is
        // lost. Inside one it dooms the group, which must land whole.
        engine::Log::Error("PrefStore: cannot " + std::string(what) + " " + std::string(key) + ": " +
                           sqlite3_errmsg(db_));
        if (groupDepth_ > 0) groupFailed_ = true;
    } else {
        CountWrite();
        if (groupDepth_ == 0) Committed();
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

void SqlitePrefStore::Write(std::string_view key, const Value& value) {
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(upsert_, 2, kInt);
        sqlite3_bind_int(upsert_, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_int(upsert_, 2, kFloat);
        sqlite3_bind_double(upsert_, 3, *f);
    } else {
        const auto& s = std::get<std::string>(value);
        sqlite3_bind_int(upsert_, 2, kString);
        sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    Run(upsert_, "write", key);
    cache_.Put(std::string(key), value);
}

void SqlitePrefStore::SetInt(std::string_view key, int value) {
    Write(key, value);
}

void SqlitePrefStore::SetFloat(std::string_view key, float value) {
    Write(key, value);
}

void SqlitePrefStore::SetString(std::string_view key, std::string_view value) {
    Write(key, std::string(value));
}

void SqlitePrefStore::DeleteKey(std::string_view key) {
    sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    Run(delete_, "delete", key);
    cache_.DeleteKey(key);
}

void SqlitePrefStore::DeleteAll() {
    Run(deleteAll_, "delete", "all keys");
    cache_.DeleteAll();
}

void SqlitePrefStore::Save() {
    CheckLogSync();
    if (!unsynced_) return;
    if (SyncDue()) {
        SyncLog();
    } else {
        savePending_ = true;
    }
}

bool SqlitePrefStore::SyncDue() const {
    return std::chrono::steady_clock::now() - lastSync_ >= gSaveInterval;
}

void SqlitePrefStore::Committed() {
    unsynced_ = true;
    if (savePending_ && SyncDue()) SyncLog();
}

void SqlitePrefStore::AwaitLogSync() {
    if (logSync_.Await() != 0) SyncFailed();
}

void SqlitePrefStore::CheckLogSync() {
    if (logSync_.TakeFailure() != 0) SyncFailed();
}

// No sync happened: the commits wait for the next one, which a Save() may do at once.
void SqlitePrefStore::SyncFailed() {
    unsynced_ = true;
    lastSync_ = {};
}

void SqlitePrefStore::SyncLog() {
    AwaitLogSync();
    // Syncing the log alone is enough: a checkpoint would sync it, then the database, and
    // make the next commit sync the log's new header as well.
    sqlite3_file* log = nullptr;
    int rc = sqlite3_file_control(db_, "main", SQLITE_FCNTL_JOURNAL_POINTER, &log);
    if (rc == SQLITE_OK && log && log->pMethods) rc = log->pMethods->xSync(log, SQLITE_SYNC_NORMAL);
    if (rc != SQLITE_OK) {
        engine::Log::Error(std::string("PrefStore: cannot save: ") + sqlite3_errstr(rc));
        return;
    }
    Synced();
}

void SqlitePrefStore::Synced() {
    unsynced_ = savePending_ = false;
    lastSync_ = std::chrono::steady_clock::now();
}

bool SqlitePrefStore::Exec(const std::string& sql) {
    const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) engine::Log::Error("PrefStore: cannot run " + sql + ": " + sqlite3_errmsg(db_));
    return rc == SQLITE_OK;
}

void SqlitePrefStore::BeginGroup(PrefDurability durability) {
    const bool money = durability == PrefDurability::Money;
    if (groupDepth_ == 0) {
        groupFailed_ = false;
        groupMoney_ = money;
        if (!Exec("BEGIN IMMEDIATE")) groupFailed_ = true;
    } else {
        groupMoney_ = groupMoney_ || money;
        if (!Exec(std::string("SAVEPOINT ").append(Savepoint(groupDepth_)))) groupFailed_ = true;
    }
    cache_.BeginGroup(durability);
    ++groupDepth_;
}

bool SqlitePrefStore::EndGroup(bool commit) {
    if (groupDepth_ == 0) {
        engine::Log::Error("PrefStore: a group was closed that was never opened");
        return false;
    }
    --groupDepth_;
    if (groupDepth_ > 0) {
        if (!commit) Exec(std::string("ROLLBACK TO ").append(Savepoint(groupDepth_)));
        Exec(std::string("RELEASE ").append(Savepoint(groupDepth_)));
        cache_.EndGroup(commit);
        return commit && !groupFailed_;
    }
    bool kept = commit && !groupFailed_;
    if (kept) {
        kept = Exec("COMMIT");
        if (kept) CountWrite();
    }
    if (!kept) {
        if (commit) engine::Log::Error("PrefStore: a group of writes was dropped whole");
        if (!sqlite3_get_autocommit(db_)) Exec("ROLLBACK");
    }
    cache_.EndGroup(kept);
    if (kept && groupMoney_) {
        // The sync covers this commit and every earlier one (a money commit whose sync is
        // still running is ordered behind it); should it fail, the commits count as
        // unsynced again.
        CheckLogSync();
        if (logSync_.Start()) {
            Synced();
        } else {
            SyncLog();
        }
    } else if (kept) {
        Committed();
    }
    groupMoney_ = false;
    return kept;
}

std::unique_ptr<PrefStore> OpenPrefStore(const std::filesystem::path& file) {
    if (auto store = SqlitePrefStore::Open(file)) return store;
    engine::Log::Error("PrefStore: " + file.string() +
                       " cannot be used; settings of this run will not be kept");
    return std::make_unique<MemoryPrefStore>();
}
