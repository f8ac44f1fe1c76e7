#pragma once
#include <functional>
#include <vector>

namespace engine {

// Application pause, resume and quit notifications (window minimised or unfocused,
// restored, closed; or the automation script's background, foreground, quit).
// Pause and resume come in pairs: a second pause before a resume is not repeated.
//
//   int id = lifecycle.Subscribe(engine::AppEvent::Pause, [] { SaveBoxState(); });
//   lifecycle.Unsubscribe(id);
enum class AppEvent { Pause, Resume, Quit };

class Lifecycle {
  public:
    int Subscribe(AppEvent event, std::function<void()> handler);
    void Unsubscribe(int id);
    // Runs the handlers in subscription order.
    void Notify(AppEvent event);
    bool Paused() const { return paused_; }

  private:
    struct Handler {
        int id;
        AppEvent event;
        std::function<void()> call;
    };
    std::vector<Handler> handlers_;
    int nextId_ = 1;
    bool paused_ = false;
};

}  // namespace engine
