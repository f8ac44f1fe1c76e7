/*
 * Restores each prize's fragments from the store, picks the kind of the next one, draws its id and
 * records its receipt. InitDebris has to run first: it fills the flag and owned lists and the draw
 * schedule that the rest index. A new id from ExtractDebrisId waits in pendingNew_ until
 * SetDebrisData moves it to the owned list and the store. Under RiskAversion kinds simply rotate,
 * no id is drawn, and receipts only raise a number per kind.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "config/ABSwitch.h"
#include "economy/Data.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "foundation/PrefKeys.h"

// Prize fragments: the kind follows the balance, the id a fixed schedule that yields at
// most 23 distinct fragments of a prize (the 23rd with its 51st draw).
namespace economy {
namespace {
bool Contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}
}  // namespace

void Data::InitDebris() {
    for (DebrisType kind : kPrizeKinds) {
        Flags(kind)->clear();
        Owned(kind)->clear();
        // Pending ids live in memory only, so one handed out but never received becomes free to be
        // drawn again.
        pendingNew_[static_cast<size_t>(kind)].clear();
    }
    for (int id = 1; id <= debrisLimit; ++id) {
        for (DebrisType kind : kPrizeKinds) {
            const int owned = Get(store_, PrefKeys::DebrisType(DebrisTypeName(kind), id));
            // Ids are read in ascending order from 1, which puts the flag of id at index id - 1,
            // where SetDebrisData writes it.
            Flags(kind)->push_back(owned);
            if (owned == 1) Owned(kind)->push_back(id);
        }
    }
    singelExtract.clear();
    totalExtract.clear();
    for (int i = 1; i <= m_debris; ++i) {
        // Draws one more distinct fragment costs: past nonredundantIndex, i = 20 costs 23 / 4 =
        // 5.75. The divisor reaches 1 at i = 23 and 0 at i = 24, so m_debris must not exceed 23
        // while this branch is in use.
        singelExtract.push_back(i <= nonredundantIndex ? 1.0f : 23.0f / static_cast<float>(24 - i));
        // AddCount sums all steps pushed so far, so the entry is the rounded running total and
        // must follow the push.
        totalExtract.push_back(static_cast<int>(std::lround(AddCount())));
    }
}

float Data::AddCount() const {
    float sum = 0;
    for (float step : singelExtract) sum += step;
    return sum;
}

// Finds the first schedule entry that covers the draw; its index is the number of distinct
// fragments due before that draw. Draw 1 gives 0, as the first total is 1.
int Data::KagenLimit(int _extractTimer) const {
    for (size_t i = 0; i < totalExtract.size(); ++i) {
        if (totalExtract[i] >= _extractTimer) return static_cast<int>(i);
    }
    // Past the schedule the answer is 0, so a prize with any owned fragment gets repeats from then
    // on.
    return 0;
}

DebrisType Data::DebrisWeight() {
    if (abSwitch_.RiskAversion()) {
        int c = Get(store_, PrefKeys::DebrisTypeCirculation) + 1;
        // Rotates through the four prizes: a stored 2 gives 3 (Dyson), a stored 3 gives 4 and
        // wraps to 0 (iPhone).
        if (c > 3) c = 0;
        Set(store_, PrefKeys::DebrisTypeCirculation, c);
        return static_cast<DebrisType>(c);
    }
    const double x = abSwitch_.MoneyCount() / static_cast<double>(UsdLimit());
    struct Row {
        float below;
        std::vector<int> weights;  // iPhone, LV, Switch, Dyson
    };
    // Single-precision thresholds, compared with the double fraction.
    static const Row kRows[] = {
        {0.6f, {30, 30, 30, 20}}, {0.7f, {20, 20, 20, 15}}, {0.8f, {8, 20, 15, 15}},
        {0.9f, {4, 10, 13, 13}},  {0.95f, {2, 4, 10, 10}},  {0.999f, {1, 2, 5, 5}},
    };
    static const std::vector<int> kEven = {1, 1, 1, 1};
    // Rows must stay in ascending order, as the first threshold above x wins. 270 of 300 dollars
    // is 0.9, a little more than 0.9f, so it takes the 0.95 row; from 0.999f on the even weights
    // apply.
    for (const Row& row : kRows) {
        if (x < static_cast<double>(row.below)) return static_cast<DebrisType>(ReturnWeight(row.weights));
    }
    return static_cast<DebrisType>(ReturnWeight(kEven));
}

// Returns 0 when there is no id to give. The draw counter is stored before the choice, so repeats
// advance the schedule too.
int Data::ExtractDebrisId(DebrisType _debrisType) {
    if (abSwitch_.RiskAversion()) return 0;
    if (!IsPrize(_debrisType)) return 0;
    const auto timerKey = PrefKeys::DebrisTypeTimer(DebrisTypeName(_debrisType));
    const int n = Get(store_, timerKey) + 1;
    Set(store_, timerKey, n);
    const int d = KagenLimit(n);
    const std::vector<int>& owned = *Owned(_debrisType);
    std::vector<int>& pending = pendingNew_[static_cast<size_t>(_debrisType)];
    // With 5 owned, d = 5 allows a new fragment while d = 4 gives a repeat.
    if (d >= static_cast<int>(owned.size())) {
        // A box batch draws several fragments before any is received; the ones handed out
        // as new and not received yet count towards the cap, so that no prize passes 23.
        const size_t cap = static_cast<size_t>(std::min(m_debris, debrisLimit));
        if (owned.size() + pending.size() < cap) {
            int id;
            // Ends because fewer than debrisLimit ids are taken here, which leaves at least one
            // free. Range leaves out its upper bound for integers, hence the + 1.
            do {
                id = random_.Range(1, debrisLimit + 1);
            } while (Contains(owned, id) || Contains(pending, id));
            pending.push_back(id);
            engine::Log::Info("Debris id: " + std::to_string(id));
            return id;
        }
        if (!pending.empty())
            return pending[static_cast<size_t>(random_.Range(0, static_cast<int>(pending.size())))];
    }
    // Nothing is owned here only when the cap is 0; the draw below would then get -1 as its bound.
    if (owned.empty()) return 0;
    // Never the last fragment received; with one owned, that one.
    return owned[static_cast<size_t>(random_.Range(0, static_cast<int>(owned.size()) - 1))];
}

void Data::SetDebrisData(DebrisType debrisType, int getDebrisId) {
    if (!IsPrize(debrisType)) return;
    const std::string_view kind = DebrisTypeName(debrisType);
    if (abSwitch_.RiskAversion()) {
        const auto key = PrefKeys::RiskAversionDebrisType(kind);
        Set(store_, key, Get(store_, key) + 0.001f);
        return;
    }
    if (getDebrisId < 1 || getDebrisId > debrisLimit) {
        engine::Log::Error("Debris: id " + std::to_string(getDebrisId) + " outside 1.." +
                           std::to_string(debrisLimit) + " not recorded");
        return;
    }
    std::vector<int>& pending = pendingNew_[static_cast<size_t>(debrisType)];
    // Done before the check for an owned id, so a received id leaves the pending list in either
    // case.
    pending.erase(std::remove(pending.begin(), pending.end(), getDebrisId), pending.end());
    const auto key = PrefKeys::DebrisType(kind, getDebrisId);
    // A second receipt must not append again: the size of the owned list drives the schedule and
    // the cap.
    if (Get(store_, key) == 1) return;
    Set(store_, key, 1);
    (*Flags(debrisType))[static_cast<size_t>(getDebrisId - 1)] = 1;
    Owned(debrisType)->push_back(getDebrisId);
}

namespace {
using List = std::vector<int> Data::*;
// Both tables are indexed by the enum value, so their order must match DebrisType. None is 4, one
// past the end, which is why each lookup asks IsPrize first.
constexpr List kFlagLists[] = {&Data::iphoneDebris, &Data::lvDebris, &Data::switchDebris, &Data::dysonDebris};
constexpr List kOwnedLists[] = {&Data::iphoneGetDebris, &Data::lvGetDebris, &Data::switchGetDebris,
                                &Data::dysonGetDebris};
const std::vector<int> kNoList;
}  // namespace

const std::vector<int>& Data::DebrisFlags(DebrisType type) const {
    return IsPrize(type) ? this->*kFlagLists[static_cast<int>(type)] : kNoList;
}

const std::vector<int>& Data::GetDebris(DebrisType type) const {
    return IsPrize(type) ? this->*kOwnedLists[static_cast<int>(type)] : kNoList;
}

// Null for None; the callers here loop over kPrizeKinds or test IsPrize before they dereference
// it.
std::vector<int>* Data::Flags(DebrisType type) {
    return IsPrize(type) ? &(this->*kFlagLists[static_cast<int>(type)]) : nullptr;
}

std::vector<int>* Data::Owned(DebrisType type) {
    return IsPrize(type) ? &(this->*kOwnedLists[static_cast<int>(type)]) : nullptr;
}

}  // namespace economy
