#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/Ease.h"

namespace engine {
class Node;
}

// Small steps the reward pop-ups repeat.
namespace rewards {

void Sound(std::string_view name);
void SetLabel(engine::Node* node, const std::string& text);
// Plays the node's particle system, if it has one.
void PlayEffect(engine::Node* node);
// Moves node to where target is on screen in the given time, then calls onArrive; without
// a target (no HUD) it calls onArrive at once. onArrive never runs once node is gone.
void FlyTo(engine::Node* node, engine::Node* target, float seconds, engine::Ease ease,
           std::function<void()> onArrive);

}  // namespace rewards
