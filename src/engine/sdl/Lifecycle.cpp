/*
 * Keeps handlers in subscription order and runs those of one event on Notify, dropping a pause or
 * resume that would not change the paused state. Quit leaves that state alone.
 */
#include "engine/sdl/Lifecycle.h"

#include "engine/Log.h"

namespace engine {

int Lifecycle::Subscribe(AppEvent event, std::function<void()> handler) {
    handlers_.push_back({nextId_, event, std::move(handler)});
    return nextId_++;
}

void Lifecycle::Unsubscribe(int id) {
    std::erase_if(handlers_, [id](const Handler& h) { return h.id == id; });
}

void Lifecycle::Notify(AppEvent event) {
    if (event == AppEvent::Pause) {
        if (paused_) return;
        paused_ = true;
    } else if (event == AppEvent::Resume) {
        if (!paused_) return;
        paused_ = false;
    }
    Log::Info(event == AppEvent::Pause    ? "app: pause"
              : event == AppEvent::Resume ? "app: resume"
                                          : "app: quit");
    // Copy: a handler may subscribe or unsubscribe.
    std::vector<Handler> handlers = handlers_;
    // Because of the copy, a handler removed during this round is still called in it, and one
    // added waits for the next.
    for (const Handler& h : handlers) {
        if (h.event == event && h.call) h.call();
    }
}

}  // namespace engine
