/*
 * Shows a dollar amount, credits it on confirmation and flies it to the HUD's money counter. Init
 * fixes getTimeNum and displays the balance with that amount added against the limit; Confirmation
 * credits the same value inside a preference group. Only a successful commit leads to the report,
 * an effect of 1.5 s and the flight, whose callback starts the closing and then hands the amount
 * to the hub.
 */
#include "rewards/GetUsdPanel.h"

#include "config/ABSwitch.h"
#include "economy/Data.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "foundation/NumberText.h"
#include "foundation/PrefGroup.h"
#include "foundation/PrefKeys.h"
#include "game/DollarCredit.h"
#include "game/GameManager.h"
#include "rewards/RewardKit.h"
#include "sdk/analy/BuryPoint.h"
#include "ui/Required.h"

namespace rewards {

namespace {
constexpr std::string_view kPanel = "GetUsdPanel";
}  // namespace

void GetUsdPanel::Init() {
    Sound("get");
    if (sdk::analy::BuryPoint* reports = sdk::analy::BuryPoint::Instance) reports->ShowDollar();
    config::ABSwitch* switches = ui::Required<config::ABSwitch>(kPanel);
    economy::Data* data = ui::Required<economy::Data>(kPanel);
    if (!switches || !data) return;
    const std::string retain = switches->RetainString();
    // Shown and credited as the single-precision value of the rounded amount.
    getTimeNum = NumberText::ParseFloat(NumberText::Format(data->OutputDollars(), retain)).value_or(0.0f);
    SetLabel(getTimeText, " + $" + NumberText::Format(getTimeNum));

    const double balance = switches->MoneyCount();
    const double limit = static_cast<double>(data->usdLimit);
    progressBar->SetLocalX(BarFillX(balance, getTimeNum, limit, progressBar->Size().x));
    SetLabel(progressBarText,
             NumberText::Format(balance + getTimeNum, retain) + "/" + std::to_string(data->usdLimit));
    // No AutoConfirm is set here, unlike in the Amazon and fragment pop-ups.
    RotateLight(rotateLight);
}

void GetUsdPanel::OnConfirm() {
    if (auto* switches = ui::Required<config::ABSwitch>(kPanel)) switches->ReelFullAD();
    GetWorld()->Routines().Start(GetNode(), Confirmation());
}

engine::Routine GetUsdPanel::Confirmation() {
    game::GameManager* hub = ui::Required<game::GameManager>(kPanel);
    if (!hub) co_return;
    // Declared outside the block because the report needs the new balance after the group has
    // ended.
    double balance = 0;
    {
        PrefGroup group(hub->Prefs(), PrefDurability::Money);
        balance = game::CreditDollars(hub->Prefs(), getTimeNum);
        if (!group.Commit()) {
            // Nothing was kept, so nothing is reported or flown.
            engine::Log::Error("GetUsdPanel: the credit was not kept");
            CloseAni(true);
            co_return;
        }
    }
    game::ReportDollarCredit(balance, hub->levelIndex);

    // The button is hidden and unbound before the first wait: the pop-up stays open for another
    // 1.5 s, and a second confirmation in that time would credit the amount again.
    confirmBtn->SetActive(false);
    RemoveListener();
    PlayEffect(effect);
    Sound("boom");
    co_await engine::Wait(1.5f);

    for (engine::Node* fx : flyEffect) PlayEffect(fx);
    StartFlight(flyHides);
    engine::TweenManager& tweens = GetWorld()->Tweens();
    tweens.Fade(mask, 0, 0.3f);
    // Shrinks over the same 0.8 s as the flight below, so both end together.
    tweens.Scale(flyTra, 0.2f, 0.8f);
    // Widened to double and copied, so the hub receives exactly the value that was credited.
    const double amount = getTimeNum;
    FlyTo(flyTra, hub->targetMoney, 0.8f, engine::kDefaultEase, [this, amount] {
        flyTra->SetActive(false);
        CloseAni(true);
        if (auto* hub = ui::Required<game::GameManager>(kPanel))
            hub->flyAct.Fire(game::FlyObj::Money, amount, game::DebrisType::None, 1.0f, 0.0f);
    });
}

}  // namespace rewards
