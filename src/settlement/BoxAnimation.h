#pragma once
#include <string>

namespace engine {
class Assets;
class Node;
}  // namespace engine

namespace settlement {

// Builds a treasure box under parent: its glow, body, lid and burst flash as parts, and an
// animation with the clips "baoxiang-1" (idle wiggle, looping), "baoxiang-2" (the lid
// bursts off, once) and "baoxiang-3" (open, glowing, looping).
engine::Node* BuildBox(engine::Node* parent, std::string name, float size, engine::Assets& assets);

}  // namespace settlement
