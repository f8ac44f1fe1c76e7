#pragma once

namespace screens {

// The "click" every button of the front screens plays (silent while sound is off).
void PlayClick();

}  // namespace screens
