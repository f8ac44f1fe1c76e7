#pragma once
#include "game/GamePorts.h"

namespace game {

// Sound effects and vibration through the foundation's AudioManager and QUtil, whichever
// of them the composition root has set up; silent where one is missing.
class FoundationFeedback : public SoundEffects, public Vibrator {
  public:
    void PlaySFX(std::string_view name) override;
    void Vibrate(int strength) override;

    // The defaults with this object's sound and vibration.
    GamePorts Ports();
};

}  // namespace game
