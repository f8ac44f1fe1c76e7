#pragma once
#include <string>

#include "engine/Node.h"
#include "ui/QUIBase.h"

namespace engine {
class Assets;
}

namespace rewards {

// A pop-up with a long localised explanation in a scrolling area and a contact button. The
// three screens differ in their text, their opening order and what they report.
class ExplainPanel : public ui::QUIBase {
  public:
    engine::Node* closeBtn = nullptr;
    engine::Node* contactBtn = nullptr;
    engine::Node* bg = nullptr;
    engine::Node* mask = nullptr;
    // The scrolling area holding the text.
    engine::Node* scrollView = nullptr;

    void OnEnter() override;
    void OnExit() override;

    void Init();
    void Adaptive();
    void Close();
    void Contact();
    void RemoveListener();

    // The label the text goes into (each screen names its own).
    virtual engine::Node* TextField() const = 0;

  protected:
    virtual std::string AssembleText() const = 0;
    // Runs first in Init.
    virtual void Report() {}
    // Whether the text is set before the base entry (rather than after it).
    virtual bool InitBeforeEntry() const { return false; }
    // Whether the opening animation fades the close button in.
    virtual bool AnimatesCloseButton() const { return false; }
    virtual bool UnbindsOnExit() const { return false; }

  private:
    // Sizes the label to its text, so the scroll view can reach its end, and shows the top.
    void FitText();

    int closeListener_ = 0;
    int contactListener_ = 0;
    bool bound_ = false;
};

class CashExplainPanel : public ExplainPanel {
  public:
    engine::Node* cashOutText = nullptr;
    engine::Node* TextField() const override { return cashOutText; }

  protected:
    std::string AssembleText() const override;
    void Report() override;
    bool AnimatesCloseButton() const override { return true; }
};

class DebrisExplainPanel : public ExplainPanel {
  public:
    engine::Node* debrisText = nullptr;
    engine::Node* TextField() const override { return debrisText; }

  protected:
    std::string AssembleText() const override;
};

class AwardExplainPanel : public ExplainPanel {
  public:
    engine::Node* text = nullptr;
    engine::Node* TextField() const override { return text; }

  protected:
    std::string AssembleText() const override;
    bool InitBeforeEntry() const override { return true; }
    bool UnbindsOnExit() const override { return true; }
};

engine::Node* BuildCashExplainPanel(engine::Node& parent, engine::Assets& assets);
engine::Node* BuildDebrisExplainPanel(engine::Node& parent, engine::Assets& assets);
engine::Node* BuildAwardExplainPanel(engine::Node& parent, engine::Assets& assets);

}  // namespace rewards
