#pragma once
#include "engine/Node.h"
#include "ui/QUIBase.h"

namespace cashout {

// The cash-out record screen: a static explanation with a close button.
class RecordPanel : public ui::QUIBase {
  public:
    void OnEnter() override;
    void OnExit() override;

    void Init();
    void Adaptive();
    void Close();

    engine::Node* closeBtn = nullptr;
    engine::Node* titleTra = nullptr;

  private:
    int closeListener_ = 0;
};

}  // namespace cashout
