#pragma once
// Keyboard state by key name, fed by the app (or the automation script) and read by the game.
//
//   keys.SetKey("LALT", true);     // from the platform layer
//   if (keys.IsDown("LALT")) ...   // in game code
//   if (keys.WentDown("F1")) ...   // pressed during this frame
//
// Names are upper-cased, so "lalt" and "LALT" are one key.
#include <string>
#include <string_view>
#include <unordered_set>

namespace engine {

class Keyboard {
  public:
    void SetKey(std::string_view name, bool down);
    bool IsDown(std::string_view name) const;
    // Pressed (released) since the previous EndFrame.
    bool WentDown(std::string_view name) const;
    bool WentUp(std::string_view name) const;
    // The World calls this at the end of each frame.
    void EndFrame();
    void ReleaseAll();

  private:
    std::unordered_set<std::string> down_;
    std::unordered_set<std::string> pressed_;
    std::unordered_set<std::string> released_;
};

}  // namespace engine
