/*
 * Walks the node tree depth first between one Begin and one End, handing the current clip down the
 * recursion so that each level can restore the one it was given.
 */
#include "engine/gfx/SceneRenderer.h"

#include "engine/Node.h"
#include "engine/gfx/Drawable.h"
#include "engine/gfx/RectMask.h"

namespace engine {
namespace {

void DrawNode(Node& node, DrawContext& context, const std::optional<ClipRect>& clip) {
    if (!node.ActiveInHierarchy()) return;
    for (size_t i = 0; i < node.ComponentCount(); ++i) {
        Component* component = node.ComponentAt(i);
        if (!component->Draws() || !component->Enabled()) continue;
        static_cast<Drawable*>(component)->Draw(context);
    }
    std::optional<ClipRect> childClip = clip;
    // A mask is a hit filter too: nodes without filters need no look for one.
    RectMask* mask = node.HasHitFilters() ? node.GetComponent<RectMask>() : nullptr;
    if (mask && mask->Enabled()) {
        ClipRect own = mask->DesignClip();
        childClip = clip ? clip->Intersect(own) : own;
        // Nothing inside an empty clip can show, and returning before SetClip leaves the
        // renderer's clip as the caller had it.
        if (childClip->w <= 0 || childClip->h <= 0) return;
        context.renderer.SetClip(childClip);
    }
    for (size_t i = 0; i < node.ChildCount(); ++i) DrawNode(*node.Child(i), context, childClip);
    // Siblings drawn after this node must be cut by the parent's clip again, not by this mask.
    if (childClip != clip) context.renderer.SetClip(clip);
}

}  // namespace

void RenderScene(Node& root, Renderer& renderer, Color clear) {
    renderer.Begin(clear);
    DrawContext context{renderer};
    DrawNode(root, context, std::nullopt);
    renderer.SetClip(std::nullopt);
    renderer.End();
}

}  // namespace engine
