/*
 * Runs the loading screen from the first frame to the opening of the game. OnEnter prepares the
 * preferences, the agreement line and the empty bar, then hands the bar to the SDK with a
 * completion callback. That callback leads to Continue, which opens either the agreement pop-up or
 * the game screens. The Agreement preference carries the tick box state to Continue, with 0
 * meaning ticked, while AlreadyAgreement remembers acceptance for later starts.
 */
#include "screens/LoadPanel.h"

#include "config/ABSwitch.h"
#include "engine/World.h"
#include "engine/gfx/Button.h"
#include "engine/gfx/Text.h"
#include "foundation/AudioManager.h"
#include "foundation/Localization.h"
#include "foundation/LocalizationRepair.h"
#include "foundation/PrefKeys.h"
#include "game/GameManager.h"
#include "screens/AgreementText.h"
#include "sdk/QGF/QSDKManager.h"
#include "sdk/analy/BuryPoint.h"
#include "ui/QUIManager.h"
#include "ui/Required.h"

namespace screens {

namespace {

constexpr std::string_view kPanel = "LoadPanel";

std::string Text(const char* key) {
    Localization* localization = Localization::Instance;
    return localization ? localization->GetValue(key) : "";
}

std::string Language() {
    Localization* localization = Localization::Instance;
    return localization ? localization->CurLanguage() : "en";
}

// The base size comes from the label's LocalizationRepair if it has one, otherwise from the text
// itself. sizeFor then turns the language and that base into the final size.
void Fill(engine::Node* label, const std::string& markup, int (*sizeFor)(std::string_view, int)) {
    auto* text = ui::RequiredComponent<engine::Text>(label, kPanel);
    if (!text) return;
    auto* repair = label->GetComponent<LocalizationRepair>();
    const int own = repair ? repair->GetFontSize() : text->FontSize();
    text->SetText(markup);
    text->SetFontSize(sizeFor(Language(), own));
}

}  // namespace

void LoadPanel::OnEnter() {
    if (auto* button = ui::RequiredComponent<engine::Button>(agreementBtn, kPanel))
        tickListener_ = button->AddListener([this] { Agreement(); });
    Init();
    QUIBase::OnEnter();
}

void LoadPanel::OnExit() {
    if (auto* button = agreementBtn->GetComponent<engine::Button>()) button->RemoveListener(tickListener_);
    QUIBase::OnExit();
}

void LoadPanel::Init() {
    game::GameManager* hub = ui::Required<game::GameManager>(kPanel);
    if (!hub) return;
    PrefStore& prefs = hub->Prefs();
    // One finger draws one stroke.
    GetWorld()->Events().SetMultiTouch(false);
    if (auto* track = sdk::analy::BuryPoint::Instance) track->SLoad();
    if (Get(prefs, PrefKeys::FirstLoad) == 1) firstObj->SetActive(false);
    Set(prefs, PrefKeys::FirstLoad, 1);
    // Each start begins as ticked; a 1 left from an earlier run would send Continue to the
    // agreement pop-up.
    Set(prefs, PrefKeys::Agreement, 0);
    // Runs after the FirstLoad check because it has the last word on firstObj: a returning player
    // who has not accepted yet sees the line again.
    AlreayAgreement();
    AudioManager* audio = AudioManager::Instance;
    if (Get(prefs, PrefKeys::Music) == 0 && audio) audio->PlayBGM();

    // Starts the bar one full width to the left; a bar 700 wide goes to x = -700, wholly outside
    // its equally wide mask.
    progressBar->SetLocalPosition({-progressBar->Size().x, progressBar->LocalPosition().y});
    if (auto* percent = ui::RequiredComponent<engine::Text>(progressText, kPanel)) percent->SetText("0%");
    // The callback can come after this panel is gone, so it checks the node's handle before
    // touching the panel.
    engine::NodeHandle self = GetNode()->Handle();
    auto done = [this, self] {
        if (self) Continue();
    };
    QGF::QSDKManager* ads = QGF::QSDKManager::Instance;
    // Without the SDK loading counts as complete, and Continue runs at once, still inside Init.
    if (!ads) {
        done();
        return;
    }
    engine::NodeHandle label = progressText->Handle();
    ads->OnGameEnter(progressBar, done, [label](const std::string& value) {
        if (auto* text = ui::RequiredComponent<engine::Text>(label.Get(), kPanel)) text->SetText(value);
    });
}

void LoadPanel::AlreayAgreement() {
    game::GameManager* hub = ui::Required<game::GameManager>(kPanel);
    if (!hub) return;
    const bool accepted = Get(hub->Prefs(), PrefKeys::AlreadyAgreement) != 0;
    if (accepted) {
        Fill(afterAgreement->Child(0), AfterAgreementMarkup(Text("隐私政策按钮"), Text("使用条款")),
             AfterAgreementFontSize);
    } else {
        // The label is child 1 here because the tick box button is child 0; in afterAgreement the
        // label is the first child.
        Fill(firstAgreement->Child(1),
             FirstAgreementMarkup(Text("同意"), Text("隐私政策按钮"), Text("使用条款")),
             FirstAgreementFontSize);
        firstObj->SetActive(true);
    }
    firstAgreement->SetActive(!accepted);
    afterAgreement->SetActive(accepted);
    if (accepted) firstObj->SetActive(false);
}

void LoadPanel::Agreement() {
    game::GameManager* hub = ui::Required<game::GameManager>(kPanel);
    if (!hub) return;
    PrefStore& prefs = hub->Prefs();
    engine::Node* tick = agreementBtn->Child(0);
    // The stored value is inverted: 1 means the box was clear, so this tap shows the tick and
    // stores 0.
    if (Get(prefs, PrefKeys::Agreement) != 0) {
        tick->SetActive(true);
        Set(prefs, PrefKeys::Agreement, 0);
    } else {
        tick->SetActive(false);
        Set(prefs, PrefKeys::Agreement, 1);
    }
}

void LoadPanel::Continue() {
    game::GameManager* hub = ui::Required<game::GameManager>(kPanel);
    if (!hub) return;
    PrefStore& prefs = hub->Prefs();
    // A cleared box leaves this panel open and records no acceptance.
    if (Get(prefs, PrefKeys::Agreement) != 0) {
        hub->UI().OpenUI(ui::QUITYPE::AgreementPanel);
        return;
    }
    config::ABSwitch* switches = ui::Required<config::ABSwitch>(kPanel);
    if (!switches) return;
    sdk::analy::BuryPoint* track = sdk::analy::BuryPoint::Instance;
    if (switches->NetGainSwitch() && track) track->FunnelFlow(2);
    switches->DecideState();
    Set(prefs, PrefKeys::AlreadyAgreement, 1);
    // Only the hub and local values are used from here on, since this panel is built with the
    // Destroy out type and may not outlive its closing.
    hub->UI().CloseUI(ui::QUITYPE::LoadPanel);
    hub->UI().OpenUI(ui::QUITYPE::GamePanel);
    hub->UI().OpenUI(ui::QUITYPE::TitlePanel);
    // FiveStarPanel reads NoJump when it closes. Both branches write it, so a value from an
    // earlier run cannot linger.
    if (Get(prefs, PrefKeys::BoxEnter) == 1) {
        Set(prefs, PrefKeys::NoJump, 1);
        hub->UI().OpenUI(ui::QUITYPE::BoxPanel);
    } else {
        Set(prefs, PrefKeys::NoJump, 0);
    }
    hub->StarGame();
}

}  // namespace screens
