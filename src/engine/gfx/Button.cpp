#include "engine/gfx/Button.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/World.h"

namespace engine {
namespace {

constexpr float kPressTime = 0.06f;
constexpr float kReleaseTime = 0.1f;

}  // namespace

int Button::AddListener(std::function<void()> handler) {
    listeners_.push_back({nextId_, std::move(handler)});
    return nextId_++;
}

void Button::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void Button::RemoveAllListeners() {
    listeners_.clear();
}

void Button::SetInteractable(bool interactable) {
    interactable_ = interactable;
    if (!interactable) Release();
}

void Button::Awake() {
    GetNode()->SetRaycastTarget(true);
}

void Button::OnDisable() {
    // A button hidden while held must not stay shrunk.
    if (pressed_) {
        if (World* world = GetWorld()) world->Tweens().Kill(this);
        GetNode()->SetLocalScale(restScale_);
        pressed_ = false;
    }
}

void Button::Click() {
    if (!interactable_) return;
    // Copy: a handler may add or remove listeners, or destroy the button.
    std::vector<Listener> listeners = listeners_;
    for (auto& l : listeners) {
        if (l.handler) l.handler();
    }
}

void Button::OnPointerDown(const PointerEvent&) {
    if (!interactable_ || pressed_) return;
    pressed_ = true;
    Node* node = GetNode();
    World* world = GetWorld();
    if (!world) return;
    // A press while the last release still springs back keeps the size the button rests at;
    // taking the shrunk size would leave a quickly tapped button smaller for good.
    if (!world->Tweens().IsTweening(this)) restScale_ = node->LocalScale();
    world->Tweens().Kill(this);
    world->Tweens().Scale(node, restScale_ * kPressedScale, kPressTime).SetTarget(this).SetUnscaled();
}

void Button::OnPointerUp(const PointerEvent&) {
    Release();
}

void Button::Release() {
    if (!pressed_) return;
    pressed_ = false;
    World* world = GetWorld();
    if (!world) return;
    world->Tweens().Kill(this);
    world->Tweens()
        .Scale(GetNode(), restScale_, kReleaseTime)
        .SetEase(Ease::OutBack)
        .SetTarget(this)
        .SetUnscaled();
}

void Button::OnPointerClick(const PointerEvent&) {
    Click();
}

}  // namespace engine
