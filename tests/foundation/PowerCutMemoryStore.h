#pragma once
#include <optional>
#include <string>
#include <vector>

#include "foundation/MemoryPrefStore.h"

namespace testutil {

// A memory store that also keeps what the disk store would still hold after a power cut:
// the values as the last committed money group left them (its commit syncs every write
// before it). Other writes and groups only outlive a killed process, and Save() may wait,
// so neither counts here.
class PowerCutMemoryStore : public MemoryPrefStore {
  public:
    void BeginGroup(PrefDurability durability) override {
        if (depth_++ == 0) money_ = false;
        money_ = money_ || durability == PrefDurability::Money;
        MemoryPrefStore::BeginGroup(durability);
    }
    bool EndGroup(bool commit) override {
        const bool kept = MemoryPrefStore::EndGroup(commit);
        if (depth_ > 0 && --depth_ == 0 && kept && money_) durable_ = Entries();
        return kept;
    }

    // The value of `key` a power cut now would leave (nothing: absent then).
    std::optional<Value> AfterPowerCut(const std::string& key) const {
        for (const auto& [k, v] : durable_) {
            if (k == key) return v;
        }
        return std::nullopt;
    }

  private:
    int depth_ = 0;
    bool money_ = false;  // the open outermost group holds a money group
    std::vector<std::pair<std::string, Value>> durable_;
};

}  // namespace testutil
