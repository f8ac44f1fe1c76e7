#pragma once
#include "engine/Math.h"
#include "engine/gfx/Renderer.h"

namespace engine {

class Node;

// Draws a node tree: every enabled drawable of every active node, parents before their
// children, siblings in order, children of a RectMask clipped to it.
void RenderScene(Node& root, Renderer& renderer, Color clear);

}  // namespace engine
