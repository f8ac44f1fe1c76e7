#pragma once
// Behaviour attached to a node. Derive, override the hooks you need, attach with
// Node::AddComponent:
//
//   class Spinner : public engine::Component {
//   protected:
//       void Update() override {
//           auto* n = GetNode();
//           n->SetLocalRotation(n->LocalRotation() + 90.0f * GetWorld()->GetClock().DeltaTime());
//       }
//   };
//   node->AddComponent<Spinner>();
//
// Call order: Awake once, the first time the node is active in its hierarchy (at once if
// it already is); OnEnable/OnDisable whenever "active in hierarchy and enabled" flips;
// Update and LateUpdate each frame while it holds (only for nodes inside a World);
// OnDestroy once when the node (or the component) is destroyed, after OnDisable.
// A component that overrides neither Update nor LateUpdate costs the frame nothing.
#include <cstdint>

namespace engine {

class Node;
class World;
class Drawable;

class Component {
  public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Node* GetNode() const { return node_; }
    // The world the node lives in, or null for a node outside any world.
    World* GetWorld() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and its node active in the hierarchy: the state in which hooks run.
    bool IsActiveAndEnabled() const { return live_; }
    // Moves on whenever any component turns live or stops being live: while it and
    // Node::TreeVersion stand still, so does every answer to "which live components do this
    // node and its ancestors have".
    static std::uint64_t LiveVersion() { return liveVersion_; }
    // The pointer handler interfaces it implements (kPointerRole bits), found once when it
    // is attached, so that finding a node's handlers costs no cast.
    std::uint8_t PointerRoles() const { return pointerRoles_; }
    // Whether it is a Drawable: the draw walk asks this of every component it passes,
    // which is cheaper than a type lookup.
    bool Draws() const { return draws_; }

  protected:
    // While idle the frame passes Update by. For a component whose Update would change
    // nothing for now; it sets itself busy again (before the frame's walk reaches it, if
    // that happens in the same frame) as soon as it has work.
    void SetUpdateIdle(bool idle) { updateIdle_ = idle; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

  private:
    friend class Node;
    friend class World;
    friend class Drawable;  // sets draws_

    // The base hooks note that they are empty, so the frame stops calling them. They are
    // private so that an override cannot call them and be taken for an empty hook.
    virtual void Update();
    virtual void LateUpdate();

    // Brings the hooks in line with the node's activity; the one place that calls them.
    void Refresh();
    void Teardown();
    // Has a hook that may do something: the frame walks its node (and calls the hook while
    // the component is live, which it may become during the frame).
    bool MayTick() const { return !destroyed_ && !(emptyUpdate_ && emptyLateUpdate_); }

    // One main thread builds and changes every tree.
    static inline std::uint64_t liveVersion_ = 0;

    Node* node_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;
    bool destroyed_ = false;
    bool emptyUpdate_ = false;
    bool emptyLateUpdate_ = false;
    std::uint8_t pointerRoles_ = 0;  // set by Node::AddComponent, as hitFilter_
    bool hitFilter_ = false;
    bool updateIdle_ = false;
    bool draws_ = false;
};

}  // namespace engine
