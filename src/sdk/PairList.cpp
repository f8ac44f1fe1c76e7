/*
 * Keeps the pairs in a plain vector searched linearly by key, so insertion order survives into the
 * wire text.
 */
#include "sdk/PairList.h"

#include <algorithm>

namespace sdk {

void PairList::Set(const std::string& key, std::string value) {
    if (key.empty()) return;
    auto it = std::find_if(pairs_.begin(), pairs_.end(), [&](const auto& p) { return p.first == key; });
    if (it != pairs_.end()) {
        it->second = std::move(value);
    } else {
        pairs_.emplace_back(key, std::move(value));
    }
}

void PairList::Remove(const std::string& key) {
    std::erase_if(pairs_, [&](const auto& p) { return p.first == key; });
}

// The pointer leads into the vector, so a later Set or Remove may invalidate it; null means the
// key is absent.
const std::string* PairList::Find(const std::string& key) const {
    auto it = std::find_if(pairs_.begin(), pairs_.end(), [&](const auto& p) { return p.first == key; });
    return it == pairs_.end() ? nullptr : &it->second;
}

// Pairs (a, 1) and (b, 2) give "a,1#b,2#".
std::string PairList::WireText() const {
    std::string text;
    for (const auto& [key, value] : pairs_) {
        text += key;
        text += ',';
        text += value;
        text += '#';
    }
    return text;
}

}  // namespace sdk
