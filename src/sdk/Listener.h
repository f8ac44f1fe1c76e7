#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace sdk {

using Action = std::function<void()>;

// A registered callback with an identity: std::function cannot be compared, but listener
// tables must refuse duplicates and remove exactly what was added. Keep the handle to remove it.
template <class... Args>
using Listener = std::shared_ptr<const std::function<void(Args...)>>;

template <class... Args>
Listener<Args...> MakeListener(std::type_identity_t<std::function<void(Args...)>> fn) {
    return std::make_shared<const std::function<void(Args...)>>(std::move(fn));
}

// Appends unless present; answers whether it was added.
template <class L>
bool AddUnique(std::vector<L>& list, const L& item) {
    if (!item || std::find(list.begin(), list.end(), item) != list.end()) return false;
    list.push_back(item);
    return true;
}

template <class L>
void RemoveItem(std::vector<L>& list, const L& item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace sdk
