#include "screens/ScreensSetup.h"

#include "engine/gfx/Assets.h"
#include "screens/AgreementPanel.h"
#include "screens/LoadPanel.h"

namespace screens {

void InstallScreens(engine::Assets& assets, std::function<void()> quitApp) {
    assets.RegisterPanel("LoadPanel",
                         [&assets](engine::Node& parent) { return BuildLoadPanel(parent, assets); });
    assets.RegisterPanel("AgreementPanel", [&assets, quitApp](engine::Node& parent) {
        return BuildAgreementPanel(parent, assets, quitApp);
    });
}

}  // namespace screens
