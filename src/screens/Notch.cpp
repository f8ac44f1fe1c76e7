/*
 * Lowers a control by the height that ABSwitch reports, or by nothing without an ABSwitch.
 */
#include "screens/Notch.h"

#include "config/ABSwitch.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "foundation/NumberText.h"

namespace screens {

void MoveBelowNotch(engine::Node* control) {
    config::ABSwitch* switches = config::ABSwitch::Instance;
    const float h = switches ? switches->BangScreen() : 0.0f;
    engine::Log::Info("刘海屏高度：" + NumberText::Format(h));
    // Subtracts from the current position, so repeated calls add up.
    control->SetWorldPosition(control->WorldPosition() - engine::Vec2{0, h});
}

}  // namespace screens
