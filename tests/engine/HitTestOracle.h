#pragma once
// What every faster hit test is checked against, and the changes it must notice.
#include "engine/Node.h"
#include "engine/Random.h"

// The hit test without boxes: the topmost active raycast target under the point, found by
// a walk of the whole tree.
inline engine::Node* WalkEverything(engine::Node& node, engine::Vec2 p) {
    if (!node.ActiveInHierarchy() || !node.AcceptsHit(p)) return nullptr;
    for (size_t i = node.ChildCount(); i-- > 0;)
        if (engine::Node* hit = WalkEverything(*node.Child(i), p)) return hit;
    return node.RaycastTarget() && node.ContainsWorldPoint(p) ? &node : nullptr;
}

// One of the changes to a node that move its hit area or take it in or out: turned,
// scaled, resized (up to `size`), switched on or off, made a target or not.
inline void ChangeAtRandom(engine::Node& n, engine::Random& random, float size) {
    switch (random.Range(0, 5)) {
        case 0:
            n.SetLocalRotation(random.Range(0.0f, 360.0f));
            break;
        case 1:
            n.SetLocalScale(random.Range(0.2f, 2.0f));
            break;
        case 2:
            n.SetSize({random.Range(5.0f, size), random.Range(5.0f, size)});
            break;
        case 3:
            n.SetActive(!n.ActiveSelf());
            break;
        default:
            n.SetRaycastTarget(!n.RaycastTarget());
            break;
    }
}
