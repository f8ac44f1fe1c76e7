#pragma once
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Routine.h"
#include "game/GameTypes.h"
#include "ui/QUIBase.h"

namespace engine {
class Assets;
}

namespace settlement {

// The treasure-box screen: a row of closed boxes, the first tapped opens for free, every
// other one after a reward video; each opened box reveals a record of the batch made when
// the screen opened, credits it whole and hands it to the all-rewards pop-up. Closing is
// accepted 2 s after the latest tap and never while a box is still opening, so no credit
// is cut short and no pop-up outlives the screen.
class BoxPanel : public ui::QUIBase {
  public:
    engine::Node* closeBtn = nullptr;
    std::vector<engine::Node*> openBtn;
    std::vector<engine::Node*> openADBtn;
    std::vector<engine::Node*> boxSkeletons;
    std::vector<engine::Node*> effect;
    std::string amazonSprite;
    std::vector<std::string> debrisSprites;
    engine::Node* bg = nullptr;
    engine::Node* mask = nullptr;
    engine::Node* titleTra = nullptr;
    engine::Node* subhead = nullptr;
    engine::Assets* assets = nullptr;

    // The box animations.
    static constexpr const char* kIdle = "baoxiang-1";
    static constexpr const char* kOpening = "baoxiang-2";
    static constexpr const char* kOpen = "baoxiang-3";

    void OnEnter() override;
    void OnExit() override;

    // The handler of box index's buttons (its free one before any box opened, its video
    // one after).
    void OpenBox(int index);
    void Close();

    int OpenTimer() const { return m_openTimer; }
    const std::vector<int>& OpenedBox() const { return openedBox; }
    bool Confirmable() const { return isConfirm; }
    bool Opening() const { return opening_; }

  private:
    void Adaptive();
    void Init();
    void GetBoxInfo();
    engine::Routine OpenAni(int _index);
    engine::Routine IsConfirm();
    // Picks, credits and shows a record; false when none is left.
    bool Reveal(engine::Node* display, bool firstOfVisit);
    void Debris(engine::Node* _good, int _index, game::DebrisType _debrisType, int _id);
    // size: the picture's before the scale; zero for its native size.
    void ShowSlot(engine::Node* slot, const std::string& picture, engine::Vec2 size, float scale,
                  float textScale, const std::string& text);
    void Continue();
    void CloseAni();
    void RemoveListener();
    engine::Node* Display(int index) const;

    int m_openTimer = 0;
    bool m_click = false;
    std::vector<int> openedBox;
    bool isConfirm = false;
    // A box is between its tap's reward and its hand-over to the pop-up.
    bool opening_ = false;
    bool closing_ = false;
    engine::RoutineHandle confirmWait_;
    std::vector<int> openListeners_;
    std::vector<int> adListeners_;
    int closeListener_ = 0;
};

// Builds the panel asset "BoxPanel"; its look is in BoxLook.cpp.
engine::Node* BuildBoxPanel(engine::Node& parent, engine::Assets& assets);

}  // namespace settlement
