#pragma once
#include <chrono>
#include <filesystem>
#include <memory>

#include "engine/BackgroundSync.h"
#include "foundation/MemoryPrefStore.h"

struct sqlite3;
struct sqlite3_stmt;

// The preference store on disk: one SQLite file in the save directory, one typed value
// per key. Reads come from memory (loaded at open); every write is committed before the
// setter returns, so it survives the process being killed (WAL, synchronous NORMAL). A
// group is one SQLite transaction (nested groups are savepoints in it). A money group's
// commit then syncs the write-ahead log, which also makes every earlier write survive power
// loss: on a worker thread (engine::BackgroundSync), while the game goes on. Whatever shows
// or reports the result waits for that sync first (BackgroundSync::AwaitAll), and so do a
// Save() that syncs and closing; a later money commit's sync is ordered behind it.
// Save() syncs the log when a commit is not yet synced, at most once per kSaveInterval: a
// Save() sooner than that after the last sync is done by the first write or Save() once the
// interval has passed, or at closing (a money commit in between syncs the log too). The file
// is held exclusively while open: one game process per save directory.
class SqlitePrefStore : public PrefStore {
  public:
    // Opens or creates the store. A file that is corrupt or of an unknown schema is moved
    // aside (logged) and a fresh store made of every row that can still be read from it
    // (the count logged). Rows that cannot be read are skipped and logged. Nothing when no
    // store can be made at all.
    static std::unique_ptr<SqlitePrefStore> Open(const std::filesystem::path& file);
    ~SqlitePrefStore() override;
    SqlitePrefStore(const SqlitePrefStore&) = delete;
    SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

    int GetInt(std::string_view key, int def = 0) const override { return cache_.GetInt(key, def); }
    float GetFloat(std::string_view key, float def = 0) const override { return cache_.GetFloat(key, def); }
    std::string GetString(std::string_view key, std::string_view def = "") const override {
        return cache_.GetString(key, def);
    }

    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;

    bool HasKey(std::string_view key) const override { return cache_.HasKey(key); }
    std::optional<Value> GetValue(std::string_view key) const override { return cache_.GetValue(key); }
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void Save() override;

    std::vector<std::pair<std::string, Value>> Entries() const override { return cache_.Entries(); }

    void BeginGroup(PrefDurability durability) override;
    bool EndGroup(bool commit) override;

    // Fault injection for kill tests (call it in a forked child): the process kills itself
    // with SIGKILL right after the Nth write, counted from this call, that any store of the
    // process hands to SQLite. A write is a set or delete statement, or the commit of an
    // outermost group. 0 switches it off.
    static void KillAfterWrites(long n);
    // Writes counted so far in this process (to learn how many kill points a run has).
    static long Writes();

    static constexpr std::chrono::milliseconds kSaveInterval{1000};
    // Tests shorten or lengthen the interval between syncs that Save() asks for.
    static void SetSaveInterval(std::chrono::milliseconds interval);

  private:
    enum class OpenResult { Ok, Unusable, Failed };

    explicit SqlitePrefStore(std::filesystem::path file);
    OpenResult TryOpen();
    OpenResult PrepareSchema();
    OpenResult Load();
    void Salvage(const std::filesystem::path& damaged);
    // Salvages again when an earlier start was killed before its salvage had landed.
    void FinishSalvage();
    bool PrepareStatements();
    void Write(std::string_view key, const Value& value);
    void Run(sqlite3_stmt* statement, std::string_view what, std::string_view key);
    bool Exec(const std::string& sql);
    // After a commit that synchronous NORMAL leaves unsynced: does a waiting Save() once due.
    void Committed();
    bool SyncDue() const;
    // Syncs the write-ahead log, which makes every committed write survive power loss.
    void SyncLog();
    // Waits for the log's sync on the worker; a failed one leaves the commits unsynced.
    void AwaitLogSync();
    // The same without waiting, for a sync that has already finished.
    void CheckLogSync();
    void SyncFailed();
    // Every commit so far is synced; a Save() has nothing left to do.
    void Synced();
    void Close();

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    MemoryPrefStore cache_;
    int groupDepth_ = 0;
    bool groupFailed_ = false;  // a write of the open group did not reach the disk
    bool groupMoney_ = false;   // the open group holds a money group: sync after commit
    bool unsynced_ = false;     // a commit since the last sync of the log
    bool savePending_ = false;  // a Save() waits for the next sync
    std::chrono::steady_clock::time_point lastSync_{};
    engine::BackgroundSync logSync_;
};

// The game's store: the disk store at `file` or, when that cannot be opened at all, a
// memory store for this run (logged).
std::unique_ptr<PrefStore> OpenPrefStore(const std::filesystem::path& file);
