#pragma once
#include <filesystem>
#include <memory>

#include "foundation/MemoryPrefStore.h"

struct sqlite3;
struct sqlite3_stmt;

// The preference store on disk: one SQLite file in the save directory, one typed value
// per key. Reads come from memory (loaded at open); every write is committed before the
// setter returns, so it survives the process being killed (WAL, synchronous NORMAL);
// Save() also checkpoints, which makes it survive power loss. The file is held
// exclusively while open: one game process per save directory.
class SqlitePrefStore : public PrefStore {
  public:
    // Opens or creates the store. A file that is corrupt or of an unknown schema is moved
    // aside (logged) and a fresh store created. Nothing when no store can be made at all.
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
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void Save() override;

    std::vector<std::pair<std::string, Value>> Entries() const override { return cache_.Entries(); }

  private:
    enum class OpenResult { Ok, Unusable, Failed };

    explicit SqlitePrefStore(std::filesystem::path file);
    OpenResult TryOpen();
    OpenResult PrepareSchema();
    OpenResult Load();
    bool PrepareStatements();
    void Write(std::string_view key, const Value& value);
    void Run(sqlite3_stmt* statement, std::string_view what, std::string_view key);
    void Close();

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    MemoryPrefStore cache_;
};

// The game's store: the disk store at `file` or, when that cannot be opened at all, a
// memory store for this run (logged).
std::unique_ptr<PrefStore> OpenPrefStore(const std::filesystem::path& file);
