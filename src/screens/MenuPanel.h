#pragma once
#include <array>
#include <string>

#include "engine/Node.h"
#include "engine/gfx/Texture.h"
#include "ui/QUIBase.h"

namespace engine {
class Assets;
}

namespace screens {

// The settings pop-up: music, sound, vibration and emoji toggles, the privacy, terms and
// contact links. The four toggles double as the keypad of the hidden developer entrance.
class MenuPanel : public ui::QUIBase {
  public:
    engine::Node* closeBtn = nullptr;
    engine::Node* emojiBtn = nullptr;
    engine::Node* shakeBtn = nullptr;
    engine::Node* musicBtn = nullptr;
    engine::Node* soundBtn = nullptr;
    // The picture of each toggle by its preference value (0 on, 1 off).
    std::array<engine::TexturePtr, 2> emojiSprites, shakeSprites, musicSprites, soundSprites;
    engine::Node* intimityBtn = nullptr;
    engine::Node* clauseBtn = nullptr;
    engine::Node* informBtn = nullptr;
    engine::Node* mask = nullptr;
    engine::Node* bg = nullptr;
    // The developer code, a setting of the build; empty disables the entrance.
    std::string m_password;

    void OnEnter() override;

    void Close();
    void MusicToggle();
    void SoundToggle();
    void ShakeToggle();
    void EmojiToggle();
    void Intimity();
    void Clause();
    void Inform();

  private:
    void Init();
    void Adaptive();
    static void ShowToggle(engine::Node* button, const std::array<engine::TexturePtr, 2>& sprites, int value);
    void ShowToggles();
    // A toggle tap as a digit of the developer code (sound 1, vibration 2, music 3, emoji 4).
    void Input(int index);
    void AutoRotation();
    void Bind();
    void Unbind();

    std::string m_input;
    std::array<int, 8> listeners_{};
    bool closing_ = false;
};

engine::Node* BuildMenuPanel(engine::Node& parent, engine::Assets& assets, std::string developerCode);

}  // namespace screens
