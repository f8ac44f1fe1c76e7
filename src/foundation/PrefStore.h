#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

// How a group of writes is kept once it has committed.
enum class PrefDurability {
    Normal,  // survives a killed process
    Money,   // also survives a power cut: balances, rewards, orders
};

// The persistent key/value store of small settings and counters. Each key holds one
// typed value; reading it with another type than it was written with yields the
// caller's default (logged once per key), which the old-balance migration relies on.
class PrefStore {
  public:
    using Value = std::variant<int, float, std::string>;

    virtual ~PrefStore() = default;

    virtual int GetInt(std::string_view key, int def = 0) const = 0;
    virtual float GetFloat(std::string_view key, float def = 0) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view def = "") const = 0;

    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    virtual bool HasKey(std::string_view key) const = 0;
    // The stored value whatever its type (nothing when the key is absent).
    virtual std::optional<Value> GetValue(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    // Asks for every write so far to be made safe against power loss; writes are already
    // safe against a killed process once the setter has returned. A store may gather a
    // burst of saves into one (the disk store: at most one sync a second).
    virtual void Save() = 0;

    // Every stored key with its value, ordered by key (state dumps, developer tools).
    virtual std::vector<std::pair<std::string, Value>> Entries() const = 0;

    // A group of writes lands whole or not at all; groups nest, and only the outermost one
    // reaches the disk. Use PrefGroup rather than calling these directly. EndGroup(true)
    // reports whether the group's writes are kept: a write that failed inside it, or a
    // failed commit, drops the whole outermost group (memory and disk alike).
    virtual void BeginGroup(PrefDurability durability) = 0;
    virtual bool EndGroup(bool commit) = 0;
};
