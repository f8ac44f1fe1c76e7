#pragma once
#include <functional>

namespace engine {
class Assets;
}

namespace screens {

// Registers the loading screen, the agreement, settings and rating pop-ups; quitApp ends
// the process (the agreement's cancel).
void InstallScreens(engine::Assets& assets, std::function<void()> quitApp);

}  // namespace screens
