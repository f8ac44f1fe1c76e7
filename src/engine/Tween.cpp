/*
 * Builds tweens, hands out the handles that control them and steps them once a frame. A factory
 * makes a core, ties it to its owner node and puts it in the manager's list; the returned handle
 * shares that core, so setters take effect on the running tween. Update feeds clock time to the
 * top-level cores, while a core added to a sequence is marked nested, skipped by the manager's
 * walks and driven by the sequence. Ended cores stay in the list until Compact, which waits until
 * no Update or Kill walk is under way.
 */
#include "engine/Tween.h"

#include <algorithm>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/SequenceCore.h"

namespace engine {
namespace {

// Rotation picks its way once the start angle is known.
class RotateTween : public detail::ValueTween<float> {
  public:
    // Both lambdas hold the raw node pointer, so the tween must also be given its owner through
    // Own: that lets Goto stop before calling them once the node is gone.
    RotateTween(Node* node, float to, RotateMode mode)
        : ValueTween<float>([node] { return node->LocalRotation(); },
                            [node](float deg) { node->SetLocalRotation(deg); }, to),
          mode_(mode) {}

  protected:
    void Startup() override {
        ValueTween<float>::Startup();
        // The base Startup has to run first, as it reads from_. Going from 350 to 10, the
        // difference of -340 normalizes to 20, so to_ becomes 370 and the node turns 20 degrees
        // forwards.
        if (mode_ == RotateMode::Fast) to_ = from_ + NormalizeDegrees(to_ - from_);
    }

  private:
    RotateMode mode_;
};

// Has no value to apply, yet Goto still counts its time and runs its callbacks.
class EmptyTween : public detail::TweenCore {
  protected:
    void Apply(double, int, bool) override {}
};

// Without an owner, hasOwner stays false and OwnerGone never ends the tween; its target stays null
// too, so Kill by target finds it only after SetTarget.
void Own(detail::TweenCore& core, Node* owner) {
    if (!owner) return;
    core.owner = owner->Handle();
    core.hasOwner = true;
    core.target = owner;
}

// A property of the tween's own node, read and set directly: Goto runs Startup and Apply
// only while the node lives.
template <class T, class Get, class Set>
class NodeValueTween : public detail::TweenCore {
  public:
    NodeValueTween(Node* node, T to) : node_(node), to_(to) {}

  protected:
    void Startup() override { from_ = Get{}(*node_); }
    void Apply(double localTime, int, bool) override {
        Set{}(*node_, detail::LerpValue(from_, to_, Progress(localTime)));
    }

  private:
    Node* node_;
    T from_{};
    T to_{};
};

// Get and Set are passed just to deduce their types; the tween constructs them afresh at each use.
// That works for lambdas without captures, so a capturing one will not compile here.
template <class T, class Get, class Set>
std::shared_ptr<detail::TweenCore> NodeTween(Node* node, Get, Set, T to, float duration) {
    auto core = std::make_shared<NodeValueTween<T, Get, Set>>(node, to);
    core->duration = duration;
    Own(*core, node);
    return core;
}

}  // namespace

// ---------------------------------------------------------------- handle

bool Tween::IsPlaying() const {
    return core_ && core_->Active() && !core_->paused;
}
bool Tween::IsActive() const {
    return core_ && core_->Active();
}

Tween& Tween::SetEase(Ease ease, float overshoot) {
    if (core_) {
        core_->ease = ease;
        core_->overshoot = overshoot;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (core_) core_->delay = std::max(seconds, 0.0f);
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (core_) {
        // Any negative count is stored as -1 and 0 becomes 1, so -5 loops forever and 0 runs once.
        core_->loops = count < 0 ? -1 : std::max(count, 1);
        core_->loopType = type;
    }
    return *this;
}

Tween& Tween::SetSpeed(float factor) {
    // Clamped so that own time cannot run backwards. At 0 the tween holds its place, but unlike a
    // paused one it still counts as playing and, once its delay is over, runs OnUpdate each frame.
    if (core_) core_->speed = std::max(factor, 0.0f);
    return *this;
}

float Tween::Speed() const {
    return core_ ? core_->speed : 0.0f;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (core_) core_->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    // Changes the identity alone: the owner stays, so destroying that node still ends the tween.
    if (core_) core_->target = target;
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (core_) core_->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (core_) core_->onComplete = std::move(callback);
    return *this;
}

void Tween::Pause() {
    // Advance checks this flag and Goto does not. A child is moved by its sequence through Goto,
    // so pause the sequence to hold it.
    if (core_) core_->paused = true;
}

void Tween::Play() {
    if (core_) core_->paused = false;
}

void Tween::Complete() {
    if (core_) core_->ForceComplete();
}

void Tween::Kill(bool complete) {
    if (!core_) return;
    if (complete) {
        core_->ForceComplete();
    } else {
        // Leaves the value where the last step put it and does not run OnComplete.
        core_->Finish();
    }
}

float Tween::Duration() const {
    return core_ ? core_->duration : 0.0f;
}
float Tween::Elapsed() const {
    return core_ ? static_cast<float>(core_->elapsed) : 0.0f;
}

// ---------------------------------------------------------------- sequence handle

namespace {
// The cast is unchecked: it relies on the core coming from CreateSequence, and callers test for
// null first.
detail::SequenceCore* AsSequence(const std::shared_ptr<detail::TweenCore>& core) {
    return static_cast<detail::SequenceCore*>(core.get());
}

bool CanNest(const std::shared_ptr<detail::TweenCore>& sequence, const Tween& tween,
             const std::shared_ptr<detail::TweenCore>& child) {
    if (!sequence || !tween.IsValid()) return false;
    // A sequence holding itself would drive itself without end, a nested tween already has a
    // driver, and a started one has already read its start value.
    if (child == sequence || child->nested || child->started) {
        Log::Warning(
            "tween not added to the sequence: it is the sequence, already nested or already running");
        return false;
    }
    return true;
}
}  // namespace

Sequence& Sequence::Append(Tween tween) {
    if (CanNest(core_, tween, tween.core_)) {
        auto* seq = AsSequence(core_);
        // Taken before Add, which may extend the duration. Appending a 0.5 second tween to a 2
        // second sequence starts it at 2 and makes the duration 2.5; a Join after that also starts
        // at 2.
        seq->lastStart = seq->duration;
        seq->Add(seq->lastStart, tween.core_, {});
    }
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    if (CanNest(core_, tween, tween.core_)) {
        auto* seq = AsSequence(core_);
        seq->Add(seq->lastStart, tween.core_, {});
    }
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
    if (CanNest(core_, tween, tween.core_)) {
        auto* seq = AsSequence(core_);
        // Clamped just as Add clamps its start, so a later Join lines up with where this tween
        // really sits.
        seq->lastStart = std::max(atSeconds, 0.0f);
        seq->Add(seq->lastStart, tween.core_, {});
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // Moves the end but not lastStart, so a Join after an interval still starts with the tween
    // before it.
    if (core_ && seconds > 0.0f) AsSequence(core_)->Extend(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    // A callback has no span, so the duration stays as it is and a following Append starts at the
    // same moment, after the callback in item order.
    if (core_) AsSequence(core_)->Add(core_->duration, nullptr, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (core_) AsSequence(core_)->Add(atSeconds, nullptr, std::move(callback));
    return *this;
}

// ---------------------------------------------------------------- manager

TweenManager::TweenManager(const Clock& clock) : clock_(clock) {}
TweenManager::~TweenManager() = default;

Tween TweenManager::Add(std::shared_ptr<detail::TweenCore> core) {
    tweens_.push_back(core);
    added_ = true;
    return Tween(std::move(core));
}

Tween TweenManager::LocalMove(Node* node, Vec2 to, float duration) {
    // The empty handle makes every chained setter a no-op, so callers need not test the node.
    if (!node) return {};
    return Add(NodeTween<Vec2>(
        node, [](Node& n) { return n.LocalPosition(); }, [](Node& n, Vec2 v) { n.SetLocalPosition(v); }, to,
        duration));
}

Tween TweenManager::LocalMoveX(Node* node, float to, float duration) {
    if (!node) return {};
    return Add(NodeTween<float>(
        node, [](Node& n) { return n.LocalPosition().x; }, [](Node& n, float v) { n.SetLocalX(v); }, to,
        duration));
}

Tween TweenManager::LocalMoveY(Node* node, float to, float duration) {
    if (!node) return {};
    return Add(NodeTween<float>(
        node, [](Node& n) { return n.LocalPosition().y; }, [](Node& n, float v) { n.SetLocalY(v); }, to,
        duration));
}

Tween TweenManager::Rotate(Node* node, float toDegrees, float duration, RotateMode mode) {
    if (!node) return {};
    auto core = std::make_shared<RotateTween>(node, toDegrees, mode);
    core->duration = duration;
    Own(*core, node);
    return Add(std::move(core));
}

Tween TweenManager::Scale(Node* node, Vec2 to, float duration) {
    if (!node) return {};
    return Add(NodeTween<Vec2>(
        node, [](Node& n) { return n.LocalScale(); }, [](Node& n, Vec2 v) { n.SetLocalScale(v); }, to,
        duration));
}

Tween TweenManager::ColorTo(Node* node, Color to, float duration) {
    if (!node) return {};
    return Add(NodeTween<Color>(
        node, [](Node& n) { return n.GetColor(); }, [](Node& n, Color c) { n.SetColor(c); }, to, duration));
}

Tween TweenManager::Fade(Node* node, float toAlpha, float duration) {
    if (!node) return {};
    return Add(NodeTween<float>(
        node, [](Node& n) { return n.Alpha(); }, [](Node& n, float a) { n.SetAlpha(a); }, toAlpha, duration));
}

Tween TweenManager::FadeGroup(Node* node, float toAlpha, float duration) {
    if (!node) return {};
    return Add(NodeTween<float>(
        node, [](Node& n) { return n.GroupAlpha(); }, [](Node& n, float a) { n.SetGroupAlpha(a); }, toAlpha,
        duration));
}

Tween TweenManager::SizeTo(Node* node, Vec2 to, float duration) {
    if (!node) return {};
    return Add(NodeTween<Vec2>(
        node, [](Node& n) { return n.Size(); }, [](Node& n, Vec2 v) { n.SetSize(v); }, to, duration));
}

Tween TweenManager::Virtual(Node* owner, float from, float to, float duration,
                            std::function<void(float)> onValue) {
    // The getter returns the captured start, so Startup picks up `from` like any other start
    // value.
    return Add(detail::MakeValueTween<float>(
        owner, [from] { return from; }, std::move(onValue), to, duration));
}

Tween TweenManager::Delay(Node* owner, float seconds, std::function<void()> onComplete) {
    auto core = std::make_shared<EmptyTween>();
    // The wait is the duration, not the delay, so Duration() reports it; 0 seconds completes at
    // the tween's first step.
    core->duration = std::max(seconds, 0.0f);
    core->ease = Ease::Linear;
    core->onComplete = std::move(onComplete);
    Own(*core, owner);
    return Add(std::move(core));
}

// An empty sequence has zero duration and finishes at its first step, so fill it before the
// manager's next Update reaches it.
Sequence TweenManager::CreateSequence(Node* owner) {
    auto core = std::make_shared<detail::SequenceCore>();
    core->ease = Ease::Linear;
    Own(*core, owner);
    tweens_.push_back(core);
    added_ = true;
    return Sequence(std::move(core));
}

int TweenManager::Kill(const void* target, bool complete) {
    // Tweens without an owner have a null target, so a null here would otherwise match them all.
    if (!target) return 0;
    int count = 0;
    ++busy_;
    // Completion callbacks may start tweens (appended) or kill others (flagged): walk by index.
    for (size_t i = 0; i < tweens_.size(); ++i) {
        // The raw pointer survives the list growing in a callback: the core lives on the heap, and
        // busy_ keeps Compact from releasing it.
        detail::TweenCore* core = tweens_[i].get();
        // The size is read again on every pass, so a tween that a completion callback starts on
        // the same target is killed and counted too.
        if (core->nested || core->target != target || !core->Active()) continue;
        ++count;
        if (complete) {
            core->ForceComplete();
        } else {
            core->Finish();
        }
    }
    // A Kill called from a callback inside Update leaves busy_ above 0, and the outermost walk
    // compacts instead.
    if (--busy_ == 0) Compact();
    return count;
}

void TweenManager::KillAll(bool complete) {
    ++busy_;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        detail::TweenCore* core = tweens_[i].get();
        if (core->nested || !core->Active()) continue;
        if (complete) {
            core->ForceComplete();
        } else {
            core->Finish();
        }
    }
    if (--busy_ == 0) Compact();
}

bool TweenManager::IsTweening(const void* target) const {
    if (!target) return false;
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [target](const auto& c) { return !c->nested && c->target == target && c->Active(); });
}

size_t TweenManager::ActiveCount() const {
    // Finished tweens can linger until the next Compact, so the list's size would count too many.
    return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(),
                                             [](const auto& c) { return !c->nested && c->Active(); }));
}

void TweenManager::Update() {
    ++busy_;
    const double scaled = clock_.DeltaTime();
    const double real = clock_.UnscaledDeltaTime();
    // Tweens started by callbacks in this pass wait for the next frame.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        detail::TweenCore* core = tweens_[i].get();
        // A tween can join a sequence while still listed; advancing it here as well would move it
        // twice.
        if (core->nested) continue;
        core->Advance(core->unscaled ? real : scaled);
    }
    if (--busy_ == 0) Compact();
}

// Erasing shifts the indexes the walks rely on, so this runs only with busy_ at 0. It drops the
// list's share of a core: handles keep theirs, and a nested tween is held by its sequence.
void TweenManager::Compact() {
    // Most frames nothing joined, finished, nested or lost its owner: the list stands.
    if (!added_ && compactedLeaves_ == detail::TweenCore::Leaves() && compactedTree_ == Node::TreeVersion())
        return;
    // Noted first: a tween freed below may end or destroy more, which the next pass sees.
    added_ = false;
    compactedLeaves_ = detail::TweenCore::Leaves();
    compactedTree_ = Node::TreeVersion();
    // As `nested || !Active()`, without the call: a top-level tween is active until it
    // finishes or loses its owner.
    std::erase_if(tweens_, [](const auto& c) { return c->nested || c->finished || c->OwnerGone(); });
}

}  // namespace engine
