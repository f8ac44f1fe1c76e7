#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/PointerHandlers.h"
#include "engine/Routine.h"
#include "game/GameTypes.h"

namespace engine {
class Node;
}

namespace game {

class GameManager;

// One block of the board and the stroke rules it applies when the finger enters, presses,
// releases or leaves it. The board builder fills the references.
class BlockInfo : public engine::Component,
                  public engine::IPointerEnterHandler,
                  public engine::IPointerExitHandler,
                  public engine::IPointerDownHandler,
                  public engine::IPointerUpHandler {
  public:
    // Child indexes of a block object.
    static constexpr int kHeldChild = 2;
    static constexpr int kStartMarkerChild = 3;

    engine::Node* blockMat = nullptr;  // the mesh; its colour shows the selection state
    BlockPropType blockPropType = BlockPropType::None;
    BlockType blockType = BlockType::Normal;
    engine::Node* objImg = nullptr;  // prop icon
    engine::Node* cube = nullptr;    // child 0: hint mark, whose child 0 is the number label
    int blockId = 0;
    int blockIndex = 0;
    bool isSelect = false;
    bool isEmoji = false;
    bool isKey = false;
    engine::Node* KeyObj = nullptr;

    void OnPointerEnter(const engine::PointerEvent& event) override;
    void OnPointerExit(const engine::PointerEvent& event) override;
    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;

    // Adjacency of this block to the stroke's current end.
    bool IsSelectCurBlock() const;
    void SetColor(engine::Color color);
    void SetTipMarkShown(bool shown);
    void SetTipNumberShown(bool shown);
    void SetKey(bool key);
    void ZoomAni();

  private:
    bool AcceptsInput() const;
    void Select();
    void FirstBlockClick();
    void ReturnBlock();
    void CancelStart();
    void Refuse();
    void Prop();
    void ShowChild(int index, bool shown);
    engine::Routine CountDown();

    // Null (logged once) when the hub is missing.
    GameManager* Hub() const;

    bool m_isreturn = false;
    bool m_removeFirst = false;
    bool m_isSlide = true;
    bool m_clear = true;
};

}  // namespace game
