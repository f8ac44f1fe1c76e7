/*
 * Builds the fixed list of A/B entries from one table and answers requests by label. The reads and
 * setters go through Find, a linear search, and then let the entry use the store given to the
 * constructor. An unknown label is logged and gives 0 or false; for a setter it changes nothing.
 */
#include "config/ABManager.h"

#include "engine/Log.h"
#include "foundation/PrefKeys.h"

namespace config {
namespace {

// The label is a view and the keys a reference, so both must refer to objects that outlive the
// table.
struct EntryDefinition {
    std::string_view label;
    const AbEntryKeys& keys;
    float provider;
};

// The providers stand for remote values and return fixed numbers.
const EntryDefinition kEntries[] = {
    {ABLabel::AmazonBase, PrefKeys::AbAmazonBase, 15.0f},
    {ABLabel::AmazonFloat, PrefKeys::AbAmazonFloat, 10.0f},
    {ABLabel::FloatingBase, PrefKeys::AbFloatingBase, 20.0f},
    {ABLabel::FloatingTimer, PrefKeys::AbFloatingTimer, 15.0f},
    {ABLabel::GuidanceScore, PrefKeys::AbGuidanceScore, 0.001f},
    {ABLabel::LeastTimer, PrefKeys::AbLeastTimer, 50.0f},
    {ABLabel::MultiLanguage, PrefKeys::AbMultiLanguage, 1.0f},
    {ABLabel::MultiCurrency, PrefKeys::AbMultiCurrency, 2.0f},
    {ABLabel::ActivateCondition, PrefKeys::AbActivateCondition, 0.0f},
};

}  // namespace

ABManager::ABManager(PrefStore& store) : store_(store) {
    for (const EntryDefinition& e : kEntries) {
        const float provided = e.provider;
        abDatas.emplace_back(std::string(e.label),
                             CreatorData(e.keys.flag.name, e.keys.flag.def == 1, e.keys.local.name,
                                         e.keys.local.def, [provided] { return provided; }));
    }
}

ABData* ABManager::Find(std::string_view key) {
    for (auto& [label, data] : abDatas) {
        if (label == key) {
            // Points into abDatas, so adding or removing entries later could leave it dangling. A
            // failed lookup keeps the previous entry here.
            abData = &data;
            return abData;
        }
    }
    engine::Log::Error("AB字典中不存在Key:" + std::string(key));
    return nullptr;
}

float ABManager::GetABState(std::string_view key) {
    ABData* data = Find(key);
    return data ? data->GetState(store_) : 0.0f;
}

float ABManager::GetABDefault(std::string_view key) {
    ABData* data = Find(key);
    if (!data) return 0.0f;
    // Nothing is read from the store: the default flag picks between the default override and the
    // provider.
    if (!data->abSwitchDefault) return data->abLocalDefaultValue;
    return data->sdkAb ? data->sdkAb() : 0.0f;
}

bool ABManager::GetABSwitch(std::string_view key) {
    ABData* data = Find(key);
    return data ? data->GetABSwitch(store_) : false;
}

float ABManager::GetABLocal(std::string_view key) {
    ABData* data = Find(key);
    return data ? data->GetABLocal(store_) : 0.0f;
}

void ABManager::SetABSwitch(std::string_view key, bool state) {
    if (ABData* data = Find(key)) data->SetABSwitch(store_, state);
}

void ABManager::SetABSwitch(std::string_view key) {
    // Reads the flag afresh first; with nothing stored the default is inverted, so a default of on
    // is stored as 0.
    if (ABData* data = Find(key)) data->SetABSwitch(store_, !data->GetABSwitch(store_));
}

void ABManager::SetABLocal(std::string_view key, float state) {
    if (ABData* data = Find(key)) data->SetABLocal(store_, state);
}

}  // namespace config
