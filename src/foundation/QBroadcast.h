#pragma once
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "foundation/CallBack.h"

namespace QGF {

// The framework's general event bus: events named by a string, each with one callback
// signature of 0 to 5 arguments. Listeners run in subscription order on the sending
// thread (the main thread). Misuse throws EventBusError and leaves the table unchanged.
//
//   QGF::CallBack<int> onScore = [](int s) { ... };
//   QGF::QBroadcast::AddListener("score", onScore);
//   QGF::QBroadcast::SendEnevt<int>("score", 10);
//   QGF::QBroadcast::RemoveListener("score", onScore);
class QBroadcast {
  public:
    template <class... Args>
    static void AddListener(std::string_view eventName, const CallBack<Args...>& callback);
    template <class... Args>
    static void RemoveListener(std::string_view eventName, const CallBack<Args...>& callback);
    // The argument types name the signature; they are given, not deduced, so that a
    // literal "text" cannot silently select another signature than std::string.
    template <class... Args>
    static void SendEnevt(std::string_view eventName, std::type_identity_t<Args>... args);

  private:
    struct ListenerBase {
        virtual ~ListenerBase() = default;
    };
    template <class... Args>
    struct Listeners : ListenerBase {
        std::vector<CallBack<Args...>> callbacks;
    };
    struct Entry {
        std::type_index type = typeid(void);
        std::string typeName;
        std::unique_ptr<ListenerBase> listener;  // none: the event is known but has no callback
    };

    template <class... Args>
    static std::string SignatureName();
    static std::string Readable(const char* mangled);
    static std::string Fill(std::string_view text, std::string_view name, std::string_view registered = {},
                            std::string_view offered = {});

    static std::map<std::string, Entry, std::less<>> m_EventTable;
};

template <class... Args>
std::string QBroadcast::SignatureName() {
    return Readable(typeid(CallBack<Args...>).name());
}

template <class... Args>
void QBroadcast::AddListener(std::string_view eventName, const CallBack<Args...>& callback) {
    auto it = m_EventTable.find(eventName);
    if (it == m_EventTable.end()) it = m_EventTable.emplace(std::string(eventName), Entry{}).first;
    Entry& entry = it->second;
    if (entry.listener && entry.type != typeid(CallBack<Args...>)) {
        throw EventBusError(
            Fill("尝试为事件{0}添加不同类型的委托，当前事件对应的的委托是{1}，要添加的委托类型是{2}",
                 eventName, entry.typeName, SignatureName<Args...>()));
    }
    if (!callback) return;
    if (!entry.listener) {
        entry.listener = std::make_unique<Listeners<Args...>>();
        entry.type = typeid(CallBack<Args...>);
        entry.typeName = SignatureName<Args...>();
    }
    static_cast<Listeners<Args...>&>(*entry.listener).callbacks.push_back(callback);
}

template <class... Args>
void QBroadcast::RemoveListener(std::string_view eventName, const CallBack<Args...>& callback) {
    const auto it = m_EventTable.find(eventName);
    if (it == m_EventTable.end()) throw EventBusError(Fill("移除监听错误:没有事件码{0}", eventName));
    Entry& entry = it->second;
    if (!entry.listener) throw EventBusError(Fill("移除监听错误:事件{0}没有对应的委托", eventName));
    if (entry.type != typeid(CallBack<Args...>)) {
        throw EventBusError(
            Fill("移除监听错误:尝试为事件{0}移除不同类型的委托，当前委托类型为{1},要移除的委托的类型为{2}",
                 eventName, entry.typeName, SignatureName<Args...>()));
    }
    auto& callbacks = static_cast<Listeners<Args...>&>(*entry.listener).callbacks;
    // Like removing from a multicast delegate: the latest subscription of it goes.
    if (const auto last = std::find(callbacks.rbegin(), callbacks.rend(), callback);
        last != callbacks.rend()) {
        callbacks.erase(std::next(last).base());
    }
    if (callbacks.empty()) m_EventTable.erase(it);
}

template <class... Args>
void QBroadcast::SendEnevt(std::string_view eventName, std::type_identity_t<Args>... args) {
    const auto it = m_EventTable.find(eventName);
    if (it == m_EventTable.end()) return;
    const Entry& entry = it->second;
    if (!entry.listener || entry.type != typeid(CallBack<Args...>)) {
        throw EventBusError(Fill("广播事件错误:事件{0}对应的委托具有不同类型", eventName));
    }
    // A snapshot, so listeners may subscribe or unsubscribe while being called.
    const auto callbacks = static_cast<const Listeners<Args...>&>(*entry.listener).callbacks;
    for (const auto& callback : callbacks) callback(args...);
}

}  // namespace QGF
