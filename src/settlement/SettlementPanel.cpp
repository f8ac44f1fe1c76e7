/*
 * Takes one level's money payout from entry to credit. Init fetches the amount into m_addBill and
 * stores it for a restart; then either NoThanks keeps it as it is, or Double leads to DoubleEvent,
 * which multiplies it, by way of the spinning strip unless audit mode is on. Both ways end in the
 * GetMoney routine, which credits m_addBill, flies the coins, opens what comes next and closes the
 * panel. m_isAccounts is the latch between them: whichever way clears it first wins, and the other
 * then does nothing.
 */
#include "settlement/SettlementPanel.h"

#include "config/ABSwitch.h"
#include "config/DollarBalance.h"
#include "economy/Data.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/gfx/Button.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/gfx/Text.h"
#include "foundation/AudioManager.h"
#include "foundation/NumberText.h"
#include "foundation/PrefGroup.h"
#include "foundation/PrefKeys.h"
#include "game/DollarCredit.h"
#include "game/GameManager.h"
#include "game/MoneyMaterials.h"
#include "sdk/QGF/QSDKManager.h"
#include "sdk/SdkAb.h"
#include "sdk/analy/BuryPoint.h"
#include "settlement/HandOver.h"
#include "settlement/MultiplierStrip.h"
#include "ui/BoxProgress.h"
#include "ui/Look.h"
#include "ui/PanelAni.h"
#include "ui/QUIManager.h"
#include "ui/Required.h"

namespace settlement {

namespace {

constexpr std::string_view kPanel = "SettlementPanel";
constexpr float kLightTurnSeconds = 5.0f;
constexpr float kFlySeconds = 1.0f;
// Audit mode's card, in its own space, a frame's margin beyond what it holds. From level 4 the
// reward sits at the card's origin, the title just above its rays and the card's edges above
// the title and below the no-thanks button; on levels 1 to 3 the reward stays up and the
// button moves up under its amount.
constexpr float kAuditTitleY = 245;
constexpr float kAuditTop = 340;
constexpr float kAuditBottom = -530;
constexpr float kAuditButtonYEarly = -35;
constexpr float kAuditBottomEarly = -155;

void Sound(std::string_view name) {
    if (auto* audio = AudioManager::Instance) audio->PlaySFX(name);
}

engine::Button* ButtonOf(engine::Node* node) {
    return node ? node->GetComponent<engine::Button>() : nullptr;
}

void PlayEffect(engine::Node* node) {
    if (!node) return;
    if (auto* fx = node->GetComponent<engine::ParticleSystem>()) fx->Play();
}

void SetLabel(engine::Node* node, const std::string& value) {
    if (!node) return;
    if (auto* label = node->GetComponent<engine::Text>()) label->SetText(value);
}

// The multiplier decides what a restart credits; it is kept, also through a power cut,
// before the screen shows it.
void KeepMultiplier(PrefStore& prefs, float mult) {
    PrefGroup won(prefs, PrefDurability::Money);
    Set(prefs, PrefKeys::BillMult, mult);
    won.Commit();
}

}  // namespace

void SettlementPanel::OnEnter() {
    QUIBase::OnEnter();
    game::GameManager* hub = ui::Required<game::GameManager>(kPanel);
    config::ABSwitch* switches = ui::Required<config::ABSwitch>(kPanel);
    engine::Button* doubleButton = ui::RequiredComponent<engine::Button>(doubleBtn, kPanel);
    engine::Button* noThanksButton = ui::RequiredComponent<engine::Button>(noThanksBtn, kPanel);
    // Everything needed is checked before the first write, so a missing piece leaves neither an
    // open mark nor a listener behind.
    if (!hub || !switches || !doubleButton || !noThanksButton) return;
    // The open mark, the reel counters and this level's payout land together, so a restart
    // never finds the mark beside a payout of an earlier level.
    PrefGroup opened(hub->Prefs(), PrefDurability::Money);
    Set(hub->Prefs(), PrefKeys::IntoSettlement, 1);
    doubleListener_ = doubleButton->AddListener([this] { Double(); });
    noThanksListener_ = noThanksButton->AddListener([this] { NoThanks(); });
    if (sdk::bridge::Mgr::Instance) {
        engine::NodeHandle self = GetNode()->Handle();
        // The listener object is kept in funControl_ because RemoveListener needs the same one to
        // unregister it. The handle covers a call that comes after the node is gone.
        funControl_ = sdk::MakeListener<bool>([this, self](bool isCache) {
            if (self) BoxPlanAlement(isCache);
        });
        sdk::SdkAb::AddAbListener("fun_control", funControl_);
    }
    // Must stay between the group's opening and its Commit: the counters, BillBasic, BillMult and
    // BoxEnter are written in here.
    Init();
    opened.Commit();
    ui::PanelAni::OpenAni2(bg, mask, machineObj, doubleBtn, noThanksBtn, hub->levelIndex,
                           switches->NoThankInterval());
}

void SettlementPanel::OnExit() {
    RemoveListener();
    QUIBase::OnExit();
}

// Called both from the closing animation's callback and from OnExit, so it can run twice;
// resetting funControl_ makes the second pass skip that part.
void SettlementPanel::RemoveListener() {
    if (engine::Button* b = ButtonOf(doubleBtn)) b->RemoveListener(doubleListener_);
    if (engine::Button* b = ButtonOf(noThanksBtn)) b->RemoveListener(noThanksListener_);
    if (funControl_) {
        sdk::SdkAb::RemoveAbListener("fun_control", funControl_);
        funControl_.reset();
    }
}

void SettlementPanel::Init() {
    game::GameManager* hub = ui::Required<game::GameManager>(kPanel);
    config::ABSwitch* switches = ui::Required<config::ABSwitch>(kPanel);
    economy::Data* data = ui::Required<economy::Data>(kPanel);
    if (!hub || !switches || !data) return;
    const int level = hub->levelIndex;
    const bool audit = switches->RiskAversion();

    if (assets) ui::look::ApplyMaterial(moneyTra, game::kCoinsMaterial, *assets);
    QGF::QSDKManager* ads = QGF::QSDKManager::Instance;
    // The same level limit as in Double: from level 4 the button plays a video, so the ad
    // placement is reported as shown only there.
    if (level >= 4 && ads) ads->OnUIShow(QGF::RewardAdsType::doubleDollar);

    Sound("get");
    if (auto* track = sdk::analy::BuryPoint::Instance) track->ShowSuccess(level);
    CountUp(hub->Prefs(), PrefKeys::TodayReels);
    CountUp(hub->Prefs(), PrefKeys::Reels);

    for (size_t i = 0; i < doubleBtn->ChildCount(); ++i) doubleBtn->Child(i)->SetActive(false);
    // The Variant value is used as the child index under doubleBtn, so the enum and the order in
    // which the children are built must agree. Level 5 outside audit mode shows kVideo; level 2 in
    // audit mode shows kAuditFree.
    Variant shown = level >= 4 ? (audit ? kAuditVideo : kVideo) : (audit ? kAuditFree : kFree);
    if (engine::Node* variant = doubleBtn->Child(shown)) variant->SetActive(true);
    if (audit) AuditLayout(level >= 4);

    m_addBill = data->OutputDollars();
    Set(hub->Prefs(), PrefKeys::BillBasic, static_cast<float>(m_addBill));
    // Back to 1 for the new payout: a multiplier left from an earlier level would otherwise be
    // applied to this BillBasic after a restart.
    Set(hub->Prefs(), PrefKeys::BillMult, 1.0f);

    // From here on Double and NoThanks accept taps; the payout is already in m_addBill and in the
    // prefs.
    m_isAccounts = true;
    hub->panelType = game::PanelType::None;
    hub->SetTopAct.Fire();
    hub->billBasic = m_addBill;
    ShowPayout();

    GetWorld()
        ->Tweens()
        .Rotate(rotateLight, -360.0f, kLightTurnSeconds, engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1);

    // Sets m_plan, which the BoxEnter test below reads, so it has to run first.
    StartBoxPlan();
    RiskAversionAlement();
    // The same four conditions as boxDue in HandOver. Change both together, or the stored mark and
    // the panel that really opens will disagree.
    if (!audit && m_plan == 0 && switches->BoxSwitch() && switches->NetGainSwitch())
        Set(hub->Prefs(), PrefKeys::BoxEnter, 1);
}

void SettlementPanel::AuditLayout(bool fromLevelFour) {
    // The machine is hidden, so the card closes up around what is left: the title, the reward,
    // its button and, from level 4, the no-thanks button.
    float top = bg->Size().y / 2, bottom = kAuditBottomEarly;
    if (fromLevelFour) {
        rotateLight->SetLocalPosition({0, 0});
        moneyTra->SetLocalPosition({0, 0});
        // The burst is moved by its holder, since the effect node sits at the holder's origin.
        if (effect && effect->Parent()) effect->Parent()->SetLocalPosition({0, 0});
        text->SetLocalPosition({0, -145});
        if (engine::Node* title = bg->Find("title")) title->SetLocalPosition({0, kAuditTitleY});
        top = kAuditTop;
        bottom = kAuditBottom;
    } else if (engine::Node* button = doubleBtn->Parent()) {
        button->SetLocalPosition({0, kAuditButtonYEarly});
    }
    // The card keeps its place on the screen and loses the empty part of its height.
    const float height = top - bottom;
    bg->SetSize({bg->Size().x, height});
    // The pivot is the share of the height that lies below the card's origin, which keeps the
    // origin and so the children in place. From level 4 the height is 340 + 530 = 870 and the
    // pivot 530 / 870, about 0.61. Before that, with a card 1300 high, it is 650 + 155 = 805 and
    // 155 / 805, about 0.19.
    bg->SetPivot({0.5f, -bottom / height});
}

// Converts for display only: at an exchange rate of 4 an m_addBill of 2.5 is shown as 10, while
// GetMoney credits the unconverted 2.5. Call it again after each change of m_addBill.
void SettlementPanel::ShowPayout() {
    config::ABSwitch* switches = ui::Required<config::ABSwitch>(kPanel);
    if (!switches) return;
    std::string label(1, '+');
    label += switches->CurrencySymbol();
    label += NumberText::Format(m_addBill * switches->ExchangeRate(), switches->RetainString());
    SetLabel(text, label);
}

// Only asks for the bonus; DoubleEvent clears m_isAccounts. Until the video pays out the latch
// stays set, so the player can still choose NoThanks.
void SettlementPanel::Double() {
    game::GameManager* hub = ui::Required<game::GameManager>(kPanel);
    if (!hub || !m_isAccounts) return;
    if (auto* track = sdk::analy::BuryPoint::Instance) track->DiamondsUp(1);
    Sound("click");
    QGF::QSDKManager* ads = QGF::QSDKManager::Instance;
    // Through level 3, or when there is no ad manager, the multiplier is granted without a video.
    if (hub->levelIndex <= 3 || !ads) {
        DoubleEvent();
        return;
    }
    // The video may pay out after this panel is gone.
    engine::NodeHandle self = GetNode()->Handle();
    ads->OnAdClick(QGF::RewardAdsType::doubleDollar,
                   [this, self] {
                       if (self) DoubleEvent();
                   },
                   {});
}

void SettlementPanel::NoThanks() {
    if (!m_isAccounts) return;
    if (auto* track = sdk::analy::BuryPoint::Instance) track->DiamondsUp(2);
    Sound("click");
    engine::NodeHandle self = GetNode()->Handle();
    auto take = [this, self] {
        // The plain payout and a late video reward must not both be credited.
        if (!self || !m_isAccounts) return;
        m_isAccounts = false;
        doubleBtn->Parent()->SetActive(false);
        noThanksBtn->Parent()->SetActive(false);
        // 20 makes GetMoney start at once, as there is no new amount to show first.
        GetWorld()->Routines().Start(GetNode(), GetMoney(20));
    };
    if (QGF::QSDKManager* ads = QGF::QSDKManager::Instance)
        ads->OnAdClick(QGF::FullAdsType::abandonDouble, take, {});
    else
        take();
}

// Despite the name, levels 1 to 3 go through Double, which needs no video there, so the multiplier
// is applied. From level 4 the unmultiplied payout is taken.
void SettlementPanel::TakePlainReward() {
    game::GameManager* hub = ui::Required<game::GameManager>(kPanel);
    if (!hub) return;
    if (hub->levelIndex <= 3)
        Double();
    else
        NoThanks();
}

void SettlementPanel::DoubleEvent() {
    game::GameManager* hub = ui::Required<game::GameManager>(kPanel);
    config::ABSwitch* switches = ui::Required<config::ABSwitch>(kPanel);
    economy::Data* data = ui::Required<economy::Data>(kPanel);
    // A video that pays out after the plain payout was taken changes nothing.
    if (!hub || !switches || !data || !m_isAccounts) return;
    // Cleared before the draw, so neither a second reward callback nor a pending NoThanks can
    // start another GetMoney.
    m_isAccounts = false;
    doubleBtn->Parent()->SetActive(false);
    noThanksBtn->Parent()->SetActive(false);

    // Audit mode hides the machine, so there is no draw and no spin: the factor is a fixed 2 and
    // the routine starts straight away.
    if (switches->RiskAversion()) {
        PlayEffect(effect);
        m_addBill *= 2;
        // A restart credits the doubled payout the screen has shown.
        KeepMultiplier(hub->Prefs(), 2.0f);
        ShowPayout();
        GetWorld()->Routines().Start(GetNode(), GetMoney(40));
        return;
    }

    int index = data->MutiIndex();
    // An index off the strip would read outside m_mults; the first cell is used instead, so the
    // player still gets a payout.
    if (index < 0 || index >= static_cast<int>(m_mults.size())) {
        engine::Log::Error("multiplier index " + std::to_string(index) + " is off the strip; using 0");
        index = 0;
    }
    drawnIndex_ = index;
    const float mult = m_mults[static_cast<size_t>(index)];
    // m_addBill itself is multiplied only in LandStrip, so the amount on the screen does not give
    // the result away during the spin.
    KeepMultiplier(hub->Prefs(), mult);
    Sound("expand");

    auto* strip = rollBar->GetComponent<MultiplierStrip>();
    // Only x differs from the strip's resting rectangle; m_turns adds whole picture widths, which
    // lengthen the spin without changing the cell it stops on.
    const engine::Rect to{
        MultiplierStrip::LandingX(index, m_turns, m_zeroPosIndex, static_cast<int>(m_mults.size())), 0, 1, 1};
    GetWorld()
        ->Tweens()
        .To<engine::Rect>(
            rollBar, [strip] { return strip->UvRect(); }, [strip](engine::Rect uv) { strip->SetUvRect(uv); },
            to, kSpinSeconds)
        .OnUpdate([hub] { hub->TriggerShake(false); })
        .OnComplete([this, index, mult] { LandStrip(index, mult); });
}

void SettlementPanel::LandStrip(int index, float mult) {
    if (landedCell) {
        landedCell->SetActive(true);
        landedCell->SetLocalScale(0.6f);
        GetWorld()->Tweens().Scale(landedCell, 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
    }
    PlayEffect(effect);
    Sound("expand stop");
    engine::Log::Info("倍率 " + MultiplierStrip::MultiplierText(mult));
    // Only cells 0 and 1 have a badge. The size test keeps a shorter picture list from being read
    // past its end.
    if (index <= 1 && index < static_cast<int>(specialMutis.size())) {
        specialImg->SetActive(true);
        if (assets) ui::look::ApplyPicture(specialImg, specialMutis[static_cast<size_t>(index)], *assets);
    }
    // Must run once per draw, as it changes the amount in place: 10 with a multiplier of 1.1
    // becomes 11, and a second run would make it 12.1.
    m_addBill *= mult;
    ShowPayout();
    GetWorld()->Routines().Start(GetNode(), GetMoney(40));
}

// _billCount only picks the delay: 40, passed after a multiplied payout, leaves the new amount on
// the screen for 1.5 seconds before the card closes, and 20 does not wait.
engine::Routine SettlementPanel::GetMoney(int _billCount) {
    if (_billCount == 40) co_await engine::Wait(1.5f);
    ui::PanelAni::CloseAni2(bg, mask, machineObj, doubleBtn, noThanksBtn, [this] { RemoveListener(); });
    game::GameManager* hub = ui::Required<game::GameManager>(kPanel);
    if (!hub) co_return;
    hub->btnClick = false;

    // The credit and the taken mark land together: a restart neither pays it again nor
    // loses it.
    PrefGroup credit(hub->Prefs(), PrefDurability::Money);
    double balance = game::CreditDollars(hub->Prefs(), m_addBill);
    // 1 stands for an open settlement and 2 for one whose payout has been credited.
    Set(hub->Prefs(), PrefKeys::IntoSettlement, 2);
    // If the commit fails, the computed balance was not stored, so the one reported and logged is
    // read back from the prefs.
    if (!credit.Commit()) balance = config::ReadDollarBalance(hub->Prefs());
    game::ReportDollarCredit(balance, hub->levelIndex);
    engine::Log::Info("结算入账 " + NumberText::Format(m_addBill) + " -> " + NumberText::Format(balance));

    FlyToTitle();
    // Longer than kFlySeconds, so the coins land and flyAct fires before the next panel opens and
    // this one closes.
    co_await engine::Wait(2.0f);
    HandOver();
    // Stays last, because closing destroys the panel this routine runs on.
    CloseAni();
}

// Shows a credit that has already been made; nothing here changes the stored balance.
void SettlementPanel::FlyToTitle() {
    game::GameManager* hub = ui::Required<game::GameManager>(kPanel);
    if (!hub) return;
    const double amount = m_addBill;
    // Captures the amount and a handle but not this, and looks the GameManager up afresh, so it
    // doesn't depend on the panel still being there when the flight ends.
    auto arrive = [amount, fly = flyEffect ? flyEffect->Handle() : engine::NodeHandle()] {
        if (engine::Node* node = fly.Get()) node->SetActive(false);
        if (game::GameManager* hub = ui::Required<game::GameManager>(kPanel))
            hub->flyAct.Fire(game::FlyObj::Money, amount, game::DebrisType::None, 1.0f, 0.1f);
    };
    // With no coins to fly or no counter to fly to, the event still fires, only without the
    // flight.
    if (!flyEffect || !hub->targetMoney) {
        arrive();
        return;
    }
    flyEffect->SetActive(true);
    for (size_t i = 0; i < flyEffect->ChildCount(); ++i) {
        // Child 0 of each group is the trail with the particle system; the coin picture is added
        // after it, and swapping them would leave the bursts silent.
        if (engine::Node* first = flyEffect->Child(i)->Child(0)) PlayEffect(first);
    }
    engine::TweenManager& tweens = GetWorld()->Tweens();
    tweens.Scale(flyEffect, 0.2f, kFlySeconds);
    engine::Node* fly = flyEffect;
    // Read once at the start: the coins don't follow a counter that moves during the flight.
    const engine::Vec2 destination = hub->targetMoney->WorldPosition();
    tweens
        .To<engine::Vec2>(
            fly, [fly] { return fly->WorldPosition(); }, [fly](engine::Vec2 p) { fly->SetWorldPosition(p); },
            destination, kFlySeconds)
        .OnComplete(arrive);
}

// Opens the box panel when one is due, otherwise goes on to the rating or the next level. The
// switches are read again here, not remembered from Init.
void SettlementPanel::HandOver() {
    game::GameManager* hub = ui::Required<game::GameManager>(kPanel);
    config::ABSwitch* switches = ui::Required<config::ABSwitch>(kPanel);
    if (!hub || !switches) return;
    const bool boxDue =
        !switches->RiskAversion() && m_plan == 0 && switches->BoxSwitch() && switches->NetGainSwitch();
    if (boxDue)
        hub->UI().OpenUI(ui::QUITYPE::BoxPanel);
    else
        RatingOrNextLevel(*hub);
}

void SettlementPanel::CloseAni() {
    game::GameManager* hub = ui::Required<game::GameManager>(kPanel);
    if (!hub) return;
    hub->UI().CloseUI(ui::QUITYPE::EmojiPanel);
    hub->UI().CloseUI(ui::QUITYPE::SettlementPanel);
}

// m_plan is computed even when the bar is hidden, because Init and HandOver decide about the box
// from it.
void SettlementPanel::StartBoxPlan() {
    config::ABSwitch* switches = ui::Required<config::ABSwitch>(kPanel);
    game::GameManager* hub = ui::Required<game::GameManager>(kPanel);
    if (!switches || !hub) return;
    boxBarEntirety->SetActive(switches->BoxSwitch() && !switches->RiskAversion() &&
                              !switches->BoxBarInGame());
    const ui::BoxProgress progress =
        ui::ComputeBoxProgress(hub->levelIndex, switches->BoxInterval(), boxPlanRect->Size().x);
    m_plan = progress.plan;
    GetWorld()->Routines().Start(
        GetNode(), ui::AdvanceBoxProgress(boxPlanRect->Handle(), boxPlanText->Handle(), progress));
}

// Ignores its argument and works out the bar's visibility again from the switches, with the same
// condition as StartBoxPlan. m_plan and the running progress are left alone.
void SettlementPanel::BoxPlanAlement(bool) {
    config::ABSwitch* switches = ui::Required<config::ABSwitch>(kPanel);
    if (!switches) return;
    boxBarEntirety->SetActive(switches->BoxSwitch() && !switches->RiskAversion() &&
                              !switches->BoxBarInGame());
}

void SettlementPanel::RiskAversionAlement() {
    if (config::ABSwitch* switches = ui::Required<config::ABSwitch>(kPanel))
        machineObj->SetActive(!switches->RiskAversion());
}

}  // namespace settlement
