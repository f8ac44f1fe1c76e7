#include "foundation/MemoryPrefStore.h"

#include "engine/Log.h"

namespace {

const char* TypeName(const PrefStore::Value& value) {
    static const char* const kNames[] = {"an int", "a float", "text"};
    return kNames[value.index()];
}

}  // namespace

template <class T>
const T* MemoryPrefStore::Find(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return nullptr;
    const T* value = std::get_if<T>(&it->second);
    if (!value && mistypedReads_.insert(std::string(key)).second) {
        engine::Log::Warning("PrefStore: " + std::string(key) + " holds " + TypeName(it->second) +
                             ", read as " + TypeName(Value(T{})) + "; the caller's default is used");
    }
    return value;
}

int MemoryPrefStore::GetInt(std::string_view key, int def) const {
    const int* v = Find<int>(key);
    return v ? *v : def;
}

float MemoryPrefStore::GetFloat(std::string_view key, float def) const {
    const float* v = Find<float>(key);
    return v ? *v : def;
}

std::string MemoryPrefStore::GetString(std::string_view key, std::string_view def) const {
    const std::string* v = Find<std::string>(key);
    return v ? *v : std::string(def);
}

void MemoryPrefStore::SetInt(std::string_view key, int value) {
    Put(std::string(key), value);
}

void MemoryPrefStore::SetFloat(std::string_view key, float value) {
    Put(std::string(key), value);
}

void MemoryPrefStore::SetString(std::string_view key, std::string_view value) {
    Put(std::string(key), std::string(value));
}

bool MemoryPrefStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

std::optional<PrefStore::Value> MemoryPrefStore::GetValue(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void MemoryPrefStore::DeleteKey(std::string_view key) {
    if (const auto it = values_.find(key); it != values_.end()) values_.erase(it);
}

void MemoryPrefStore::DeleteAll() {
    values_.clear();
}

std::vector<std::pair<std::string, PrefStore::Value>> MemoryPrefStore::Entries() const {
    return {values_.begin(), values_.end()};
}

void MemoryPrefStore::Put(std::string key, Value value) {
    values_.insert_or_assign(std::move(key), std::move(value));
}

void MemoryPrefStore::BeginGroup(PrefDurability) {
    groupStarts_.push_back(values_);
}

bool MemoryPrefStore::EndGroup(bool commit) {
    if (groupStarts_.empty()) return false;
    if (!commit) values_ = std::move(groupStarts_.back());
    groupStarts_.pop_back();
    return commit;
}
