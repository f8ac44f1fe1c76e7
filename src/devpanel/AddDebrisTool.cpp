/*
 * Ties two buttons to one draw routine: the economy makes the draw, the panel shows its label and
 * picture, and the hub's testAct fires last. SetServices has to run before a draw, which reads
 * services_.
 */
#include "devpanel/AddDebrisTool.h"

#include "economy/AddDebris.h"
#include "engine/gfx/Button.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Text.h"
#include "game/GameManager.h"
#include "ui/Required.h"

namespace devpanel {

void AddDebrisTool::SetServices(const Services& services) {
    services_.emplace(services);
    if (auto* one = ui::RequiredComponent<engine::Button>(debrisBtn, "AddDebrisTool"))
        one->AddListener([this] { AddSingleDebris(); });
    if (auto* ten = ui::RequiredComponent<engine::Button>(debris10Btn, "AddDebrisTool"))
        ten->AddListener([this] { Add10Debris(); });
}

void AddDebrisTool::AddSingleDebris() {
    const economy::AddedDebris added = economy::AddSingleDebris(services_->data, services_->switches);
    if (auto* text = ui::RequiredComponent<engine::Text>(debrisText, "AddDebrisTool"))
        text->SetText(added.label);
    const int kind = static_cast<int>(added.type);
    // A kind outside the array, such as 4 with four sprites, leaves the earlier picture in place
    // although the label has already changed.
    if (kind >= 0 && kind < static_cast<int>(debrisSprites.size())) {
        debrisImg->SetActive(true);
        auto* image = debrisImg->GetComponent<engine::Image>();
        image->SetTexture(debrisSprites[kind]);
        image->SetNativeSize();
    }
    services_->hub.testAct.Fire();
}

void AddDebrisTool::Add10Debris() {
    // Ten complete draws, so testAct fires ten times.
    for (int i = 0; i < 10; ++i) AddSingleDebris();
}

}  // namespace devpanel
