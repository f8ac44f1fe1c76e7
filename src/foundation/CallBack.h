#pragma once
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

namespace QGF {

// A callback with an identity: copies of one CallBack compare equal, so the one that was
// subscribed can be unsubscribed. An empty CallBack stands for "no callback".
template <class... Args>
class CallBack {
  public:
    CallBack() = default;
    template <class F, class = std::enable_if_t<std::is_invocable_v<F&, Args...> &&
                                                !std::is_same_v<std::decay_t<F>, CallBack>>>
    CallBack(F f) : fn_(std::make_shared<const std::function<void(Args...)>>(std::move(f))) {}

    void operator()(Args... args) const { (*fn_)(std::forward<Args>(args)...); }
    explicit operator bool() const { return fn_ != nullptr; }
    friend bool operator==(const CallBack& a, const CallBack& b) { return a.fn_ == b.fn_; }

  private:
    std::shared_ptr<const std::function<void(Args...)>> fn_;
};

// Misuse of an event bus (a listener of the wrong signature, removing what was never
// added): a programming error, reported to the caller.
class EventBusError : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

}  // namespace QGF
