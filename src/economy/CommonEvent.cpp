/*
 * Keeps a list of handlers for each event name and calls them directly inside Dispatch, which
 * returns after the last one. Removing a single handler takes both its key and the id returned
 * when it was added. No lock guards the map, so calls must not overlap between threads.
 */
#include "economy/CommonEvent.h"

#include <algorithm>

#include "engine/Log.h"

namespace economy {

CommonEvent* CommonEvent::Events = nullptr;

CommonEvent::HandlerId CommonEvent::AddEventListener(std::string_view key, Handler handler) {
    const HandlerId id = nextId_++;
    dic_[std::string(key)].emplace_back(id, std::move(handler));
    return id;
}

void CommonEvent::RemoveEventListener(std::string_view key, HandlerId id) {
    const auto it = dic_.find(std::string(key));
    if (it == dic_.end()) return;
    auto& list = it->second;
    list.erase(
        std::remove_if(list.begin(), list.end(), [id](const auto& entry) { return entry.first == id; }),
        list.end());
    if (list.empty()) dic_.erase(it);
}

void CommonEvent::RemoveEventListenerAll(std::string_view key) {
    dic_.erase(std::string(key));
}

void CommonEvent::Dispatch(std::string_view key, const std::any& userData) {
    const auto it = dic_.find(std::string(key));
    const size_t count = it == dic_.end() ? 0 : it->second.size();
    engine::Log::Debug("事件：" + std::string(key));
    // Leaving here also keeps the end iterator from being dereferenced below.
    if (count == 0) return;
    engine::Log::Debug("事件：" + std::to_string(count));
    // A handler may add or remove listeners; the ones registered now are called.
    const std::vector<std::pair<HandlerId, Handler>> handlers = it->second;
    // The loop runs over the copy, so a handler removed during this dispatch is still called, and
    // one added during it waits for the next.
    for (const auto& [id, handler] : handlers) {
        if (handler) handler(userData);
    }
}

size_t CommonEvent::ListenerCount(std::string_view key) const {
    const auto it = dic_.find(std::string(key));
    return it == dic_.end() ? 0 : it->second.size();
}

}  // namespace economy
