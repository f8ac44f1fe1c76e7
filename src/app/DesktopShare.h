#pragma once
#include <memory>

#include "sdk/bridge/interf/IShare.h"

namespace ui {
class QUIManager;
}

namespace app {

// The desktop's share module: the share button copies the invitation with the game's
// link to the clipboard, and the HUD says whether it worked.
std::unique_ptr<sdk::bridge::interf::IShare> MakeDesktopShare(ui::QUIManager& panels);

}  // namespace app
