/*
 * Shows one prize and how much of it is owned. OnEnter binds the submit button and calls Init,
 * which takes the prize from the hub's debrisTypeDetails, so that must be set before the screen
 * opens. Init writes the title and count, then lifts the cover from each fragment flagged as
 * owned. Submit changes no data: it reports the press and plays a hint if the prize is incomplete.
 * Close goes back to the collection, which is built anew.
 */
#include "cashout/DebrisDetailsPanel.h"

#include <string>

#include "cashout/PrizeArt.h"
#include "cashout/PrizeCount.h"
#include "config/ABSwitch.h"
#include "economy/Data.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/gfx/Button.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Text.h"
#include "foundation/AudioManager.h"
#include "foundation/NumberText.h"
#include "game/GameManager.h"
#include "sdk/analy/BuryPoint.h"
#include "ui/Notch.h"
#include "ui/QUIManager.h"
#include "ui/Required.h"

namespace cashout {

namespace {

constexpr std::string_view kPanel = "DebrisDetailsPanel";

void Sound(std::string_view name) {
    if (auto* audio = AudioManager::Instance) audio->PlaySFX(name);
}

sdk::analy::BuryPoint* Analytics() {
    return sdk::analy::BuryPoint::Instance;
}

}  // namespace

void DebrisDetailsPanel::OnEnter() {
    // The id is kept for OnExit, which needs it to take this listener off again.
    if (auto* submit = ui::RequiredComponent<engine::Button>(submitBtn, kPanel))
        submitListener_ = submit->AddListener([this] { Submit(); });
    QUIBase::OnEnter();
    Init();
}

void DebrisDetailsPanel::OnExit() {
    if (auto* submit = submitBtn->GetComponent<engine::Button>()) submit->RemoveListener(submitListener_);
    QUIBase::OnExit();
}

void DebrisDetailsPanel::Init() {
    game::GameManager* hub = ui::Required<game::GameManager>(kPanel);
    economy::Data* data = ui::Required<economy::Data>(kPanel);
    config::ABSwitch* switches = ui::Required<config::ABSwitch>(kPanel);
    if (!hub || !data || !switches) return;
    if (Analytics()) Analytics()->SSpecific();
    hub->lastEUITYPE = ui::QUITYPE::DebrisDetailsPanel;
    // Hides the hint until Submit plays it.
    errorText->SetLocalScale(0.0f);

    const economy::DebrisType kind = hub->debrisTypeDetails;
    if (!economy::IsPrize(kind)) {
        // Nothing chose a prize: show an empty frame rather than another prize's
        // picture.
        engine::Log::Error("DebrisDetailsPanel: no prize chosen (" +
                           std::string(economy::DebrisTypeName(kind)) + ")");
    }
    // For a kind that is not a prize, k may lie outside the tables. The title is therefore guarded
    // by IsPrize and the picture by the size of sprites, so both come out empty.
    const size_t k = static_cast<size_t>(kind);
    if (auto* title = ui::RequiredComponent<engine::Text>(imgTitle, kPanel))
        title->SetText(economy::IsPrize(kind) ? kPrizeTitles[k] : "");
    // The number shown is the length of this list, while the covers below follow the separate
    // flags list. Code that grants a fragment has to keep the two in step.
    const std::vector<int>& owned = data->GetDebris(kind);
    if (auto* progress = ui::RequiredComponent<engine::Text>(progressBarText, kPanel))
        progress->SetText(NumberText::Format(static_cast<int>(owned.size())) + " /" +
                          NumberText::Format(data->debrisLimit));
    if (auto* picture = ui::RequiredComponent<engine::Image>(crosswiseImg, kPanel))
        picture->SetTexture(k < sprites.size() ? sprites[k] : nullptr);

    const std::vector<int>& flags = data->DebrisFlags(kind);
    const size_t covers = crosswiseMaskPar->ChildCount();
    // Start fully covered, so the loop below only has to uncover what is owned.
    for (size_t i = 0; i < covers; ++i) crosswiseMaskPar->Child(i)->SetActive(true);
    // Bounded by both the flags and debrisLimit, so flags past the limit are ignored.
    for (size_t i = 0; i < flags.size() && i < static_cast<size_t>(data->debrisLimit); ++i) {
        if (flags[i] != 1) continue;
        // Guards Child(i) against more flags than covers. With 9 covers, an owned flag at index 9
        // is logged as fragment 10 and skipped, and the loop carries on.
        if (i >= covers) {
            engine::Log::Error("DebrisDetailsPanel: fragment " + std::to_string(i + 1) +
                               " owned but the picture has " + std::to_string(covers) + " covers");
            continue;
        }
        engine::Node* cover = crosswiseMaskPar->Child(i);
        engine::Log::Debug(crosswiseMaskPar->Name() + " " + std::to_string(i) + " " + cover->Name());
        cover->SetActive(false);
    }
    if (completeText)
        completeText->SetActive(economy::IsPrize(kind) &&
                                CountOf(kind, *data, *switches, hub->Prefs()).Complete());

    hub->titleReturnAct.Fire(game::BtnType::Return, [this] { Close(); });
    Adaptive();
}

void DebrisDetailsPanel::Adaptive() {
    if (config::ABSwitch* switches = ui::Required<config::ABSwitch>(kPanel))
        ui::MoveBelowNotch(switches->BangScreen(), {titleTra});
}

void DebrisDetailsPanel::Close() {
    Sound("click");
    // Closing reports 1 and submitting reports 0 through the same event.
    if (Analytics()) Analytics()->CSpecific(1);
    game::GameManager* hub = ui::Required<game::GameManager>(kPanel);
    if (!hub) return;
    ui::QUIManager& manager = hub->UI();
    // Closing destroys this panel's nodes, so the next call goes through the local manager
    // reference and not through a member.
    manager.CloseUI(ui::QUITYPE::DebrisDetailsPanel);
    manager.OpenUI(ui::QUITYPE::CollectionPanel);
}

void DebrisDetailsPanel::Submit() {
    game::GameManager* hub = ui::Required<game::GameManager>(kPanel);
    economy::Data* data = ui::Required<economy::Data>(kPanel);
    config::ABSwitch* switches = ui::Required<config::ABSwitch>(kPanel);
    if (!hub || !data || !switches) return;
    Sound("click");
    if (Analytics()) Analytics()->CSpecific(0);
    const economy::DebrisType kind = hub->debrisTypeDetails;
    // A complete prize ends here with just the sound and the report. A kind that is not a prize
    // fails the first test and gets the hint.
    if (economy::IsPrize(kind) && CountOf(kind, *data, *switches, hub->Prefs()).Complete()) return;

    engine::TweenManager& tweens = GetWorld()->Tweens();
    // Stops a hint that is still playing, so a quick second press restarts it and two sequences do
    // not fight over the same node.
    tweens.Kill(errorText);
    errorText->SetLocalScale(0.5f);
    errorText->SetColor(engine::Color::White().WithAlpha(0));
    // The text grows from half size while it fades in for 0.3 s, holds for 1 s and fades out for
    // 0.3 s, 1.6 s in all. The hold is a fade from full to full alpha, which changes nothing but
    // takes time.
    engine::Sequence hint = tweens.CreateSequence(errorText);
    hint.Append(tweens.Scale(errorText, 1.0f, kHintInSeconds).SetEase(engine::Ease::OutBack))
        .Join(tweens.Fade(errorText, 1.0f, kHintInSeconds))
        .Append(tweens.Fade(errorText, 1.0f, kHintHoldSeconds))
        .Append(tweens.Fade(errorText, 0.0f, kHintOutSeconds));
}

}  // namespace cashout
