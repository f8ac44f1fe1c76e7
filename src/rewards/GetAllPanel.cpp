/*
 * Presents one box record in three slots and, once confirmed, sends its pictures to the HUD
 * counters. Init starts WaitMove, which copies the record the hub points at, fills the slots and
 * brings them out one by one before the confirm button appears. Confirm2 works from that copy,
 * lifts each target counter before something flies to it, and erases the record from the hub just
 * before closing. Lift and OnExit share lifted_, which remembers where each counter belongs.
 */
#include "rewards/GetAllPanel.h"

#include "config/ABSwitch.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/gfx/Image.h"
#include "foundation/NumberText.h"
#include "game/DollarLabel.h"
#include "game/GameManager.h"
#include "game/MoneyMaterials.h"
#include "rewards/RewardKit.h"
#include "sdk/QGF/QSDKManager.h"
#include "ui/Look.h"
#include "ui/PanelAni.h"
#include "ui/QUIManager.h"
#include "ui/Required.h"

namespace rewards {

namespace {

constexpr std::string_view kPanel = "GetAllPanel";

using game::BlockPropType;

void Fire(game::FlyObj kind, double value, game::DebrisType debris, float timer, float pause) {
    if (auto* hub = ui::Required<game::GameManager>(kPanel))
        hub->flyAct.Fire(kind, value, debris, timer, pause);
}

}  // namespace

void GetAllPanel::OpenAni() {
    ui::PanelAni::OpenAni4(bg, mask);
}

void GetAllPanel::Init() {
    GetWorld()->Routines().Start(GetNode(), WaitMove());
    Adaptive();
}

void GetAllPanel::OnExit() {
    // A counter the HUD has not taken back yet goes home before this panel is gone.
    for (auto& [counter, home] : lifted_) {
        engine::Node* c = counter.Get();
        engine::Node* h = home.Get();
        // Both nodes must still exist, and a counter that has already left this panel is not
        // touched. With two fragments in a box the same counter may be listed twice, the second
        // time with tempPar as its home; the entries run in order, so the first sends it back to
        // the HUD and the second then finds it outside this panel.
        if (c && h && c->Parent() != h && c->IsChildOf(GetNode())) c->SetParent(h, true);
    }
    lifted_.clear();
    if (auto* ads = QGF::QSDKManager::Instance) ads->OnUIShow(QGF::RewardAdsType::getExtraBox);
    RewardPopUp::OnExit();
}

void GetAllPanel::Adaptive() {
    config::ABSwitch* switches = ui::Required<config::ABSwitch>(kPanel);
    if (!switches) return;
    const float notch = switches->BangScreen();
    engine::Log::Info("刘海屏高度：" + NumberText::Format(notch));
    // The shift is relative: with a notch of 80 a button at -500 goes to -580, and another call
    // would move it again.
    confirmBtn->SetLocalY(confirmBtn->LocalPosition().y - notch);
}

engine::Node* GetAllPanel::Point(int index) const {
    return index < static_cast<int>(finallyPointTra.size()) ? finallyPointTra[static_cast<size_t>(index)]
                                                            : nullptr;
}

engine::Routine GetAllPanel::WaitMove() {
    // The button stays hidden until the slots have been sent out, so it cannot start Confirm2
    // while WaitMove is still filling and moving them.
    confirmBtn->SetActive(false);
    confirmBtn->SetLocalScale(0.0f);
    for (size_t i = 0; i < flyTra.size(); ++i) {
        if (i < rotateLight.size()) RotateLight(rotateLight[i]);
        flyTra[i]->SetLocalScale(0.0f);
        flyTra[i]->SetActive(false);
        // All slots start at the box, the fourth point, and travel to their own resting places
        // later.
        flyTra[i]->SetWorldPosition(Point(3)->WorldPosition());
    }

    game::GameManager* hub = ui::Required<game::GameManager>(kPanel);
    config::ABSwitch* switches = ui::Required<config::ABSwitch>(kPanel);
    if (!hub || !switches) co_return;
    // With no valid record there is nothing to show, and the confirm button is still hidden, so
    // the pop-up has to close itself.
    if (hub->_boxIndex < 0 || hub->_boxIndex >= static_cast<int>(hub->m_boxs.size())) {
        engine::Log::Error("GetAllPanel: no box record " + std::to_string(hub->_boxIndex) + " to present");
        CloseAni(false);
        co_return;
    }
    // The index is kept only for erasing the record at the end; the amounts and kinds come from
    // the copy in _boxInfo.
    presented_ = hub->_boxIndex;
    _boxInfo = hub->m_boxs[static_cast<size_t>(presented_)];
    const std::string retain = switches->RetainString();
    // Each slot accepts its own kinds: the first a fragment or Amazon points, the second a
    // fragment or money, the third a fragment only. A slot with another kind keeps the display it
    // was built with.
    if (_boxInfo.blockPropType1 == BlockPropType::Debris)
        FillFragment(flyTra[0], _boxInfo.debrisType1, _boxInfo.id1);
    else if (_boxInfo.blockPropType1 == BlockPropType::Amazon)
        FillSlot(flyTra[0], amazonSprite, NumberText::Format(_boxInfo.amazon, retain));
    if (_boxInfo.blockPropType2 == BlockPropType::Debris) {
        FillFragment(flyTra[1], _boxInfo.debrisType2, _boxInfo.id2);
    } else if (_boxInfo.blockPropType2 == BlockPropType::Money) {
        // The coin and its amount follow the currency, also when it changes with the pop-up open.
        if (assets) ui::look::ApplyMaterial(flyTra[1]->Child(1), game::kCoinMaterial, *assets);
        // The empty picture makes FillSlot skip the image, so the material just applied stays;
        // ShowDollars then takes over the label.
        FillSlot(flyTra[1], {}, {});
        game::ShowDollars(flyTra[1]->Child(1)->Child(0), _boxInfo.money);
    }
    if (_boxInfo.blockPropType3 == BlockPropType::Debris)
        FillFragment(flyTra[2], _boxInfo.debrisType3, _boxInfo.id3);
    co_await engine::Wait(1.0f);

    engine::TweenManager& tweens = GetWorld()->Tweens();
    for (size_t i = 0; i < flyTra.size(); ++i) {
        engine::Node* slot = flyTra[i];
        Sound("bonus_fly");
        slot->SetActive(true);
        // The second slot grows to 1.2 * 0.5 = 0.6, the other two to 1.2 * 0.35 = 0.42.
        const float scale = 1.2f * (i == 1 ? 0.5f : 0.35f);
        FlyTo(slot, Point(static_cast<int>(i)), 0.3f, engine::kDefaultEase, {});
        tweens.Scale(slot, scale, 0.3f);
        // Shorter than the 0.3 s flight, so neighbouring slots overlap by 0.1 s. With three slots
        // the button starts to grow 0.6 s after the first one leaves, 0.1 s before the last one
        // arrives.
        co_await engine::Wait(0.2f);
    }
    confirmBtn->SetActive(true);
    tweens.Scale(confirmBtn, 1.0f, 0.1f).SetEase(engine::Ease::OutBack);
}

void GetAllPanel::FillSlot(engine::Node* slot, const std::string& picture, const std::string& text) {
    // A slot's display is its second child, with its text in the display's first child.
    engine::Node* display = slot->Child(1);
    if (!display) return;
    if (assets && !picture.empty()) ui::look::ApplyPicture(display, picture, *assets);
    SetLabel(display->Child(0), text);
}

void GetAllPanel::FillFragment(engine::Node* slot, game::DebrisType kind, int id) {
    // The kind serves as an index into debrisSprites. One past the end gives an empty picture, and
    // the slot then changes only its text.
    const auto k = static_cast<size_t>(kind);
    FillSlot(slot, k < debrisSprites.size() ? debrisSprites[k] : std::string(),
             std::string(economy::DebrisPrefix(kind)) + std::to_string(id));
    // The native size depends on the picture, so it is taken after FillSlot has applied it.
    if (engine::Node* display = slot->Child(1))
        if (auto* image = display->GetComponent<engine::Image>()) image->SetNativeSize();
}

void GetAllPanel::OnConfirm() {
    GetWorld()->Routines().Start(GetNode(), Confirm2());
}

// Moves the target's parent, so the target keeps its place inside the counter. Nothing happens if
// the target, its parent, its grandparent or tempPar is missing.
void GetAllPanel::Lift(engine::Node* target) {
    engine::Node* counter = target ? target->Parent() : nullptr;
    if (!counter || !counter->Parent() || !tempPar) return;
    // The old parent must be noted before SetParent replaces it, or OnExit could not return the
    // counter.
    lifted_.emplace_back(counter->Handle(), counter->Parent()->Handle());
    counter->SetParent(tempPar, true);
}

// Returns once the flight has started. The picture moves and shrinks for 0.5 s while Confirm2 does
// its own waiting.
void GetAllPanel::FlyFragment(int point, game::DebrisType kind) {
    game::GameManager* hub = ui::Required<game::GameManager>(kPanel);
    if (!hub) return;
    Lift(hub->targetDebris);
    engine::Node* copy = flyDebris(flyPar);
    copy->SetWorldPosition(Point(point)->WorldPosition());
    const auto k = static_cast<size_t>(kind);
    if (assets && k < debrisSprites.size()) {
        ui::look::ApplyPicture(copy, debrisSprites[k], *assets);
        if (auto* image = ui::RequiredComponent<engine::Image>(copy, kPanel)) image->SetNativeSize();
    }
    GetWorld()->Tweens().Scale(copy, 0.2f, 0.5f);
    // Captures no panel pointer; Fire looks the hub up again when the picture lands.
    FlyTo(copy, hub->targetDebris, 0.5f, engine::kDefaultEase, [copy, kind] {
        copy->SetActive(false);
        Fire(game::FlyObj::Debris, 1, kind, 0.4f, 0.1f);
    });
}

engine::Routine GetAllPanel::Confirm2() {
    // Done before the first wait, because the routine runs for seconds and a second confirmation
    // in that time would start another run over the same record.
    RemoveListener();
    game::GameManager* hub = ui::Required<game::GameManager>(kPanel);
    if (!hub) co_return;
    engine::TweenManager& tweens = GetWorld()->Tweens();
    // A local copy keeps the kinds and amounts fixed across the waits.
    const game::BoxInfo box = _boxInfo;

    tweens.Scale(flyTra[0], 0.0f, 0.1f);
    if (box.blockPropType1 == BlockPropType::Debris) {
        FlyFragment(0, box.debrisType1);
    } else if (box.blockPropType1 == BlockPropType::Amazon) {
        Lift(hub->targetAmazon);
        engine::Node* coins = flyAmazon(flyPar);
        coins->SetWorldPosition(Point(0)->WorldPosition());
        // Each coin has its own landing callback, but the amount must reach the HUD once. With ten
        // coins the first to land fires the whole amount and the other nine only hide. The flag is
        // shared by pointer because the callbacks run after their turn of the loop has passed.
        auto first = std::make_shared<bool>(true);
        for (size_t i = 0; i < coins->ChildCount(); ++i) {
            engine::Node* coin = coins->Child(i);
            FlyTo(coin, hub->targetAmazon, 0.5f, engine::Ease::OutQuart, [coin, first, amount = box.amazon] {
                if (*first) {
                    *first = false;
                    Fire(game::FlyObj::Amazon, amount, game::DebrisType::None, 0.4f, 0.1f);
                }
                coin->SetActive(false);
            });
            // No pause follows the last coin: ten coins leave within 9 * 0.05 = 0.45 s, and the
            // 0.5 s wait below then covers the last one's flight.
            if (i + 1 < coins->ChildCount()) co_await engine::Wait(0.05f);
        }
    }
    co_await engine::Wait(0.5f);

    tweens.Scale(flyTra[2], 0.0f, 0.1f);
    if (box.blockPropType3 == BlockPropType::Debris) FlyFragment(2, box.debrisType3);
    co_await engine::Wait(0.5f);

    tweens.Scale(flyTra[1], 0.0f, 0.1f);
    if (box.blockPropType2 == BlockPropType::Debris) {
        FlyFragment(1, box.debrisType2);
        co_await engine::Wait(1.0f);
    } else if (box.blockPropType2 == BlockPropType::Money) {
        Lift(hub->targetMoney);
        PlayEffect(moneyBoom);
        // Lets the effect play for half a second before the money picture appears.
        co_await engine::Wait(0.5f);
        engine::Node* money = flyMoney(flyPar);
        money->SetWorldPosition(Point(1)->WorldPosition());
        tweens.Scale(money, 0.2f, 0.5f);
        FlyTo(money, hub->targetMoney, 0.5f, engine::kDefaultEase, [money, amount = box.money] {
            money->SetActive(false);
            Fire(game::FlyObj::Money, amount, game::DebrisType::None, 0.3f, 0.2f);
        });
        // The flight takes 0.5 s of this, which leaves another 0.5 s on screen before the pop-up
        // closes.
        co_await engine::Wait(1.0f);
    } else {
        co_await engine::Wait(1.0f);
    }

    // The range is checked again because the batch may have shrunk during the waits. Later records
    // move down by one: erasing index 1 of three puts the former last record at index 1.
    if (presented_ >= 0 && presented_ < static_cast<int>(hub->m_boxs.size()))
        hub->m_boxs.erase(hub->m_boxs.begin() + presented_);
    CloseAni(false);
}

}  // namespace rewards
