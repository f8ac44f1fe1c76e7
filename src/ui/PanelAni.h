#pragma once
#include <functional>

namespace engine {
class Node;
}

namespace ui {

// The shared entrance and exit of pop-ups: the body springs from half size while the dark
// mask fades in; on exit the body shrinks back and hides while the mask fades out.
// Null nodes are skipped. The nodes must live in a world (their tweens run there).
namespace PanelAni {

using Callback = std::function<void()>;

void OpenAni1(engine::Node* bg, engine::Node* mask, engine::Node* closeBtn = nullptr);
void CloseAni1(engine::Node* bg, engine::Node* mask, const Callback& removeListener, Callback aciton,
               engine::Node* closeBtn = nullptr);
// The settlement: the no-thanks button pops in noThankInterval seconds after the double
// button from level 4 on, and stays hidden on levels 1 to 3.
void OpenAni2(engine::Node* bg, engine::Node* mask, engine::Node* roll, engine::Node* doubleBtn,
              engine::Node* nothanksBtn, int levelIndex, float noThankInterval);
void CloseAni2(engine::Node* bg, engine::Node* mask, engine::Node* roll, engine::Node* doubleBtn,
               engine::Node* nothanksBtn, const Callback& removeListener);
void OpenAni3(engine::Node* bg, engine::Node* mask, engine::Node* getBtn);
void CloseAni3(engine::Node* bg, engine::Node* mask, engine::Node* doubleBtn, const Callback& removeListener);
void OpenAni4(engine::Node* bg, engine::Node* mask, engine::Node* closeBtn = nullptr);

}  // namespace PanelAni

}  // namespace ui
