#pragma once
#include <functional>
#include <utility>
#include <vector>

// Callback slots through which panels that do not know each other reach one another.
namespace game {

// Holds the callback assigned last. Firing an empty hook does nothing, so a panel that
// is not open yet cannot crash the caller.
template <class... Args>
class AssignedHook {
  public:
    using Fn = std::function<void(Args...)>;

    void Set(Fn fn) { fn_ = std::move(fn); }
    void Clear() { fn_ = nullptr; }
    bool IsSet() const { return static_cast<bool>(fn_); }
    void Fire(Args... args) const {
        if (fn_) {
            // Copy first: the callback may reassign this hook while it runs.
            Fn fn = fn_;
            fn(args...);
        }
    }

  private:
    Fn fn_;
};

// Holds every callback added, fired in the order they were added.
template <class... Args>
class MulticastHook {
  public:
    using Fn = std::function<void(Args...)>;
    using Token = int;

    Token Add(Fn fn) {
        entries_.push_back({nextToken_, std::move(fn)});
        return nextToken_++;
    }
    void Remove(Token token) {
        std::erase_if(entries_, [token](const Entry& e) { return e.token == token; });
    }
    std::size_t Count() const { return entries_.size(); }
    void Fire(Args... args) const {
        // A snapshot, so handlers may add or remove handlers while being called.
        const std::vector<Entry> snapshot = entries_;
        for (const Entry& e : snapshot) e.fn(args...);
    }

  private:
    struct Entry {
        Token token;
        Fn fn;
    };
    std::vector<Entry> entries_;
    Token nextToken_ = 1;
};

}  // namespace game
