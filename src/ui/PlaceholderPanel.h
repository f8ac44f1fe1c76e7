#pragma once

namespace engine {
class Assets;
}

namespace ui {

// Registers a stand-in builder for every panel kind that has none yet, so opening any kind
// works: a pop-up naming the screen with a close button (the HUD kind gets an empty,
// see-through panel on the main layer). Real builders registered later replace them.
void RegisterPlaceholderPanels(engine::Assets& assets);

}  // namespace ui
