#include "engine/World.h"

namespace engine {

World::World(Loom& loom)
    : loom_(loom),
      root_(std::make_unique<Node>("Root")),
      tweens_(clock_),
      routines_(clock_),
      repeats_(clock_),
      events_(*root_) {
    root_->SetWorldRecursive(this);
}

World::~World() {
    // Components' OnDestroy may still use the services, so the tree goes first.
    routines_.StopEverything();
    root_.reset();
    doomedNodes_.clear();
}

void World::Frame(float realDt) {
    clock_.Step(realDt);
    loom_.Drain(clock_.Time());
    events_.Process();

    CollectLive();
    // Each walk re-checks liveness: an earlier Update may have disabled or destroyed a node.
    for (Node* node : updateWalk_) {
        for (size_t i = 0; i < node->components_.size() && node->activeInHierarchy_; ++i) {
            Component* c = node->components_[i].get();
            if (c->live_ && !c->emptyUpdate_ && !c->updateIdle_) c->Update();
        }
    }
    routines_.Update();
    repeats_.Update();
    tweens_.Update();
    for (Node* node : lateWalk_) {
        for (size_t i = 0; i < node->components_.size() && node->activeInHierarchy_; ++i) {
            Component* c = node->components_[i].get();
            if (c->live_ && !c->emptyLateUpdate_) c->LateUpdate();
        }
    }
    keys_.EndFrame();
    FlushDestroyed();
}

void World::CollectLive() {
    // A clean root means no node joined, left, moved among its siblings or changed activity,
    // and no component was added or destroyed since the last frame: the walk is the same.
    if (!root_->liveDirty_) return;
    updateWalk_.clear();
    lateWalk_.clear();
    CollectLive(*root_);
}

// Clean subtrees without ticking components are skipped, so the cost follows what ticks
// and what changed, not the size of the scene.
bool World::CollectLive(Node& node) {
    if (!node.activeInHierarchy_) return false;
    if (!node.liveDirty_ && !node.ticksBelow_) return false;
    // A hook not yet called counts as one that does something.
    bool updates = false, lates = false;
    for (const auto& c : node.components_) {
        if (!c->MayTick()) continue;
        updates = updates || !c->emptyUpdate_;
        lates = lates || !c->emptyLateUpdate_;
    }
    if (updates) updateWalk_.push_back(&node);
    if (lates) lateWalk_.push_back(&node);
    bool ticks = updates || lates;
    for (auto& child : node.children_) ticks = CollectLive(*child) || ticks;
    node.ticksBelow_ = ticks;
    node.liveDirty_ = false;
    return ticks;
}

void World::DeferDestroy(std::unique_ptr<Node> node) {
    doomedNodes_.push_back(std::move(node));
}

void World::DeferPurge(Node& node) {
    purgeComponents_.push_back(node.Handle());
}

void World::FlushDestroyed() {
    // OnDestroy may destroy more; keep going until nothing is left.
    while (!doomedNodes_.empty() || !purgeComponents_.empty()) {
        auto nodes = std::move(doomedNodes_);
        auto purges = std::move(purgeComponents_);
        for (auto& h : purges) {
            if (Node* n = h.Get()) n->PurgeComponents();
        }
        nodes.clear();
    }
}

}  // namespace engine
