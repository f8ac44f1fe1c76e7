#include "engine/Component.h"

#include "engine/Node.h"

namespace engine {

World* Component::GetWorld() const {
    return node_ ? node_->GetWorld() : nullptr;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Refresh();
}

// Either finding changes a phase's walk.
void Component::Update() {
    emptyUpdate_ = true;
    node_->MarkLiveDirty();
}

void Component::LateUpdate() {
    emptyLateUpdate_ = true;
    node_->MarkLiveDirty();
}

void Component::Refresh() {
    if (destroyed_ || !node_) return;
    const bool nodeLive = node_->ActiveInHierarchy() && !node_->IsDestroyed();
    if (nodeLive && !awoken_) {
        awoken_ = true;
        Awake();
    }
    // Awake (or an earlier hook) may have changed the state; read it again.
    const bool live =
        !destroyed_ && awoken_ && enabled_ && node_->ActiveInHierarchy() && !node_->IsDestroyed();
    if (live == live_) return;
    // Set before the hook so a hook that flips the state again sees where we are.
    live_ = live;
    ++liveVersion_;
    if (live) {
        OnEnable();
    } else {
        OnDisable();
    }
}

void Component::Teardown() {
    if (destroyed_) return;
    destroyed_ = true;
    node_->MarkLiveDirty();
    if (live_) {
        live_ = false;
        ++liveVersion_;
        OnDisable();
    }
}

}  // namespace engine
