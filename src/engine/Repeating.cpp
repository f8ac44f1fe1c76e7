/*
 * Keeps a list of timed calls and runs the due ones on each Update, on game time or unscaled time
 * per entry. Repeat and Once both go through Add, which stores a shared entry and returns a handle
 * to that same entry. Cancelling by handle, name or owner only sets a flag there; Update skips
 * flagged entries and those whose owner has died, and removes them at its end.
 */
#include "engine/Repeating.h"

#include <algorithm>

#include "engine/Clock.h"
#include "engine/Log.h"

namespace engine {

namespace detail {

struct RepeatEntry {
    NodeHandle owner;
    // Compared as an address, not dereferenced. It also tells a call without an owner, which
    // Finished must not treat as dead, from one whose owner is gone.
    const Node* ownerId = nullptr;
    std::string name;
    double due = 0.0;
    double interval = 0.0;
    bool repeat = false;
    bool unscaled = false;
    bool cancelled = false;
    std::function<void()> action;

    bool Finished() const { return cancelled || (ownerId && !owner.Alive()); }
};

}  // namespace detail

bool RepeatHandle::IsRunning() const {
    return entry_ && !entry_->Finished();
}

void RepeatHandle::Cancel() {
    if (entry_) entry_->cancelled = true;
}

RepeatScheduler::RepeatScheduler(const Clock& clock) : clock_(clock) {}
RepeatScheduler::~RepeatScheduler() = default;

RepeatHandle RepeatScheduler::Repeat(Node* owner, std::string name, float firstDelay, float interval,
                                     std::function<void()> action, bool unscaled) {
    if (interval <= 0.0f) {
        Log::Warning("repeating call \"" + name + "\" has no interval; it runs every frame");
        interval = 0.0f;
    }
    return Add(owner, std::move(name), firstDelay, interval, std::move(action), unscaled, true);
}

RepeatHandle RepeatScheduler::Once(Node* owner, std::string name, float delay, std::function<void()> action,
                                   bool unscaled) {
    return Add(owner, std::move(name), delay, 0.0f, std::move(action), unscaled, false);
}

RepeatHandle RepeatScheduler::Add(Node* owner, std::string name, float delay, float interval,
                                  std::function<void()> action, bool unscaled, bool repeat) {
    if (!action || (owner && owner->IsDestroyed())) return {};
    auto entry = std::make_shared<detail::RepeatEntry>();
    if (owner) {
        entry->owner = owner->Handle();
        entry->ownerId = owner;
    }
    entry->name = std::move(name);
    entry->unscaled = unscaled;
    entry->due = (unscaled ? clock_.UnscaledTime() : clock_.Time()) + std::max(delay, 0.0f);
    entry->interval = interval;
    entry->repeat = repeat;
    entry->action = std::move(action);
    entries_.push_back(entry);
    return RepeatHandle(std::move(entry));
}

bool RepeatScheduler::IsRunning(const Node* owner, std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) {
        return e->ownerId == owner && e->name == name && !e->Finished();
    });
}

void RepeatScheduler::Cancel(const Node* owner, std::string_view name) {
    for (auto& e : entries_) {
        // Marked rather than erased, because an action may cancel during Update, which is walking
        // the list by index.
        if (e->ownerId == owner && e->name == name) e->cancelled = true;
    }
}

void RepeatScheduler::CancelAll(const Node* owner) {
    for (auto& e : entries_) {
        // A null owner matches the calls set up without one and cancels them.
        if (e->ownerId == owner) e->cancelled = true;
    }
}

size_t RepeatScheduler::RunningCount() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->Finished(); }));
}

void RepeatScheduler::Update() {
    // Calls set up by a call in this pass start with the next one.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        // An action may add calls and make the vector reallocate; the entry itself stays where it
        // is, so this pointer holds.
        detail::RepeatEntry* e = entries_[i].get();
        if (e->Finished()) continue;
        const double now = e->unscaled ? clock_.UnscaledTime() : clock_.Time();
        // The tolerance keeps sixty frames of 1/60 s from missing a one-second beat.
        constexpr double kEpsilon = 1e-6;
        if (now + kEpsilon < e->due) continue;
        if (!e->repeat) {
            // Set before the action runs, so that inside it IsRunning is already false for this
            // call and the same name can be set up again.
            e->cancelled = true;
        } else if (e->interval <= 0.0) {
            e->due = now;
        } else {
            // Beats missed during a stall are skipped.
            do {
                // Stepping by whole intervals keeps the beat: due 1.0, interval 1.0 and now 3.5
                // give 4.0, with a single call for the beats at 1, 2 and 3.
                e->due += e->interval;
            } while (e->due <= now + kEpsilon);
        }
        // The action lives in the entry, which outlives this call even if cancelled inside it.
        e->action();
    }
    std::erase_if(entries_, [](const auto& e) { return e->Finished(); });
}

}  // namespace engine
