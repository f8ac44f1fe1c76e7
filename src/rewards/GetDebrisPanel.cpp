/*
 * Draws a prize fragment on opening, shows it with the number already owned, and stores it on
 * confirmation before its picture flies to the HUD. Init fixes debrisType and getDebrisId, and
 * OnConfirm records that same pair. After a successful commit the remaining steps hang on tween
 * callbacks rather than a routine: the end of the flight starts the closing and notifies the hub.
 */
#include "rewards/GetDebrisPanel.h"

#include <algorithm>

#include "config/ABSwitch.h"
#include "economy/Data.h"
#include "economy/GiftCounts.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/gfx/Image.h"
#include "foundation/LocalizationText.h"
#include "foundation/NumberText.h"
#include "foundation/PrefGroup.h"
#include "game/GameManager.h"
#include "rewards/RewardKit.h"
#include "sdk/analy/BuryPoint.h"
#include "ui/Look.h"
#include "ui/Required.h"

namespace rewards {

namespace {
constexpr std::string_view kPanel = "GetDebrisPanel";
}  // namespace

void GetDebrisPanel::Init() {
    Sound("get");
    if (sdk::analy::BuryPoint* reports = sdk::analy::BuryPoint::Instance) reports->ShowGift();
    economy::Data* data = ui::Required<economy::Data>(kPanel);
    config::ABSwitch* switches = ui::Required<config::ABSwitch>(kPanel);
    if (!data || !switches) return;
    // The kind has to be drawn first, because the picture, the name and the fragment's id all
    // depend on it.
    debrisType = data->DebrisWeight();
    getTimeNum = 1;
    const auto kind = static_cast<size_t>(debrisType);
    // The kind indexes both the picture list and the name keys. Each list is checked against its
    // own length, so a short one leaves just its part of the display unchanged.
    if (assets && kind < debrisSprites.size()) {
        ui::look::ApplyPicture(showImg, debrisSprites[kind], *assets);
        if (auto* image = ui::RequiredComponent<engine::Image>(showImg, kPanel)) image->SetNativeSize();
    }
    if (auto* label = debrisTextImg->GetComponent<LocalizationText>(); label && kind < debrisTextKeys.size())
        label->SetKey(debrisTextKeys[kind]);
    getDebrisId = data->ExtractDebrisId(debrisType);

    // Under RiskAversion the label gets a fixed amount instead of the prefix and id, and the bar
    // and its text are left as they are.
    if (switches->RiskAversion()) {
        std::string text(1, '+');
        text += NumberText::Format(0.001f);
        SetLabel(getTimeText, text);
    } else {
        SetLabel(getTimeText, std::string(economy::DebrisPrefix(debrisType)) + std::to_string(getDebrisId));
        const int owned = static_cast<int>(data->GetDebris(debrisType).size());
        const int limit = data->debrisLimit;
        // The casts avoid integer division, which would give 0 for any count below the limit.
        // Owning 3 of 12 fills 0.25 of the bar; owning 15 holds it at 1, while the text still
        // reads 15/12.
        if (auto* bar = progressBar->GetComponent<engine::Image>())
            bar->SetFillAmount(std::min(1.0f, static_cast<float>(owned) / static_cast<float>(limit)));
        SetLabel(progressBarText, std::to_string(owned) + "/" + std::to_string(limit));
    }
    RotateLight(rotateLight);
    AutoConfirm(kAutoConfirmSeconds);
}

void GetDebrisPanel::OnConfirm() {
    config::ABSwitch* switches = ui::Required<config::ABSwitch>(kPanel);
    game::GameManager* hub = ui::Required<game::GameManager>(kPanel);
    economy::Data* data = ui::Required<economy::Data>(kPanel);
    // All three are needed further down, so nothing is recorded or shown unless each is present.
    if (!switches || !hub || !data) return;
    switches->ReelFullAD();
    {
        PrefGroup group(hub->Prefs(), PrefDurability::Money);
        data->SetDebrisData(debrisType, getDebrisId);
        if (!group.Commit()) {
            // Nothing was kept, so nothing is reported or flown.
            engine::Log::Error("GetDebrisPanel: the fragment was not kept");
            // SetDebrisData has already run at this point, so the fragment data is initialised
            // again rather than left holding a fragment that was not stored.
            data->InitDebris();
            CloseAni(true);
            return;
        }
    }

    StartFlight(flyHideObjs);
    engine::TweenManager& tweens = GetWorld()->Tweens();
    tweens.Fade(mask, 0, 0.3f);
    // Holds a handle instead of a pointer, because the node may be gone when the tween completes;
    // Get then gives null and nothing is done.
    tweens.Scale(flyTra, 0.2f, 0.5f).OnComplete([fly = flyTra->Handle()] {
        if (engine::Node* node = fly.Get()) node->SetActive(false);
    });
    // Built after the commit, so the reported counts come from data that has already taken in the
    // new fragment.
    if (sdk::analy::BuryPoint* reports = sdk::analy::BuryPoint::Instance)
        reports->GetGift(economy::GiftCountsText(*data, hub->Prefs(), switches->RiskAversion(), "0.###"));
    const game::DebrisType kind = debrisType;
    // Lasts 0.5 s like the shrinking above, so the picture reaches its smallest size as it
    // arrives.
    FlyTo(flyTra, hub->targetDebris, 0.5f, engine::kDefaultEase, [this, kind] {
        CloseAni(true);
        if (auto* hub = ui::Required<game::GameManager>(kPanel))
            hub->flyAct.Fire(game::FlyObj::Debris, 1, kind, 0.3f, 0.0f);
    });
}

}  // namespace rewards
