/*
 * Builds the panel and wires it up, handing over the services first because the tap handler fills
 * fields through them.
 */
#include "devpanel/DevPanelSetup.h"

#include "devpanel/TestPanelLook.h"
#include "economy/Data.h"
#include "engine/gfx/Button.h"
#include "foundation/PrefKeys.h"
#include "game/GameManager.h"
#include "ui/Required.h"

namespace devpanel {

TestPanel& InstallDevPanel(engine::Node& parent, engine::Assets& assets, const TestPanel::Services& services,
                           const AddDebrisTool::Services& debris) {
    const TestPanelParts parts = BuildTestPanel(parent, assets);
    parts.panel->SetServices(services);
    parts.debris->SetServices(debris);
    if (auto* devButton = ui::RequiredComponent<engine::Button>(parts.devBtn, "TestPanel"))
        devButton->AddListener([parts] {
            const bool open = !parts.sheet->ActiveSelf();
            // The fields are refilled before the sheet appears, so it opens with current values;
            // closing skips this.
            if (open) parts.panel->ShowFields();
            parts.sheet->SetActive(open);
        });
    services.hub.testPanel.push_back(parts.root);
    parts.root->SetActive(Get(services.prefs, PrefKeys::ScreenRotation) != 0);
    // Captures nothing and looks Instance up at each call, so output that arrives after the panel
    // is destroyed is dropped.
    debris.data.rawOutput = [](double ret, double multi) {
        if (TestPanel* panel = TestPanel::Instance) panel->OutPut(ret, multi);
    };
    return *parts.panel;
}

}  // namespace devpanel
