#pragma once
#include <functional>

namespace engine {
class Assets;
}

namespace screens {

// Registers the loading screen and the agreement pop-up; quitApp ends the process (the
// agreement's cancel).
void InstallScreens(engine::Assets& assets, std::function<void()> quitApp);

}  // namespace screens
