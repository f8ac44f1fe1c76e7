#include "engine/Node.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/Log.h"
#include "engine/PointerHandlers.h"
#include "engine/World.h"

namespace engine {

namespace {

// A value set again bit for bit changes nothing: the matrices and hit boxes built from it
// stand. Animations and tweens used as timers set the same value every frame.
template <class T>
bool Same(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

Node::Node(std::string name) : name_(std::move(name)), life_(std::make_shared<detail::NodeLife>()) {
    life_->node = this;
}

Node::~Node() {
    // As Destroy: the whole subtree is disabled before anything is destroyed.
    if (!destroyed_) MarkDestroyed();
    // Children go first so their OnDestroy can still reach this node; moved out so
    // nothing they do touches a vector being cleared.
    auto children = std::move(children_);
    children.clear();
    auto components = std::move(components_);
    for (auto& c : components) {
        if (c->awoken_) c->OnDestroy();
    }
}

// ---------------------------------------------------------------- tree

void Node::SetName(std::string name) {
    name_ = std::move(name);
    ++treeVersion_;
}

Node* Node::AddChild(std::unique_ptr<Node> child) {
    if (!child) return nullptr;
    Node* raw = child.get();
    InsertChild(std::move(child), children_.size());
    return raw;
}

Node* Node::CreateChild(std::string name) {
    return AddChild(std::make_unique<Node>(std::move(name)));
}

void Node::InsertChild(std::unique_ptr<Node> child, size_t index) {
    Node* raw = child.get();
    ++treeVersion_;
    raw->parent_ = this;
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
    MarkChildrenReordered(index);
    if (raw->world_ != world_) raw->SetWorldRecursive(world_);
    raw->MarkTransformDirty();
    raw->MarkLiveDirty();
    if (destroyed_) {
        raw->MarkDestroyed();
        return;
    }
    raw->RefreshActivity();
}

std::unique_ptr<Node> Node::TakeChild(Node* child) {
    auto it =
        std::find_if(children_.begin(), children_.end(), [child](const auto& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<Node> owned = std::move(*it);
    ++treeVersion_;
    const auto index = static_cast<size_t>(it - children_.begin());
    children_.erase(it);
    owned->parent_ = nullptr;
    MarkChildrenReordered(index);
    MarkHitBoundsDirty();
    MarkLiveDirty();
    return owned;
}

void Node::SetWorldRecursive(engine::World* world) {
    world_ = world;
    for (auto& c : children_) c->SetWorldRecursive(world);
}

void Node::SetParent(Node* newParent, bool keepWorld) {
    if (newParent == parent_) return;
    if (destroyed_ || !parent_ || !newParent || newParent == this || newParent->IsChildOf(this) ||
        newParent->destroyed_) {
        Log::Error("SetParent refused for node \"" + name_ + "\"");
        return;
    }
    const Affine before = WorldMatrix();
    float worldRotation = rotation_;
    Vec2 worldScale = scale_;
    for (const Node* p = parent_; p; p = p->parent_) {
        worldRotation += p->rotation_;
        worldScale = worldScale.Scaled(p->scale_);
    }
    std::unique_ptr<Node> self = parent_->TakeChild(this);
    newParent->InsertChild(std::move(self), newParent->children_.size());
    if (keepWorld) {
        float parentRotation = 0.0f;
        Vec2 parentScale{1.0f, 1.0f};
        for (const Node* p = parent_; p; p = p->parent_) {
            parentRotation += p->rotation_;
            parentScale = parentScale.Scaled(p->scale_);
        }
        rotation_ = worldRotation - parentRotation;
        scale_ = {parentScale.x != 0.0f ? worldScale.x / parentScale.x : 0.0f,
                  parentScale.y != 0.0f ? worldScale.y / parentScale.y : 0.0f};
        SetWorldPosition({before.tx, before.ty});
    }
}

void Node::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    const int last = static_cast<int>(siblings.size()) - 1;
    const int from = SiblingIndex();
    const int to = std::clamp(index, 0, last);
    if (from == to) return;
    ++treeVersion_;
    auto first = siblings.begin();
    if (from < to) {
        std::rotate(first + from, first + from + 1, first + to + 1);
    } else {
        std::rotate(first + to, first + from, first + from + 1);
    }
    parent_->MarkLiveDirty();  // the frame walks siblings in order
    parent_->MarkChildrenReordered(static_cast<size_t>(std::min(from, to)));  // and hit tests them
    parent_->MarkHitBoundsDirty();  // in reverse, by the parent's box list
}

void Node::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
}

bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* p = parent_; p; p = p->parent_) {
        if (p == ancestor) return true;
    }
    return false;
}

Node* Node::Find(std::string_view path) const {
    const Node* current = this;
    while (current && !path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (name.empty()) continue;
        const Node* next = nullptr;
        for (const auto& c : current->children_) {
            if (c->name_ == name) {
                next = c.get();
                break;
            }
        }
        current = next;
    }
    return const_cast<Node*>(current);
}

Node* Node::FindDescendant(std::string_view name, bool includeInactive) const {
    for (const auto& c : children_) {
        if (!includeInactive && !c->activeInHierarchy_) continue;
        if (c->name_ == name) return c.get();
        if (Node* found = c->FindDescendant(name, includeInactive)) return found;
    }
    return nullptr;
}

// ---------------------------------------------------------------- activity and lifetime

void Node::SetActive(bool active) {
    if (destroyed_ || activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActivity();
}

void Node::RefreshActivity() {
    const bool active = !destroyed_ && activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (active == activeInHierarchy_) return;
    ++treeVersion_;
    activeInHierarchy_ = active;
    MarkHitBoundsDirty();
    MarkLiveDirty();
    // Hooks may add, remove or destroy nodes and components; walk what was there.
    const NodeHandle self = Handle();
    for (size_t i = 0; i < components_.size() && self.Alive(); ++i) components_[i]->Refresh();
    // The children's handles wait on one stack that every level of the walk shares, by
    // index, as a deeper level may move it: a flip allocates nothing once it has grown.
    thread_local std::vector<NodeHandle> pending;
    const size_t first = pending.size();
    for (const auto& c : children_) pending.push_back(c->Handle());
    const size_t last = pending.size();
    for (size_t i = first; i < last; ++i) {
        Node* child = pending[i].Get();
        if (child && child->parent_ == this) child->RefreshActivity();
    }
    pending.resize(first);
}

void Node::Destroy() {
    if (destroyed_) return;
    // Inside a world only the root has no parent (a destroyed node returned above).
    if (world_ && !parent_) {
        Log::Error("the world root cannot be destroyed");
        return;
    }
    MarkDestroyed();
    if (!parent_) return;  // a root: its owner frees it
    std::unique_ptr<Node> self = parent_->TakeChild(this);
    if (world_) {
        world_->DeferDestroy(std::move(self));
    }
    // Outside a world `self` is freed here.
}

void Node::MarkDestroyed() {
    ++treeVersion_;
    destroyed_ = true;
    life_->node = nullptr;
    activeInHierarchy_ = false;
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->Teardown();
    for (size_t i = 0; i < children_.size(); ++i) {
        if (!children_[i]->destroyed_) children_[i]->MarkDestroyed();
    }
}

void Node::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->node_ = this;
    ++componentVersion_;
    if (raw->hitFilter_) {
        ++hitFilters_;
        ++hitRevision_;
    }
    components_.push_back(std::move(component));
    MarkLiveDirty();
    if (destroyed_) {
        raw->Teardown();
        return;
    }
    raw->Refresh();
}

void Node::DestroyComponent(Component* component) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [component](const auto& c) { return c.get() == component; });
    if (it == components_.end() || component->destroyed_) return;
    ++componentVersion_;
    component->Teardown();
    if (world_) {
        world_->DeferPurge(*this);
    } else {
        PurgeComponents();
    }
}

void Node::PurgeComponents() {
    std::vector<std::unique_ptr<Component>> doomed;
    for (auto& c : components_) {
        if (!c->destroyed_) continue;
        if (c->hitFilter_) {
            --hitFilters_;
            ++hitRevision_;
        }
        doomed.push_back(std::move(c));
    }
    std::erase(components_, nullptr);
    for (auto& c : doomed) {
        if (c->awoken_) c->OnDestroy();
    }
}

// ---------------------------------------------------------------- transform

void Node::SetLocalPosition(Vec2 position) {
    if (Same(position, position_)) return;
    position_ = position;
    MarkTransformDirty();
}

void Node::SetLocalRotation(float degrees) {
    if (Same(degrees, rotation_)) return;
    rotation_ = degrees;
    MarkTransformDirty();
}

void Node::SetLocalScale(Vec2 scale) {
    if (Same(scale, scale_)) return;
    scale_ = scale;
    MarkTransformDirty();
}

Vec2 Node::ParentSize() const {
    return parent_ ? parent_->Size() : Vec2{};
}

Vec2 Node::Size() const {
    if (!anchored_) return size_;
    return size_ + (anchorMax_ - anchorMin_).Scaled(ParentSize());
}

void Node::SetSize(Vec2 size) {
    const Vec2 own = anchored_ ? size - (anchorMax_ - anchorMin_).Scaled(ParentSize()) : size;
    if (Same(own, size_)) return;
    size_ = own;
    MarkTransformDirty();
}

void Node::SetPivot(Vec2 pivot) {
    if (Same(pivot, pivot_)) return;
    pivot_ = pivot;
    MarkTransformDirty();
}

void Node::SetAnchors(Vec2 min, Vec2 max) {
    const Vec2 size = Size();
    anchored_ = true;
    anchorMin_ = min;
    anchorMax_ = max;
    SetSize(size);
    MarkTransformDirty();  // the anchors alone move the node, whatever the size
}

Rect Node::LocalRect() const {
    const Vec2 size = Size();
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vec2 Node::AnchorOffset() const {
    if (!anchored_ || !parent_) return {};
    const Vec2 reference = anchorMin_ + (anchorMax_ - anchorMin_).Scaled(pivot_);
    return (reference - parent_->pivot_).Scaled(parent_->Size());
}

Affine Node::LocalMatrix() const {
    if (!Same(turnOf_, rotation_)) {
        turn_ = Affine::Turn::Of(rotation_);
        turnOf_ = rotation_;
    }
    return Affine::TRS(position_ + AnchorOffset(), turn_, scale_);
}

void Node::MarkTransformDirty() {
    MarkSubtreeDirty();
    // Its own box stands if it was clean: nothing under it reads the transform then. A root
    // that moved changes every hit.
    ++hitRevision_;
    MarkBoxesUp();
}

void Node::MarkSubtreeDirty() {
    // A dirty node's subtree is dirty already (matrices are rebuilt top-down).
    if (worldDirty_) return;
    worldDirty_ = true;
    hitBoundsDirty_ = true;
    allChildBoxesStale_ = true;
    for (auto& c : children_) c->MarkSubtreeDirty();
}

// Each box up the way lists the child it came from. A dirty box is listed with its parent
// already (the parent skipped it only while it was off, and it lists itself on turning on).
void Node::MarkHitBoundsDirty() {
    ++hitRevision_;
    hitBoundsDirty_ = true;
    MarkBoxesUp();
}

void Node::MarkBoxesUp() {
    for (Node* n = this; Node* parent = n->parent_; n = parent) {
        if (!n->listedStale_ && !parent->allChildBoxesStale_) {
            n->listedStale_ = true;
            parent->staleChildBoxes_.push_back(n->indexInParent_);
        }
        if (parent->hitBoundsDirty_) break;
        parent->hitBoundsDirty_ = true;
    }
}

void Node::MarkChildrenReordered(size_t from) {
    for (size_t i = from; i < children_.size(); ++i)
        children_[i]->indexInParent_ = static_cast<std::uint32_t>(i);
    allChildBoxesStale_ = true;
}

void Node::MarkLiveDirty() {
    liveDirty_ = true;
    for (Node* n = parent_; n && !n->liveDirty_; n = n->parent_) n->liveDirty_ = true;
}

void Node::SetRaycastTarget(bool on) {
    if (raycastTarget_ == on) return;
    raycastTarget_ = on;
    MarkHitBoundsDirty();
}

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// std::min(acc, v) and std::max(acc, v) (a NaN v leaves acc), in a form the compiler turns
// into one instruction.
float Lower(float acc, float v) {
    return v < acc ? v : acc;
}
float Higher(float acc, float v) {
    return v > acc ? v : acc;
}

}  // namespace

void Node::WriteChildBox(size_t i) const {
    const size_t n = children_.size();
    float* e = childEdges_.data() + i;
    Node& c = *children_[i];
    c.listedStale_ = false;
    const Rect* b = c.activeInHierarchy_ ? &c.HitBounds() : nullptr;
    if (!b || b->w < 0.0f) {
        e[0] = e[n] = kInf;
        e[2 * n] = e[3 * n] = -kInf;
        return;
    }
    e[0] = b->x;
    e[n] = b->y;
    e[2 * n] = b->x + b->w;
    e[3 * n] = b->y + b->h;
}

const Rect& Node::RebuildHitBounds() const {
    float loX = kInf, loY = kInf, hiX = -kInf, hiY = -kInf;
    auto add = [&](float x, float y) {
        loX = Lower(loX, x);
        loY = Lower(loY, y);
        hiX = Higher(hiX, x);
        hiY = Higher(hiY, y);
    };
    if (raycastTarget_) {
        const Affine& m = WorldMatrix();
        const Rect r = LocalRect();
        for (const Vec2 corner : {r.Min(), r.Max(), Vec2{r.x, r.y + r.h}, Vec2{r.x + r.w, r.y}}) {
            const Vec2 p = m.Apply(corner);
            add(p.x, p.y);
        }
    }
    const size_t n = children_.size();
    if (n > 0 || !childEdges_.empty()) {
        bool shrinks = allChildBoxesStale_;
        if (allChildBoxesStale_) {
            childEdges_.resize(4 * n);
            for (size_t i = 0; i < n; ++i) WriteChildBox(i);
        } else {
            const float* e = childEdges_.data();
            for (std::uint32_t i : staleChildBoxes_) {
                // An old box on an edge of the union: the union may shrink.
                shrinks = shrinks || e[i] <= childLo_.x || e[n + i] <= childLo_.y ||
                          e[2 * n + i] >= childHi_.x || e[3 * n + i] >= childHi_.y;
                WriteChildBox(i);
                if (shrinks) continue;
                childLo_ = {Lower(childLo_.x, e[i]), Lower(childLo_.y, e[n + i])};
                childHi_ = {Higher(childHi_.x, e[2 * n + i]), Higher(childHi_.y, e[3 * n + i])};
            }
        }
        staleChildBoxes_.clear();
        allChildBoxesStale_ = false;
        // A child without a box holds +inf..-inf, which moves neither edge. One whose box
        // holds no point (a NaN edge, or edges the wrong way round after a broken transform)
        // may widen the union or not: nothing under it can be hit either way.
        if (shrinks) {
            const float* e = childEdges_.data();
            float x0 = kInf, y0 = kInf, x1 = -kInf, y1 = -kInf;
            for (size_t i = 0; i < n; ++i) {
                x0 = Lower(x0, e[i]);
                y0 = Lower(y0, e[n + i]);
                x1 = Higher(x1, e[2 * n + i]);
                y1 = Higher(y1, e[3 * n + i]);
            }
            childLo_ = {x0, y0};
            childHi_ = {x1, y1};
        }
        loX = Lower(loX, childLo_.x);
        loY = Lower(loY, childLo_.y);
        hiX = Higher(hiX, childHi_.x);
        hiY = Higher(hiY, childHi_.y);
    }
    // A hair of margin: the box is built forwards, the point test runs through the inverse.
    constexpr float kMargin = 0.01f;
    hitBounds_ = loX > hiX
                     ? Rect{0.0f, 0.0f, -1.0f, -1.0f}
                     : Rect{loX - kMargin, loY - kMargin, hiX - loX + 2 * kMargin, hiY - loY + 2 * kMargin};
    hitBoundsDirty_ = false;
    return hitBounds_;
}

const Affine& Node::RebuildWorldMatrix() const {
    worldMatrix_ = parent_ ? parent_->WorldMatrix() * LocalMatrix() : LocalMatrix();
    worldDirty_ = false;
    inverseDirty_ = true;
    return worldMatrix_;
}

const Affine& Node::WorldToLocalMatrix() const {
    const Affine& world = WorldMatrix();
    if (inverseDirty_) {
        worldInverse_ = world.Inverse();
        inverseDirty_ = false;
    }
    return worldInverse_;
}

Vec2 Node::WorldPosition() const {
    const Affine& m = WorldMatrix();
    return {m.tx, m.ty};
}

void Node::SetWorldPosition(Vec2 position) {
    const Vec2 inParent = parent_ ? parent_->InverseTransformPoint(position) : position;
    SetLocalPosition(inParent - AnchorOffset());
}

bool Node::ContainsWorldPoint(Vec2 world) const {
    return LocalRect().Contains(InverseTransformPoint(world));
}

bool Node::FiltersAccept(Vec2 world) const {
    for (const auto& c : components_) {
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* filter = dynamic_cast<const IHitFilter*>(c.get()); filter && !filter->AcceptsHit(world)) {
            return false;
        }
    }
    return true;
}

float Node::EffectiveGroupAlpha() const {
    float alpha = 1.0f;
    for (const Node* n = this; n; n = n->parent_) alpha *= n->groupAlpha_;
    return alpha;
}

}  // namespace engine
