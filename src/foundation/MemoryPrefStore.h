#pragma once
#include <map>
#include <set>
#include <vector>

#include "foundation/PrefStore.h"

// A preference store that lives only as long as the process: tests, and the fallback
// when the disk store cannot be opened at all.
class MemoryPrefStore : public PrefStore {
  public:
    int GetInt(std::string_view key, int def = 0) const override;
    float GetFloat(std::string_view key, float def = 0) const override;
    std::string GetString(std::string_view key, std::string_view def = "") const override;

    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;

    bool HasKey(std::string_view key) const override;
    std::optional<Value> GetValue(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void Save() override {}

    std::vector<std::pair<std::string, Value>> Entries() const override;

    void BeginGroup(PrefDurability durability) override;
    bool EndGroup(bool commit) override;

    // Puts a value in without any side effect (the disk store fills its cache this way).
    void Put(std::string key, Value value);

  private:
    template <class T>
    const T* Find(std::string_view key) const;

    using Values = std::map<std::string, Value, std::less<>>;
    Values values_;
    std::vector<Values> groupStarts_;                           // the values as each open group found them
    mutable std::set<std::string, std::less<>> mistypedReads_;  // already logged
};
