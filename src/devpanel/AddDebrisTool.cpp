#include "devpanel/AddDebrisTool.h"

#include "economy/AddDebris.h"
#include "engine/gfx/Button.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Text.h"
#include "game/GameManager.h"

namespace devpanel {

void AddDebrisTool::SetServices(const Services& services) {
    services_.emplace(services);
    debrisBtn->GetComponent<engine::Button>()->AddListener([this] { AddSingleDebris(); });
    debris10Btn->GetComponent<engine::Button>()->AddListener([this] { Add10Debris(); });
}

void AddDebrisTool::AddSingleDebris() {
    const economy::AddedDebris added = economy::AddSingleDebris(services_->data, services_->switches);
    debrisText->GetComponent<engine::Text>()->SetText(added.label);
    const int kind = static_cast<int>(added.type);
    if (kind >= 0 && kind < static_cast<int>(debrisSprites.size())) {
        debrisImg->SetActive(true);
        auto* image = debrisImg->GetComponent<engine::Image>();
        image->SetTexture(debrisSprites[kind]);
        image->SetNativeSize();
    }
    services_->hub.testAct.Fire();
}

void AddDebrisTool::Add10Debris() {
    for (int i = 0; i < 10; ++i) AddSingleDebris();
}

}  // namespace devpanel
