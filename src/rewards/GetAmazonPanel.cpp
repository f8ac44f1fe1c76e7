/*
 * Shows an amount of Amazon points, adds it to the saved balance on confirmation and sends coins
 * to the HUD. Init settles the amount once in getTimeNum, and both the displayed progress and the
 * later credit start from that value. Confirmation saves first; only a successful commit leads on
 * to the report and the coin flight, while a failed one closes the pop-up at once.
 */
#include "rewards/GetAmazonPanel.h"

#include <cmath>

#include "config/ABSwitch.h"
#include "economy/Data.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "foundation/NumberText.h"
#include "foundation/PrefGroup.h"
#include "foundation/PrefKeys.h"
#include "game/GameManager.h"
#include "rewards/RewardKit.h"
#include "sdk/analy/BuryPoint.h"
#include "ui/QUIManager.h"
#include "ui/Required.h"

namespace rewards {

namespace {
constexpr std::string_view kPanel = "GetAmazonPanel";
}  // namespace

void GetAmazonPanel::Init() {
    Sound("get");
    if (sdk::analy::BuryPoint* reports = sdk::analy::BuryPoint::Instance) reports->ShowAmazon();
    config::ABSwitch* switches = ui::Required<config::ABSwitch>(kPanel);
    economy::Data* data = ui::Required<economy::Data>(kPanel);
    game::GameManager* hub = ui::Required<game::GameManager>(kPanel);
    if (!switches || !data || !hub) return;
    // Formatting and parsing back drops the digits that are not displayed, so the credit matches
    // the rounded amount: with two decimals, 3.14159 becomes 3.14. A text that does not parse
    // counts as 0.
    getTimeNum = NumberText::ParseFloat(NumberText::Format(data->OutputAmazon(), switches->RetainString()))
                     .value_or(0.0f);

    const float balance = Get(hub->Prefs(), PrefKeys::AmazonCount);
    const std::string limit = std::to_string(data->amazonLimit);
    progressBar->SetLocalX(
        BarFillX(balance, getTimeNum, static_cast<double>(data->amazonLimit), progressBar->Size().x));
    // In this mode the fraction stays visible, with the new balance shown to at most three
    // decimals.
    if (switches->RiskAversion()) {
        SetLabel(getTimeText, "+ " + NumberText::Format(getTimeNum));
        SetLabel(progressBarText, NumberText::Format(balance + getTimeNum, "0.###") + "/" + limit);
    } else {
        // Whole points are shown; the fraction is credited all the same.
        const float whole = std::trunc(getTimeNum);
        SetLabel(getTimeText, "+ " + NumberText::Format(static_cast<int>(whole)));
        // A balance of 10.6 and an award of 2.7 show as + 2 and 12, since 10.6 + 2 is cut to 12,
        // while the saved balance becomes 13.3.
        SetLabel(progressBarText,
                 NumberText::Format(static_cast<int>(std::trunc(balance + whole))) + "/" + limit);
    }
    RotateLight(rotateLight);
    AutoConfirm(kAutoConfirmSeconds);
}

void GetAmazonPanel::OnConfirm() {
    // Missing switches skip only this call; the credit still goes ahead.
    if (auto* switches = ui::Required<config::ABSwitch>(kPanel)) switches->ReelFullAD();
    GetWorld()->Routines().Start(GetNode(), Confirmation());
}

engine::Routine GetAmazonPanel::Confirmation() {
    game::GameManager* hub = ui::Required<game::GameManager>(kPanel);
    if (!hub) co_return;
    float total = 0;
    {
        // The balance is read, raised and written inside one group, and the result of Commit
        // decides whether anything else happens. The total is declared outside because the report
        // needs it after the group has ended.
        PrefGroup group(hub->Prefs(), PrefDurability::Money);
        total = Get(hub->Prefs(), PrefKeys::AmazonCount) + getTimeNum;
        Set(hub->Prefs(), PrefKeys::AmazonCount, total);
        if (!group.Commit()) {
            // Nothing was kept, so nothing is reported or flown.
            engine::Log::Error("GetAmazonPanel: the credit was not kept");
            Sound("click");
            if (auto* manager = ui::Required<ui::QUIManager>(kPanel)) manager->CloseUI(UIType);
            co_return;
        }
    }
    if (sdk::analy::BuryPoint* reports = sdk::analy::BuryPoint::Instance)
        reports->GetAmazon(total, hub->levelIndex);

    // No wait comes between the credit and this line, so another press cannot be handled between
    // the two.
    RemoveListener();
    StartFlight(flyHides);
    flyTra->SetActive(true);
    GetWorld()->Tweens().Fade(mask, 0, 0.3f);
    // The callbacks get their own copy of the amount and look the hub up again on landing, so they
    // do not reach into the panel.
    const float amount = getTimeNum;
    for (size_t i = 0; i < flyTra->ChildCount(); ++i) {
        engine::Node* coin = flyTra->Child(i);
        FlyTo(coin, hub->targetAmazon, 0.5f, engine::Ease::OutQuart, [coin, amount] {
            if (auto* hub = ui::Required<game::GameManager>(kPanel))
                hub->flyAct.Fire(game::FlyObj::Amazon, amount, game::DebrisType::None, 0.5f, 0.0f);
            coin->SetActive(false);
        });
        if (i + 1 < flyTra->ChildCount()) co_await engine::Wait(0.05f);
    }
    // Equal to one coin's flight time, so the last coin can land before the panel closes.
    co_await engine::Wait(0.5f);
    Sound("click");
    if (auto* manager = ui::Required<ui::QUIManager>(kPanel)) manager->CloseUI(UIType);
}

}  // namespace rewards
