/*
 * Shifts nodes by an offset from where they stand, so a second call with the same height moves
 * them down again.
 */
#include "ui/Notch.h"

#include <string>

#include "engine/Log.h"
#include "engine/Node.h"
#include "foundation/NumberText.h"

namespace ui {

void MoveBelowNotch(float h, std::initializer_list<engine::Node*> nodes) {
    engine::Log::Info("刘海屏高度：" + NumberText::Format(h));
    if (h == 0) return;
    for (engine::Node* node : nodes) {
        if (node) node->SetWorldPosition(node->WorldPosition() - engine::Vec2{0, h});
    }
}

}  // namespace ui
