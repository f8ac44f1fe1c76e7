#pragma once
#include "devpanel/AddDebrisTool.h"
#include "devpanel/TestPanel.h"

namespace engine {
class Assets;
}

namespace devpanel {

// Builds the developer panel under parent (above every screen), binds it to the services,
// lists it among the hub's developer objects, shown now if developer mode is on, and lets
// the dollar formula report its raw output to it.
TestPanel& InstallDevPanel(engine::Node& parent, engine::Assets& assets, const TestPanel::Services& services,
                           const AddDebrisTool::Services& debris);

}  // namespace devpanel
