/*
 * Registers four panel builders by name with the asset registry, each a lambda that passes the
 * shared assets to its Build function when a panel is wanted.
 */
#include "screens/ScreensSetup.h"

#include "engine/gfx/Assets.h"
#include "screens/AgreementPanel.h"
#include "screens/FiveStarPanel.h"
#include "screens/LoadPanel.h"
#include "screens/MenuPanel.h"

namespace screens {

void InstallScreens(engine::Assets& assets, std::function<void()> quitApp) {
    assets.RegisterPanel("LoadPanel",
                         [&assets](engine::Node& parent) { return BuildLoadPanel(parent, assets); });
    // The builder keeps its own copy of quitApp because the parameter ends with this call; assets
    // is captured by reference and must outlive the registered builders.
    assets.RegisterPanel("AgreementPanel", [&assets, quitApp](engine::Node& parent) {
        return BuildAgreementPanel(parent, assets, quitApp);
    });
    // The developer code comes from the build (BP_DEVELOPER_CODE); it is never logged.
    assets.RegisterPanel("MenuPanel", [&assets](engine::Node& parent) {
        return BuildMenuPanel(parent, assets, BP_DEVELOPER_CODE);
    });
    assets.RegisterPanel("FiveStarPanel",
                         [&assets](engine::Node& parent) { return BuildFiveStarPanel(parent, assets); });
}

}  // namespace screens
