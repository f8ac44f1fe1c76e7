/*
 * Keeps the listeners of each event type in one static table: adding creates the entry, a
 * broadcast calls its callbacks in the order they were added, and removing the only one left drops
 * the entry.
 */
#include "foundation/LocalizationEvent.h"

#include <algorithm>

std::map<LocalizationEventType, std::vector<LocalizationEvent::CallBack>> LocalizationEvent::dicEvents;

void LocalizationEvent::AddListener(LocalizationEventType type, const CallBack& callback) {
    auto& callbacks = dicEvents[type];
    if (callback) callbacks.push_back(callback);
}

void LocalizationEvent::RemoveListener(LocalizationEventType type, const CallBack& callback) {
    const auto it = dicEvents.find(type);
    if (it == dicEvents.end()) throw QGF::EventBusError("移除失败，事件码为空");
    auto& callbacks = it->second;
    if (callbacks.empty()) throw QGF::EventBusError("移除失败，对应事件为空");
    if (const auto last = std::find(callbacks.rbegin(), callbacks.rend(), callback);
        last != callbacks.rend()) {
        // The reverse search finds the latest of several equal callbacks. A reverse iterator's
        // base() lies one past its element, so stepping on once first makes erase hit that very
        // element.
        callbacks.erase(std::next(last).base());
    }
    if (callbacks.empty()) dicEvents.erase(it);
}

void LocalizationEvent::BroadCast(LocalizationEventType type) {
    const auto it = dicEvents.find(type);
    if (it == dicEvents.end()) return;
    if (it->second.empty()) throw QGF::EventBusError("广播事件错误，对应事件为空");
    const auto callbacks = it->second;  // listeners may unsubscribe while being called
    for (const auto& callback : callbacks) callback();
}
