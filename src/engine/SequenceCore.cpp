#include "engine/SequenceCore.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Tween.h"

namespace engine::detail {

void SequenceCore::Add(double start, std::shared_ptr<TweenCore> tween, std::function<void()> callback) {
    Item item;
    item.start = std::max(start, 0.0);
    if (tween) {
        if (tween->loops < 0) {
            Log::Warning("a tween looping forever cannot join a sequence; it runs once there");
            tween->loops = 1;
        }
        tween->nested = true;
        ++leaves_;
        tween->sequence = weak_from_this();
        item.span = tween->TotalDuration();
        item.tween = std::move(tween);
    } else {
        item.callback = std::move(callback);
    }
    duration = static_cast<float>(std::max(static_cast<double>(duration), item.start + item.span));
    items_.push_back(std::move(item));
}

void SequenceCore::Apply(double localTime, int loop, bool reversed) {
    if (loop != cycle_) BeginCycle(loop, reversed);
    Play(localTime, reversed);
}

void SequenceCore::BeginCycle(int loop, bool reversed) {
    // Close the cycle we were in so every child and callback of it has had its end.
    Play(cycleReversed_ ? 0.0 : duration, cycleReversed_);
    if (finished) return;
    const bool restart = !reversed && !cycleReversed_;
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        it->done = false;
        if (!it->tween) continue;
        it->tween->finished = false;
        // A restart shows every child's start value again, the earliest child last.
        if (restart && it->touched) {
            it->tween->Goto(0.0, false);
            it->tween->finished = false;
        }
    }
    cycle_ = loop;
    cycleReversed_ = reversed;
}

void SequenceCore::Play(double time, bool reversed) {
    if (!reversed) {
        for (size_t i = 0; i < items_.size() && !finished; ++i) {
            Item& item = items_[i];
            if (item.done || time < item.start) continue;
            if (!item.tween) {
                item.done = true;
                if (item.callback) item.callback();
                continue;
            }
            const double local = std::min(time - item.start, item.span);
            item.touched = true;
            auto child = item.tween;  // the callback it fires may drop the sequence's last handle
            child->Goto(local);
            if (local >= item.span) item.done = true;
        }
        return;
    }
    // Backwards: later children first, callbacks stay silent, children do not complete.
    for (size_t i = items_.size(); i-- > 0 && !finished;) {
        Item& item = items_[i];
        if (!item.tween || !item.touched) continue;
        const double local = std::clamp(time - item.start, 0.0, item.span);
        auto child = item.tween;
        child->finished = false;
        child->Goto(local, false);
    }
}

}  // namespace engine::detail
