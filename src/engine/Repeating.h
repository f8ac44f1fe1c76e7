#pragma once
// Repeating timed calls owned by a node, run once per frame by the World.
//
//   auto& calls = world.Repeats();
//   if (!calls.IsRunning(row, "CheckState"))
//       calls.Repeat(row, "CheckState", 0.0f, 1.0f, [this] { CheckState(); });   // now, then every 1 s
//   calls.Once(node, "Hide", 0.5f, [h = node->Handle()] { if (auto* n = h.Get()) n->SetActive(false); });
//   calls.Cancel(row, "CheckState");
//
// A call is due when its time has come in this frame's repeating phase; a first delay of 0
// therefore runs in the same frame when set up from Update. At most one call per frame:
// after a stall the missed beats are skipped, not replayed. Destroying the owner cancels.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Node.h"

namespace engine {

class Clock;

namespace detail {
struct RepeatEntry;
}

class RepeatHandle {
  public:
    RepeatHandle() = default;
    bool IsRunning() const;
    void Cancel();

  private:
    friend class RepeatScheduler;
    explicit RepeatHandle(std::shared_ptr<detail::RepeatEntry> entry) : entry_(std::move(entry)) {}
    std::shared_ptr<detail::RepeatEntry> entry_;
};

class RepeatScheduler {
  public:
    explicit RepeatScheduler(const Clock& clock);
    ~RepeatScheduler();
    RepeatScheduler(const RepeatScheduler&) = delete;
    RepeatScheduler& operator=(const RepeatScheduler&) = delete;

    // interval <= 0 is logged and runs the call every frame.
    RepeatHandle Repeat(Node* owner, std::string name, float firstDelay, float interval,
                        std::function<void()> action, bool unscaled = false);
    RepeatHandle Once(Node* owner, std::string name, float delay, std::function<void()> action,
                      bool unscaled = false);

    bool IsRunning(const Node* owner, std::string_view name) const;
    void Cancel(const Node* owner, std::string_view name);
    void CancelAll(const Node* owner);
    size_t RunningCount() const;

    void Update();

  private:
    RepeatHandle Add(Node* owner, std::string name, float delay, float interval, std::function<void()> action,
                     bool unscaled, bool repeat);
    void Compact();

    const Clock& clock_;
    std::vector<std::shared_ptr<detail::RepeatEntry>> entries_;
};

}  // namespace engine
