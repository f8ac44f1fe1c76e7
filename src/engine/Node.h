#pragma once
// Scene graph node: a named rectangle with a transform, colour, children and components.
//
//   engine::Node* panel = world.Root().CreateChild("SettlementPanel");
//   panel->SetSize({900, 1200});
//   engine::Node* bg = panel->CreateChild("bg");
//   bg->SetAnchors({0, 0}, {1, 1});             // stretch over the parent
//   bg->SetSize(panel->Size());
//   auto* spin = bg->AddComponent<Spinner>();
//   engine::NodeHandle keep = bg->Handle();     // safe to hold in callbacks
//   panel->Destroy();                           // keep.Get() == nullptr from now on
//
// Coordinates are y-up. A node's position is its pivot's place in the parent's space,
// measured from the parent's pivot; with anchors set it is measured from the anchor
// reference point inside the parent's rectangle instead, and an axis whose two anchors
// differ stretches with the parent (Size() = parent span + the size set beyond it).
// Parents own their children; every other pointer is a raw observer, and NodeHandle tells
// whether the node is still alive (not destroyed).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/PointerHandlers.h"

namespace engine {

class World;
class Node;

namespace detail {
struct NodeLife {
    Node* node = nullptr;
};
}  // namespace detail

// Weak reference to a node: Get() is null once the node has been destroyed.
class NodeHandle {
  public:
    NodeHandle() = default;
    Node* Get() const { return life_ ? life_->node : nullptr; }
    bool Alive() const { return Get() != nullptr; }
    explicit operator bool() const { return Alive(); }

  private:
    friend class Node;
    explicit NodeHandle(std::shared_ptr<detail::NodeLife> life) : life_(std::move(life)) {}
    std::shared_ptr<detail::NodeLife> life_;
};

class Node {
  public:
    explicit Node(std::string name = "Node");
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // ---- identity and tree
    const std::string& Name() const { return name_; }
    void SetName(std::string name);
    Node* Parent() const { return parent_; }
    engine::World* GetWorld() const { return world_; }
    NodeHandle Handle() const { return NodeHandle(life_); }

    // Appends a child (last sibling, drawn on top). Returns it for chaining.
    Node* AddChild(std::unique_ptr<Node> child);
    Node* CreateChild(std::string name);
    // Moves this node (with its subtree) under newParent as its last child. keepWorld keeps
    // the world position, rotation and scale. Refused (logged) for a destroyed node, a node
    // without a parent (a root: hand its unique_ptr to AddChild instead), a null or
    // destroyed parent, or a parent inside this node's own subtree.
    void SetParent(Node* newParent, bool keepWorld = false);

    size_t ChildCount() const { return children_.size(); }
    Node* Child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
    int SiblingIndex() const { return parent_ ? static_cast<int>(indexInParent_) : 0; }
    // Clamped into range; moves the node among its siblings (draw and hit order).
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Node* ancestor) const;  // true for any ancestor, not self

    // "a/b/c": each name a direct child of the previous, active or not.
    Node* Find(std::string_view path) const;
    // Depth-first below this node (not itself), children in order: first node with that
    // name that is active in the hierarchy (or any, with includeInactive).
    Node* FindDescendant(std::string_view name, bool includeInactive = false) const;
    // Moves on whenever a node anywhere is renamed, joins or leaves a tree, moves among its
    // siblings, turns on or off in its hierarchy, or is destroyed: while it stands still,
    // every answer of Find and FindDescendant stands too.
    static std::uint64_t TreeVersion() { return treeVersion_; }
    // Moves on whenever a component is added to or destroyed on any node: while it and
    // TreeVersion stand still, every answer of GetComponent stands too.
    static std::uint64_t ComponentVersion() { return componentVersion_; }

    // ---- activity
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Detaches the node from the tree at once, disables its components and kills every
    // tween, routine and repeating call of its subtree; memory (and OnDestroy) follows at
    // the end of the frame. Outside a world it is freed at once unless it is a root.
    void Destroy();
    bool IsDestroyed() const { return destroyed_; }

    // ---- components
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        raw->pointerRoles_ = kPointerRolesOf<T>;
        raw->hitFilter_ = kIsHitFilter<T>;
        Attach(std::move(component));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (c->destroyed_) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    // Self first, then the subtree depth-first; inactive nodes only with includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& child : children_) {
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    size_t ComponentCount() const { return components_.size(); }
    Component* ComponentAt(size_t index) const {
        return index < components_.size() ? components_[index].get() : nullptr;
    }
    // Disables it at once; OnDestroy and deletion at the end of the frame (at once outside a world).
    void DestroyComponent(Component* component);

    // ---- transform (local to the parent)
    Vec2 LocalPosition() const { return position_; }
    void SetLocalPosition(Vec2 position);
    void SetLocalX(float x) { SetLocalPosition({x, position_.y}); }
    void SetLocalY(float y) { SetLocalPosition({position_.x, y}); }
    float LocalRotation() const { return rotation_; }  // degrees, counter-clockwise
    void SetLocalRotation(float degrees);
    Vec2 LocalScale() const { return scale_; }
    void SetLocalScale(Vec2 scale);
    void SetLocalScale(float uniform) { SetLocalScale({uniform, uniform}); }

    // ---- rectangle
    Vec2 Size() const;
    void SetSize(Vec2 size);
    Vec2 Pivot() const { return pivot_; }  // 0..1 inside the rectangle; (0.5, 0.5) by default
    void SetPivot(Vec2 pivot);
    bool HasAnchors() const { return anchored_; }
    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    // Keeps the current Size(); the position is from then on measured from the anchors.
    void SetAnchors(Vec2 min, Vec2 max);
    // The rectangle in the node's own space (pivot at the origin).
    Rect LocalRect() const;

    // ---- world space
    const Affine& WorldMatrix() const { return worldDirty_ ? RebuildWorldMatrix() : worldMatrix_; }
    const Affine& WorldToLocalMatrix() const;
    Vec2 WorldPosition() const;
    void SetWorldPosition(Vec2 position);
    Vec2 TransformPoint(Vec2 local) const { return WorldMatrix().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return WorldToLocalMatrix().Apply(world); }
    // Whether the world point lies in this node's rotated, scaled rectangle.
    bool ContainsWorldPoint(Vec2 world) const;

    // ---- colour
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    float Alpha() const { return color_.a; }
    void SetAlpha(float alpha) { color_.a = alpha; }
    // Fades the node and its whole subtree (a group fade), independent of its colour.
    float GroupAlpha() const { return groupAlpha_; }
    void SetGroupAlpha(float alpha) { groupAlpha_ = alpha; }
    // Product of the group alphas of this node and its ancestors.
    float EffectiveGroupAlpha() const;
    // Colour to draw with: own colour, alpha times the effective group alpha.
    Color DrawColor() const { return color_.WithAlpha(color_.a * EffectiveGroupAlpha()); }

    // ---- pointer input
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on);
    // A world-space box around every raycast target of this subtree that is active; the hit
    // test skips a subtree whose box misses the point, so its cost follows the pointer's path,
    // not the size of the scene. Empty (w < 0) without targets. Kept until something under
    // it moves, resizes, turns on or off, or joins or leaves.
    const Rect& HitBounds() const { return hitBoundsDirty_ ? RebuildHitBounds() : hitBounds_; }
    // The children's HitBounds in child order, as the edges Rect::Contains compares (x, y,
    // x + w, y + h), one array per edge, built with this node's own box: a hit test passes
    // over the children its point or path misses a few at a time, without touching them. A
    // child that is off, or has no target, holds no point (+inf..-inf).
    struct ChildBoxes {
        const float* minX;
        const float* minY;
        const float* maxX;
        const float* maxY;
        size_t count;
        bool Contains(size_t i, Vec2 p) const {
            return p.x >= minX[i] && p.x <= maxX[i] && p.y >= minY[i] && p.y <= maxY[i];
        }
    };
    ChildBoxes ChildHitBoxes() const {
        HitBounds();
        const size_t n = childEdges_.size() / 4;
        const float* e = childEdges_.data();
        return {e, e + n, e + 2 * n, e + 3 * n, n};
    }
    // False when a live IHitFilter component of this node refuses the point.
    bool AcceptsHit(Vec2 world) const { return hitFilters_ == 0 || FiltersAccept(world); }
    // Whether a component of this node, enabled or not, is an IHitFilter.
    bool HasHitFilters() const { return hitFilters_ > 0; }
    // Changes whenever any node moves, resizes, turns on or off, becomes a target
    // or not, gains or loses a filter, joins, leaves or moves among its siblings: whatever
    // decides which node a point hits, except what an enabled filter answers. A path of hit tests keeps its
    // walk while this stays the same.
    static std::uint64_t HitRevision() { return hitRevision_; }

  private:
    friend class World;
    friend class Component;

    void Attach(std::unique_ptr<Component> component);
    std::unique_ptr<Node> TakeChild(Node* child);
    void InsertChild(std::unique_ptr<Node> child, size_t index);
    void SetWorldRecursive(engine::World* world);
    void RefreshActivity();
    void MarkDestroyed();
    void PurgeComponents();
    // The node's transform changed: its subtree's matrices and the hit boxes up to the root.
    void MarkTransformDirty();
    void MarkSubtreeDirty();
    void MarkHitBoundsDirty();
    // This node's entry in its parent's ChildHitBoxes is out of date, and so are the boxes up
    // the way.
    void MarkBoxesUp();
    // Children from `from` on were added, removed or reordered: every entry is out of date,
    // and their indices move.
    void MarkChildrenReordered(size_t from);
    // Something that decides which nodes the frame walks changed here.
    void MarkLiveDirty();
    Vec2 AnchorOffset() const;
    bool FiltersAccept(Vec2 world) const;
    Affine LocalMatrix() const;
    const Affine& RebuildWorldMatrix() const;
    const Rect& RebuildHitBounds() const;
    void WriteChildBox(size_t index) const;
    Vec2 ParentSize() const;

    // One main thread builds and changes every tree.
    static inline std::uint64_t treeVersion_ = 0;
    static inline std::uint64_t componentVersion_ = 0;
    static inline std::uint64_t hitRevision_ = 0;

    // What a hit test reads of every node it passes, together in the first bytes.
    // A dirty box implies dirty boxes up to the root, except under an inactive node, which
    // marks its way up again when it turns on.
    mutable Rect hitBounds_{0.0f, 0.0f, -1.0f, -1.0f};
    mutable bool hitBoundsDirty_ = true;
    bool activeInHierarchy_ = true;
    bool raycastTarget_ = false;
    int hitFilters_ = 0;  // components implementing IHitFilter, counted once at attach
    std::vector<std::unique_ptr<Node>> children_;
    mutable std::vector<float> childEdges_;  // ChildHitBoxes, rebuilt with hitBounds_
    // A tween moving one child of fifty must not make its parent read all fifty: only the
    // entries listed here are rewritten, unless all are. Listed children are marked.
    mutable std::vector<std::uint32_t> staleChildBoxes_;
    mutable bool allChildBoxesStale_ = true;
    mutable bool listedStale_ = false;  // in the parent's staleChildBoxes_
    mutable Vec2 childLo_;              // the union of the entries
    mutable Vec2 childHi_;
    std::uint32_t indexInParent_ = 0;

    std::string name_;
    Node* parent_ = nullptr;
    engine::World* world_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<detail::NodeLife> life_;

    bool activeSelf_ = true;
    bool destroyed_ = false;

    Vec2 position_;
    float rotation_ = 0.0f;
    Vec2 scale_{1.0f, 1.0f};
    Vec2 size_{100.0f, 100.0f};  // with stretching anchors: the part beyond the parent's span
    Vec2 pivot_{0.5f, 0.5f};
    bool anchored_ = false;
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};

    Color color_;
    float groupAlpha_ = 1.0f;

    mutable Affine::Turn turn_;  // of turnOf_: Turn::Of(0) is the default
    mutable float turnOf_ = 0.0f;
    mutable Affine worldMatrix_;
    mutable Affine worldInverse_;
    mutable bool worldDirty_ = true;
    mutable bool inverseDirty_ = true;  // hit tests read the inverse many times per frame
    // Whether this subtree holds an active node with a component that ticks (World::Frame
    // walks only those); kept as the hit box is, with the same exception.
    bool ticksBelow_ = false;
    bool liveDirty_ = true;
};

}  // namespace engine
