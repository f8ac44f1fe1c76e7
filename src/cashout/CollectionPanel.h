#pragma once
#include <array>
#include <vector>

#include "economy/DebrisType.h"
#include "engine/Node.h"
#include "ui/QUIBase.h"

namespace engine {
class Assets;
}

namespace cashout {

// The prize collection: one bar and one count per prize; a prize opens its details, except
// in audit mode, where the count is a token number and the prizes only click.
class CollectionPanel : public ui::QUIBase {
  public:
    engine::Node* recordBtn = nullptr;
    engine::Node* helpBtn = nullptr;
    engine::Node* iphoneBtn = nullptr;
    engine::Node* lvBtn = nullptr;
    engine::Node* switchBtn = nullptr;
    engine::Node* dysonBtn = nullptr;
    engine::Node* iPhoneBar = nullptr;
    engine::Node* lvBar = nullptr;
    engine::Node* switchBar = nullptr;
    engine::Node* dysonBar = nullptr;
    engine::Node* iPhoneText = nullptr;
    engine::Node* lvText = nullptr;
    engine::Node* switchText = nullptr;
    engine::Node* dysonText = nullptr;
    engine::Node* titleTra = nullptr;
    engine::Node* goodsParent = nullptr;

    void OnEnter() override;
    void OnExit() override;

    void Init();
    void Adaptive();
    void DebrisDetailsiPhone() { DebrisDetails(economy::DebrisType::iPhone); }
    void DebrisDetailsLV() { DebrisDetails(economy::DebrisType::LV); }
    void DebrisDetailsSwitch() { DebrisDetails(economy::DebrisType::Switch); }
    void DebrisDetailsDyson() { DebrisDetails(economy::DebrisType::Dyson); }
    void Record();
    void Help();
    void Close();

  private:
    void DebrisDetails(economy::DebrisType kind);

    struct Binding {
        engine::Node* button;
        int id;
    };
    std::vector<Binding> bindings_;
};

engine::Node* BuildCollectionPanel(engine::Node& parent, engine::Assets& assets);

}  // namespace cashout
