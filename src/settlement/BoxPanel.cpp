/*
 * Runs one visit to the treasure-box screen, from wiring the buttons and drawing the batch into
 * the hub to moving the run on. A tap passes through OpenBox to OpenAni, at once for the first box
 * and by way of the ad manager for later ones, and OpenAni has Reveal pick, credit and show a
 * record before the pop-up opens. The flags keep these steps apart: m_click admits a tap, opening_
 * spans the box's animation, isConfirm permits closing and closing_ marks the visit as over. Init
 * sets the buttons again after each opening.
 */
#include "settlement/BoxPanel.h"

#include <algorithm>

#include "config/ABSwitch.h"
#include "economy/Data.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/gfx/Animation.h"
#include "engine/gfx/Button.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/gfx/Text.h"
#include "foundation/AudioManager.h"
#include "foundation/NumberText.h"
#include "foundation/PrefKeys.h"
#include "game/DollarCredit.h"
#include "game/DollarLabel.h"
#include "game/GameManager.h"
#include "game/MoneyMaterials.h"
#include "sdk/QGF/QSDKManager.h"
#include "sdk/Sdk.h"
#include "sdk/analy/BuryPoint.h"
#include "settlement/BoxBatch.h"
#include "settlement/BoxCredit.h"
#include "ui/Look.h"
#include "ui/PanelAni.h"
#include "ui/QUIManager.h"
#include "ui/Required.h"

namespace settlement {

namespace {

constexpr std::string_view kPanel = "BoxPanel";

// Counted from the latest accepted tap, because OpenBox stops the running wait and starts a new
// one.
constexpr float kConfirmDelay = 2.0f;
// The slot pictures before their scale: the gift card and the coin are small pictures.
constexpr engine::Vec2 kAmazonSize{320, 320};
constexpr engine::Vec2 kCoinSize{200, 200};

void Sound(std::string_view name) {
    if (auto* audio = AudioManager::Instance) audio->PlaySFX(name);
}

engine::Button* ButtonOf(engine::Node* node) {
    return node ? node->GetComponent<engine::Button>() : nullptr;
}

sdk::analy::BuryPoint* Reports() {
    return sdk::analy::BuryPoint::Instance;
}

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

void BoxPanel::OnEnter() {
    QUIBase::OnEnter();
    Adaptive();
    // Both button lists are walked by the size of openBtn, so the builder must fill them in step.
    // The listener ids are stored in the same order, which RemoveListener relies on to pair each
    // id with its button.
    for (size_t i = 0; i < openBtn.size(); ++i) {
        const int index = static_cast<int>(i);
        openListeners_.push_back(ButtonOf(openBtn[i])->AddListener([this, index] { OpenBox(index); }));
        adListeners_.push_back(ButtonOf(openADBtn[i])->AddListener([this, index] { OpenBox(index); }));
    }
    closeListener_ = ButtonOf(closeBtn)->AddListener([this] { Close(); });
    for (engine::Node* box : boxSkeletons) box->GetComponent<engine::Animation>()->Play(kIdle, true);
    Init();
    Sound("bonus_get");
    ui::PanelAni::OpenAni4(bg, mask);
    GetBoxInfo();
}

void BoxPanel::OnExit() {
    RemoveListener();
    QUIBase::OnExit();
}

// Moves the top controls down by half the notch height, since y grows upwards: a height of 80
// gives 40 and takes a title at 520 to 480.
void BoxPanel::Adaptive() {
    const float notch = static_cast<float>(sdk::Sdk::GetNotchScreen()) * 0.5f;
    engine::Log::Info("刘海屏高度：" + NumberText::Format(notch));
    for (engine::Node* node : {closeBtn, titleTra, subhead}) {
        if (node) node->SetLocalY(node->LocalPosition().y - notch);
    }
}

// Puts the buttons in the state that m_openTimer and openedBox call for, and accepts taps again.
// Before the first opening the displays are scaled to zero so that Reveal can grow them, and there
// is no close button. Afterwards the free buttons go and the video buttons stay on unopened boxes:
// with openedBox holding 1, boxes 0 and 2 offer a video.
void BoxPanel::Init() {
    m_click = true;
    if (m_openTimer == 0) {
        closeBtn->SetActive(false);
        for (size_t i = 0; i < openBtn.size(); ++i) Display(static_cast<int>(i))->SetLocalScale(0.0f);
        return;
    }
    closeBtn->SetActive(true);
    for (engine::Node* button : openBtn) button->SetActive(false);
    for (size_t i = 0; i < openADBtn.size(); ++i)
        openADBtn[i]->SetActive(!Contains(openedBox, static_cast<int>(i)));
}

void BoxPanel::GetBoxInfo() {
    game::GameManager* hub = ui::Required<game::GameManager>(kPanel);
    economy::Data* data = ui::Required<economy::Data>(kPanel);
    config::ABSwitch* switches = ui::Required<config::ABSwitch>(kPanel);
    if (!hub || !data || !switches) return;
    hub->m_boxs = GenerateBoxBatch(hub->Prefs(), *data, switches->RiskAversion());
}

// An accepted tap clears m_click, which shuts out further taps until Init runs at the end of the
// opening or the video reports failure. It also withdraws isConfirm, so closing has to wait
// afresh.
void BoxPanel::OpenBox(int index) {
    if (!m_click || closing_ || index < 0 || index >= static_cast<int>(openBtn.size())) return;
    isConfirm = false;
    m_click = false;
    confirmWait_.Stop();
    confirmWait_ = GetWorld()->Routines().Start(GetNode(), IsConfirm());

    if (m_openTimer == 0 && !opening_) {
        GetWorld()->Routines().Start(GetNode(), OpenAni(index));
        return;
    }
    if (auto* track = Reports()) track->ExtraBonusClick(m_openTimer);
    // The video may end after the screen is gone, or report twice.
    engine::NodeHandle self = GetNode()->Handle();
    // The handle is tested before any member is touched, as the panel may be gone by then. A
    // second report for the same box is stopped by OpenAni's own check.
    auto reward = [this, self, index] {
        if (!self || closing_) return;
        GetWorld()->Routines().Start(GetNode(), OpenAni(index));
    };
    auto fail = [this, self] {
        if (self) m_click = true;
    };
    if (auto* ads = QGF::QSDKManager::Instance)
        ads->OnAdClick(QGF::RewardAdsType::getExtraBox, reward, fail);
    else
        reward();
}

engine::Routine BoxPanel::IsConfirm() {
    co_await engine::Wait(kConfirmDelay);
    // An opening still running when the delay is over holds the confirmation back until OpenAni
    // clears opening_.
    co_await engine::WaitUntil([this] { return !opening_; });
    isConfirm = true;
}

// Takes about 1.5 s: 0.4 s for the lid, 0.1 s until the reward shows and 1 s to read it. The index
// is recorded before the first wait, so a repeated call for this box ends at the check on the next
// line.
engine::Routine BoxPanel::OpenAni(int _index) {
    if (opening_ || Contains(openedBox, _index)) co_return;
    game::GameManager* hub = ui::Required<game::GameManager>(kPanel);
    if (!hub) co_return;
    opening_ = true;
    // Counted when the opening starts: a failed video leaves nothing behind.
    openedBox.push_back(_index);
    // True for one box per visit; CreditBoxRecord then clears the pending-box mark together with
    // the credit.
    const bool firstOfVisit = ++m_openTimer == 1;
    if (auto* track = Reports()) track->BonusClick();
    Sound("bonus_open");
    hub->btnClick = false;
    openBtn[static_cast<size_t>(_index)]->SetActive(false);
    openADBtn[static_cast<size_t>(_index)]->SetActive(false);
    auto* box = boxSkeletons[static_cast<size_t>(_index)]->GetComponent<engine::Animation>();
    box->Play(kOpening, false, [box] { box->Play(kOpen, true); });
    co_await engine::Wait(0.4f);

    engine::Node* burst = effect[static_cast<size_t>(_index)];
    // Index 0 is the effect node itself and i - 1 its children, hence the <= in the condition:
    // with one child the loop runs for 0 and 1.
    for (size_t i = 0; i <= burst->ChildCount(); ++i) {
        engine::Node* part = i == 0 ? burst : burst->Child(i - 1);
        if (auto* fx = part->GetComponent<engine::ParticleSystem>()) fx->Play();
    }
    co_await engine::Wait(0.1f);

    engine::Node* display = Display(_index);
    const bool revealed = Reveal(display, firstOfVisit);
    co_await engine::Wait(1.0f);

    display->SetActive(false);
    // The pop-up opens only for a record whose credit was kept; otherwise the screen just returns
    // to its buttons.
    if (revealed) hub->UI().OpenUI(ui::QUITYPE::GetAllPanel);
    // Cleared before Init so that the confirmation wait can finish and the next tap finds no
    // opening under way.
    opening_ = false;
    Init();
}

// Credits the record first and shows it only once the store has kept it, so the display never
// promises something that was rolled back. On a false return the display stays at zero scale.
bool BoxPanel::Reveal(engine::Node* display, bool firstOfVisit) {
    game::GameManager* hub = ui::Required<game::GameManager>(kPanel);
    config::ABSwitch* switches = ui::Required<config::ABSwitch>(kPanel);
    economy::Data* data = ui::Required<economy::Data>(kPanel);
    if (!hub || !switches || !data) return false;
    const int count = static_cast<int>(hub->m_boxs.size());
    if (count == 0) {
        engine::Log::Error("宝箱: no record left to reveal");
        return false;
    }
    // Never the last record; with one left, that one.
    hub->_boxIndex = count > 1 ? hub->Rand().Range(0, count - 1) : 0;
    // A copy, so the amounts shown below stay those that were credited even if the hub's list
    // changes.
    const game::BoxInfo box = hub->m_boxs[static_cast<size_t>(hub->_boxIndex)];

    const bool audit = switches->RiskAversion();
    const std::string retain = switches->RetainString();
    const BoxCredit credit = CreditBoxRecord(hub->Prefs(), *data, box, firstOfVisit, audit, retain);
    if (!credit.credited) return false;
    engine::Log::Info("宝箱入账 " + NumberText::Format(box.money) + " -> " +
                      NumberText::Format(credit.balance));

    GetWorld()->Tweens().Scale(display, 1.0f, 0.1f).SetEase(engine::Ease::OutBack);
    engine::Node* slot0 = display->Child(0);
    if (box.blockPropType1 == game::BlockPropType::Debris) {
        Debris(display, 0, box.debrisType1, box.id1);
        if (auto* track = Reports()) track->GetGift(credit.giftsAfter1);
    } else if (box.blockPropType1 == game::BlockPropType::Amazon) {
        ShowSlot(slot0, amazonSprite, kAmazonSize, 0.3f, 3.3f, NumberText::Format(box.amazon, retain));
        if (auto* track = Reports()) track->GetAmazon(credit.amazonCount, hub->levelIndex);
    }

    // The coin and its amount follow the currency, also when it changes with the screen open.
    if (assets) ui::look::ApplyMaterial(display->Child(1), game::kCoinMaterial, *assets);
    // Must come before ShowDollars, because the empty text passed here blanks the label that the
    // amount is then written to. The empty picture leaves the coin material in place.
    ShowSlot(display->Child(1), {}, kCoinSize, 0.5f, 2.0f, {});
    game::ShowDollars(display->Child(1)->Child(0), box.money);
    game::ReportDollarCredit(credit.balance, hub->levelIndex);

    Debris(display, 2, box.debrisType3, box.id3);
    if (auto* track = Reports()) track->GetGift(credit.giftsAfter3);
    return true;
}

// The caption is the kind's prefix followed by the id. A kind outside debrisSprites gives an empty
// picture name, and ShowSlot then keeps the picture the slot already has.
void BoxPanel::Debris(engine::Node* _good, int _index, game::DebrisType _debrisType, int _id) {
    engine::Node* slot = _good->Child(static_cast<size_t>(_index));
    const int kind = static_cast<int>(_debrisType);
    const std::string picture = kind >= 0 && kind < static_cast<int>(debrisSprites.size())
                                    ? debrisSprites[static_cast<size_t>(kind)]
                                    : "";
    // At its native size.
    ShowSlot(slot, picture, {}, 0.3f, 3.33f,
             std::string(economy::DebrisPrefix(_debrisType)) + std::to_string(_id));
    if (engine::Node* text = slot ? slot->Child(0) : nullptr) text->SetLocalPosition({0, -191.6667f});
}

// The label is a child of the slot and inherits its scale, so textScale is chosen to cancel it:
// 0.5 times 2.0 gives 1 for the coin, 0.3 times 3.3 gives 0.99 for the gift card.
void BoxPanel::ShowSlot(engine::Node* slot, const std::string& picture, engine::Vec2 size, float scale,
                        float textScale, const std::string& text) {
    if (!slot) return;
    if (assets && !picture.empty()) ui::look::ApplyPicture(slot, picture, *assets);
    if (size.x > 0) {
        slot->SetSize(size);
    } else if (auto* image = slot->GetComponent<engine::Image>()) {
        image->SetNativeSize();
    }
    slot->SetLocalScale(scale);
    if (engine::Node* label = slot->Child(0)) {
        label->SetLocalScale(textScale);
        if (auto* t = label->GetComponent<engine::Text>()) t->SetText(text);
    }
}

// Refused until a box has been tapped and its wait is over; closing_ then keeps a second tap from
// advancing the run twice.
void BoxPanel::Close() {
    if (!isConfirm || opening_ || closing_) return;
    closing_ = true;
    CloseAni();
    QGF::QSDKManager* ads = QGF::QSDKManager::Instance;
    // A player who leaves after a single box gets a full-screen ad first. Both callbacks lead to
    // Continue, so a failed ad does not hold up the run.
    if (m_openTimer == 1 && ads) {
        ads->OnAdClick(
            QGF::FullAdsType::abandonExtraBox, [this] { Continue(); }, [this] { Continue(); });
    } else {
        Continue();
    }
}

void BoxPanel::Continue() {
    Sound("click");
    game::GameManager* hub = ui::Required<game::GameManager>(kPanel);
    if (!hub) return;
    // A non-zero NoJump suppresses the step to the next level once: it is reset here, so the
    // following visit advances as usual.
    if (Get(hub->Prefs(), PrefKeys::NoJump) != 0) {
        Set(hub->Prefs(), PrefKeys::NoJump, 0);
        return;
    }
    hub->NextLevel();
}

// The listeners go through the first callback and the panel is closed through the second, which
// captures nothing and so does not depend on the panel.
void BoxPanel::CloseAni() {
    ui::PanelAni::CloseAni1(
        bg, mask, [this] { RemoveListener(); },
        [] {
            if (ui::QUIManager* manager = ui::Required<ui::QUIManager>(kPanel))
                manager->CloseUI(ui::QUITYPE::BoxPanel);
        },
        closeBtn);
}

// Reached from the closing animation and again from OnExit; the emptied lists leave the second
// call no box listeners to remove.
void BoxPanel::RemoveListener() {
    for (size_t i = 0; i < openListeners_.size() && i < openBtn.size(); ++i) {
        if (engine::Button* b = ButtonOf(openBtn[i])) b->RemoveListener(openListeners_[i]);
        if (engine::Button* b = ButtonOf(openADBtn[i])) b->RemoveListener(adListeners_[i]);
    }
    openListeners_.clear();
    adListeners_.clear();
    if (engine::Button* b = ButtonOf(closeBtn)) b->RemoveListener(closeListener_);
}

engine::Node* BoxPanel::Display(int index) const {
    // The holder of a box's buttons: its second child is the reward display.
    return openBtn[static_cast<size_t>(index)]->Parent()->Child(1);
}

}  // namespace settlement
