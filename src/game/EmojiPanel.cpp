/*
 * Shows a sad or happy face, holds it, and then decides how the panel goes on. Build creates the
 * nodes; OnEnter hooks CutOver into the hub and calls ShowEmoji, whose tween sequence ends in
 * AfterShow. AfterShow either opens the settlement after a win or shrinks the face away, then
 * closes the panel or shows a face again. CutOver breaks into that chain and restarts or closes
 * it. The chain hangs on sequence_, which holds the current step.
 */
#include "game/EmojiPanel.h"

#include <array>
#include <string>

#include "engine/Random.h"
#include "engine/World.h"
#include "engine/gfx/Assets.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Text.h"
#include "foundation/PrefKeys.h"
#include "game/BlockInfo.h"
#include "game/GameManager.h"
#include "game/art/Art.h"
#include "ui/QUIManager.h"
#include "ui/Required.h"

namespace game {

namespace {

constexpr std::string_view kPanel = "EmojiPanel";

constexpr std::array<const char*, 8> kCheers = {"PERFECT！",    "WONDERFUL！", "POWERFUL！", "AMAZING！",
                                                "IMPRESSIVE！", "WOOHOO！",    "OH YEAH！",  "AWESOME！"};

// An index among all but the last entry (the last picture of a set is never chosen).
size_t PickShown(engine::Random& random, size_t count) {
    // For 5 pictures this is Range(0, 4) with an exclusive upper bound, so it gives 0 to 3.
    return static_cast<size_t>(random.Range(0, static_cast<int>(count) - 1));
}

}  // namespace

engine::Node* EmojiPanel::Build(engine::Node& parent, engine::Assets& assets) {
    engine::Node* root = parent.CreateChild("EmojiPanel");
    root->SetSize({engine::kDesignWidth, engine::kDesignHeight});
    auto* panel = root->AddComponent<EmojiPanel>();
    panel->UIType = ui::QUITYPE::EmojiPanel;
    panel->UILevelType = ui::QUILEVELTYPE::Tip;
    panel->UIOutType = ui::QUIOUTTYPE::Destroy;
    // Above the level-1 tutorial in its layer, whichever of the two opened first.
    panel->SiblingIndex = 2;
    panel->happyEmj = art::HappyFaces(assets);
    panel->sadEmj = art::SadFaces(assets);

    // Fireworks: three bursts at different places, one after another.
    panel->lihuaEffect = root->CreateChild("lihuaEffect");
    const engine::Vec2 bursts[] = {{-260, 420}, {280, 300}, {0, 560}};
    for (int i = 0; i < 3; ++i) {
        engine::Node* burst = panel->lihuaEffect->CreateChild("burst" + std::to_string(i));
        burst->SetLocalPosition(bursts[i]);
        engine::ParticleSettings& s = burst->AddComponent<engine::ParticleSystem>()->Settings();
        // The bursts are timed at 0, 0.3 and 0.6 seconds.
        s.bursts = {{0.3f * static_cast<float>(i), 70}};
        s.duration = 1.2f;
        s.speed = {250, 650};
        s.startSize = {22, 40};
        s.endSizeFactor = {0.2f, 0.5f};
        s.lifetime = {0.8f, 1.3f};
        s.gravity = {0, -500};
        s.drag = 1.2f;
        // The two choices give each burst its own pair: burst 1 differs in the first colour, burst
        // 2 in the second. White is the fallback passed to the parser.
        s.colorA = engine::Color::ParseHex(i == 1 ? "#7df9ff" : "#ffd84a", engine::Color::White());
        s.colorB = engine::Color::ParseHex(i == 2 ? "#9b7bff" : "#ff4f8b", engine::Color::White());
    }

    panel->emojiImg = root->CreateChild("emojiImg");
    panel->emojiImg->SetLocalPosition({0, 120});
    panel->emojiImg->AddComponent<engine::Image>();

    panel->wooHoo = root->CreateChild("wooHoo");
    panel->wooHoo->SetLocalPosition({0, -210});
    panel->wooHoo->SetSize({760, 220});
    panel->wooHoo->AddComponent<engine::Image>(assets.GetTexture(art::kCheerBanner));
    // The banner's band is x 130..630, y 50..150 of the picture: centred, 10 px above its middle.
    engine::Node* cheer = panel->wooHoo->CreateChild("text");
    cheer->SetLocalPosition({0, 10});
    cheer->SetSize({500, 100});
    auto* label = cheer->AddComponent<engine::Text>();
    // The cheers end in a full-width exclamation mark, which only the CJK face carries.
    label->SetFont(assets.GetFont("Font/NotoSansCJK-Regular"));
    label->SetFontSize(66);
    label->SetAlignment(engine::HAlign::Center, engine::VAlign::Middle);
    label->SetBestFit(true, 30);
    label->SetShadow({0, -4}, {0.55f, 0.10f, 0.25f, 0.6f});
    // A deep berry edge, so the white cheer reads on the bright banner.
    label->SetOutline(4, {0.45f, 0.06f, 0.2f, 1});
    // Stays hidden until ShowEmoji picks a happy face.
    panel->wooHoo->SetActive(false);
    return root;
}

void EmojiPanel::OnEnter() {
    QUIBase::OnEnter();
    GameManager* hub = ui::Required<GameManager>(kPanel);
    if (!hub) return;
    hub->SadToHappy.Set([this] { CutOver(); });
    ShowEmoji();
}

void EmojiPanel::OnExit() {
    QUIBase::OnExit();
    // The hook must not outlive the panel it points to.
    if (GameManager* hub = ui::Required<GameManager>(kPanel)) hub->SadToHappy.Clear();
}

void EmojiPanel::CutOver() {
    // Stops the running sequence before its callback, so the interrupted face cannot also reach
    // AfterShow and close the panel or open the settlement.
    sequence_.Kill();
    GetWorld()->Tweens().Kill(emojiImg);
    GameManager* hub = ui::Required<GameManager>(kPanel);
    // Without a hub or with NetGainSwitch off there is no second face, and the panel closes.
    if (hub && hub->Ports().moneyMode->NetGainSwitch()) {
        ShowEmoji();
    } else {
        Close();
    }
}

void EmojiPanel::ShowEmoji() {
    GameManager* hub = ui::Required<GameManager>(kPanel);
    if (!hub) return;
    float size = 1;
    // Comes before the faces preference is looked at, so the fireworks play even with the faces
    // switched off. While isStart is true, as for a refused block in the middle of a stroke, there
    // are none.
    if (!hub->isStart) PlayFireworks();
    // The stored value 0 means faces are shown; other values hide them.
    const bool facesOn = Get(hub->Prefs(), PrefKeys::Emoji) == 0;
    emojiImg->SetActive(facesOn);
    auto* image = ui::RequiredComponent<engine::Image>(emojiImg, kPanel);
    if (!image) return;
    // With the faces off, this branch also serves a win: the image is inactive, the banner stays
    // hidden, and the sequence below still runs so that AfterShow follows as usual.
    if (hub->emojiType == EmojiType::Sad || !facesOn) {
        image->SetTexture(sadEmj[PickShown(hub->Rand(), sadEmj.size())]);
        wooHoo->SetActive(false);
    } else {
        size = 1.5f;
        image->SetTexture(happyEmj[PickShown(hub->Rand(), happyEmj.size())]);
        wooHoo->SetActive(true);
        const char* cheer =
            kCheers[static_cast<size_t>(hub->Rand().Range(0, static_cast<int>(kCheers.size())))];
        if (auto* text = ui::RequiredComponent<engine::Text>(wooHoo->Child(0), kPanel)) text->SetText(cheer);
    }
    // The size has to be set again after each change of texture, or the new picture would keep the
    // size of the previous one.
    image->SetNativeSize();
    // The face starts at twice its final scale and shrinks: 3 to 1.5 for a happy face, 2 to 1 for
    // a sad one.
    emojiImg->SetLocalScale(2 * size);
    auto& tweens = GetWorld()->Tweens();
    sequence_ = tweens.CreateSequence(GetNode());
    // The second tween goes to the scale already reached, so it only holds the face for 0.5
    // seconds. AfterShow therefore runs 1.5 seconds after the start.
    sequence_.Append(tweens.Scale(emojiImg, size, m_shrinkTime).SetEase(engine::Ease::OutElastic))
        .Append(tweens.Scale(emojiImg, size, 0.5f).SetEase(engine::Ease::Linear))
        .AppendCallback([this] { AfterShow(); });
}

void EmojiPanel::AfterShow() {
    GameManager* hub = ui::Required<GameManager>(kPanel);
    if (!hub) return;
    // A win means that input is closed and the stroke holds one block more than blockIndex lists:
    // 8 entries need a stroke of 9.
    if (!hub->isStart && hub->selectBlock.size() == hub->dataMsg.blockIndex.size() + 1) {
        if (hub->Ports().moneyMode->NetGainSwitch()) {
            hub->UI().OpenUI(ui::QUITYPE::SettlementPanel);
        } else {
            Close();
        }
        return;
    }
    auto& tweens = GetWorld()->Tweens();
    sequence_ = tweens.CreateSequence(GetNode());
    // The face is gone after 0.3 seconds; the second tween then waits 0.9 seconds at scale zero,
    // so the callback comes after 1.2.
    sequence_.Append(tweens.Scale(emojiImg, 0.0f, m_makeZeroTime).SetEase(engine::Ease::OutBounce))
        .Append(tweens.Scale(emojiImg, 0.0f, 0.9f).SetEase(engine::Ease::Linear))
        .AppendCallback([this, hub] {
            const BlockInfo* start = hub->blockOrigin ? hub->blockOrigin->GetComponent<BlockInfo>() : nullptr;
            // While the origin block has isEmoji set, another face follows and the cycle repeats.
            // Once it is cleared, or if there is no origin block, the panel closes.
            if (start && start->isEmoji) {
                ShowEmoji();
            } else {
                Close();
            }
        });
}

void EmojiPanel::PlayFireworks() {
    for (size_t i = 0; i < lihuaEffect->ChildCount(); ++i) {
        if (auto* fx = ui::RequiredComponent<engine::ParticleSystem>(lihuaEffect->Child(i), kPanel))
            fx->Play();
    }
}

bool EmojiPanel::FireworksPlaying() const {
    // One live burst is enough. The bursts start at different times, so looking at just one of
    // them would give the wrong answer.
    for (size_t i = 0; i < lihuaEffect->ChildCount(); ++i) {
        const auto* fx = ui::RequiredComponent<engine::ParticleSystem>(lihuaEffect->Child(i), kPanel);
        if (fx && fx->IsAlive()) return true;
    }
    return false;
}

void EmojiPanel::Close() {
    if (GameManager* hub = ui::Required<GameManager>(kPanel)) hub->UI().CloseUI(ui::QUITYPE::EmojiPanel);
}

}  // namespace game
