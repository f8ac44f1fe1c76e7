#pragma once

namespace engine {
class Assets;
}

namespace cashout {

// Registers the cash-out screen, the request dialogs and the record screen.
void InstallCashOut(engine::Assets& assets);

}  // namespace cashout
