#include "screens/ScreenSounds.h"

#include "foundation/AudioManager.h"

namespace screens {

void PlayClick() {
    if (AudioManager::Instance) AudioManager::Instance->PlaySFX("click");
}

}  // namespace screens
