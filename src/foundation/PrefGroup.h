#pragma once
#include "foundation/PrefStore.h"

// Writes made while a PrefGroup is alive land together when it commits; a group left
// without Commit (an early return, a thrown exception) drops them. Safe to open while
// another group is already open: the inner one then joins the outer.
class PrefGroup {
  public:
    explicit PrefGroup(PrefStore& store, PrefDurability durability = PrefDurability::Normal)
        : store_(&store) {
        store.BeginGroup(durability);
    }
    ~PrefGroup() {
        if (store_) store_->EndGroup(false);
    }
    PrefGroup(const PrefGroup&) = delete;
    PrefGroup& operator=(const PrefGroup&) = delete;

    // False when the writes were not kept (logged by the store).
    bool Commit() {
        PrefStore* store = store_;
        store_ = nullptr;
        return store && store->EndGroup(true);
    }

  private:
    PrefStore* store_;
};
