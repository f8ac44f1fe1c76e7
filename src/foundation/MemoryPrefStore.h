#pragma once
#include <map>
#include <optional>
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

    // Puts a value in without logging or saving (the disk store keeps its cache this way);
    // inside a group it is undone with the group.
    void Put(std::string key, Value value);

  private:
    template <class T>
    const T* Find(std::string_view key) const;
    // Inside a group: notes what the key holds before it changes, for a rollback.
    void Remember(std::string_view key);

    struct Before {
        std::string key;
        std::optional<Value> value;  // nothing: the key was absent
    };
    std::map<std::string, Value, std::less<>> values_;
    // A group undoes its own changes rather than copying every value when it opens: the
    // game opens several groups a level over a store of a few hundred keys.
    std::vector<Before> undo_;
    std::vector<size_t> groupStarts_;  // the length of undo_ when each open group began
    mutable std::set<std::string, std::less<>> mistypedReads_;  // already logged
};
