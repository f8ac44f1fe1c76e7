/*
 * Plays the shared click sound, or nothing without an AudioManager.
 */
#include "screens/ScreenSounds.h"

#include "foundation/AudioManager.h"

namespace screens {

void PlayClick() {
    if (auto* audio = AudioManager::Instance) audio->PlaySFX("click");
}

}  // namespace screens
