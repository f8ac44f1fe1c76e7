#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace economy {

// A string-keyed event dispatcher: panels that do not know each other meet here.
class CommonEvent {
  public:
    using Handler = std::function<void(const std::any& userData)>;
    // Identifies one added handler for its removal.
    using HandlerId = std::uint64_t;

    static CommonEvent* Events;

    HandlerId AddEventListener(std::string_view key, Handler handler);
    void RemoveEventListener(std::string_view key, HandlerId id);
    void RemoveEventListenerAll(std::string_view key);
    // Calls the event's handlers in the order they were added; nobody listening is fine.
    void Dispatch(std::string_view key, const std::any& userData);
    void Dispatch(std::string_view key) { Dispatch(key, std::any{}); }

    size_t ListenerCount(std::string_view key) const;

  private:
    std::unordered_map<std::string, std::vector<std::pair<HandlerId, Handler>>> dic_;
    HandlerId nextId_ = 1;
};

}  // namespace economy
