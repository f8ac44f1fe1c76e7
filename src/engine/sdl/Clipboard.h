#pragma once
#include <string>

namespace engine {

// Puts text on the clipboard. Without a window (headless runs) SDL's window-less video
// driver is started for it, whose clipboard lives in this process, so a copy behaves the
// same with or without a window. False with a reason when it cannot be done.
bool CopyToClipboard(const std::string& text, std::string& error);
// The clipboard's text (empty when it holds none); false with a reason when it cannot be read.
bool ReadClipboard(std::string& text, std::string& error);

}  // namespace engine
