/*
 * Holds the preferences in a sorted map and can take back groups of changes with an undo log. The
 * setters go through Put, which notes the old value before overwriting it, and the deletes note
 * theirs as well. Nothing is noted while no group is open. EndGroup either plays the group's part
 * of the log backwards or keeps the changes, and the log is emptied once the outermost group ends.
 */
#include "foundation/MemoryPrefStore.h"

#include "engine/Log.h"

namespace {

const char* TypeName(const PrefStore::Value& value) {
    // Picked by the variant's index(), so the order here must match the alternatives of
    // PrefStore::Value.
    static const char* const kNames[] = {"an int", "a float", "text"};
    return kNames[value.index()];
}

}  // namespace

template <class T>
const T* MemoryPrefStore::Find(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return nullptr;
    const T* value = std::get_if<T>(&it->second);
    // insert reports true only for a key not yet in the set, so a mistyped read is logged once per
    // key however often it recurs.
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
    if (const auto it = values_.find(key); it != values_.end()) {
        Remember(key);
        values_.erase(it);
    }
}

void MemoryPrefStore::DeleteAll() {
    // With a group open, each entry is noted with its value, so dropping the group brings them all
    // back.
    if (!groupStarts_.empty()) {
        for (const auto& [key, value] : values_) undo_.push_back({key, value});
    }
    values_.clear();
}

std::vector<std::pair<std::string, PrefStore::Value>> MemoryPrefStore::Entries() const {
    return {values_.begin(), values_.end()};
}

void MemoryPrefStore::Put(std::string key, Value value) {
    // Has to run before the assignment, while the old value is still there and key has not been
    // moved from.
    Remember(key);
    values_.insert_or_assign(std::move(key), std::move(value));
}

void MemoryPrefStore::Remember(std::string_view key) {
    if (groupStarts_.empty()) return;
    undo_.push_back({std::string(key), GetValue(key)});
}

void MemoryPrefStore::BeginGroup(PrefDurability) {
    // If an outer group has made two changes, an inner one starts at 2; dropping it undoes the
    // entries from index 2 up and leaves the outer group's two noted.
    groupStarts_.push_back(undo_.size());
}

bool MemoryPrefStore::EndGroup(bool commit) {
    // Without an open group even a commit returns false.
    if (groupStarts_.empty()) return false;
    const size_t start = groupStarts_.back();
    groupStarts_.pop_back();
    if (!commit) {
        // Newest first, so a key changed twice ends as the group found it.
        for (size_t i = undo_.size(); i > start; --i) {
            Before& before = undo_[i - 1];
            if (before.value) {
                values_.insert_or_assign(std::move(before.key), std::move(*before.value));
            } else if (const auto it = values_.find(before.key); it != values_.end()) {
                values_.erase(it);
            }
        }
        undo_.resize(start);
    }
    // A committed inner group's changes stay noted: the outer group may still be dropped.
    if (groupStarts_.empty()) undo_.clear();
    return commit;
}
