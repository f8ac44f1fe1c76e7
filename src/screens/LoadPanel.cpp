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

namespace screens {

namespace {

std::string Text(const char* key) {
    return Localization::Instance ? Localization::Instance->GetValue(key) : "";
}

std::string Language() {
    return Localization::Instance ? Localization::Instance->CurLanguage() : "en";
}

void Fill(engine::Node* label, const std::string& markup, int (*sizeFor)(std::string_view, int)) {
    auto* text = label->GetComponent<engine::Text>();
    auto* repair = label->GetComponent<LocalizationRepair>();
    const int own = repair ? repair->GetFontSize() : text->FontSize();
    text->SetText(markup);
    text->SetFontSize(sizeFor(Language(), own));
}

}  // namespace

void LoadPanel::OnEnter() {
    tickListener_ = agreementBtn->GetComponent<engine::Button>()->AddListener([this] { Agreement(); });
    Init();
    QUIBase::OnEnter();
}

void LoadPanel::OnExit() {
    if (auto* button = agreementBtn->GetComponent<engine::Button>()) button->RemoveListener(tickListener_);
    QUIBase::OnExit();
}

void LoadPanel::Init() {
    game::GameManager& hub = *game::GameManager::Instance;
    PrefStore& prefs = hub.Prefs();
    // One finger draws one stroke.
    GetWorld()->Events().SetMultiTouch(false);
    if (sdk::analy::BuryPoint::Instance) sdk::analy::BuryPoint::Instance->SLoad();
    if (Get(prefs, PrefKeys::FirstLoad) == 1) firstObj->SetActive(false);
    Set(prefs, PrefKeys::FirstLoad, 1);
    Set(prefs, PrefKeys::Agreement, 0);
    AlreayAgreement();
    if (Get(prefs, PrefKeys::Music) == 0 && AudioManager::Instance) AudioManager::Instance->PlayBGM();

    progressBar->SetLocalPosition({-progressBar->Size().x, progressBar->LocalPosition().y});
    auto* percent = progressText->GetComponent<engine::Text>();
    percent->SetText("0%");
    engine::NodeHandle self = GetNode()->Handle();
    auto done = [this, self] {
        if (self) Continue();
    };
    if (!QGF::QSDKManager::Instance) {
        done();
        return;
    }
    engine::NodeHandle label = progressText->Handle();
    QGF::QSDKManager::Instance->OnGameEnter(progressBar, done, [label](const std::string& value) {
        if (engine::Node* node = label.Get()) node->GetComponent<engine::Text>()->SetText(value);
    });
}

void LoadPanel::AlreayAgreement() {
    const bool accepted = Get(game::GameManager::Instance->Prefs(), PrefKeys::AlreadyAgreement) != 0;
    if (accepted) {
        Fill(afterAgreement->Child(0), AfterAgreementMarkup(Text("隐私政策按钮"), Text("使用条款")),
             AfterAgreementFontSize);
    } else {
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
    PrefStore& prefs = game::GameManager::Instance->Prefs();
    engine::Node* tick = agreementBtn->Child(0);
    if (Get(prefs, PrefKeys::Agreement) != 0) {
        tick->SetActive(true);
        Set(prefs, PrefKeys::Agreement, 0);
    } else {
        tick->SetActive(false);
        Set(prefs, PrefKeys::Agreement, 1);
    }
}

void LoadPanel::Continue() {
    game::GameManager& hub = *game::GameManager::Instance;
    PrefStore& prefs = hub.Prefs();
    if (Get(prefs, PrefKeys::Agreement) != 0) {
        hub.UI().OpenUI(ui::QUITYPE::AgreementPanel);
        return;
    }
    config::ABSwitch& switches = *config::ABSwitch::Instance;
    if (switches.NetGainSwitch() && sdk::analy::BuryPoint::Instance)
        sdk::analy::BuryPoint::Instance->FunnelFlow(2);
    switches.DecideState();
    Set(prefs, PrefKeys::AlreadyAgreement, 1);
    hub.UI().CloseUI(ui::QUITYPE::LoadPanel);
    hub.UI().OpenUI(ui::QUITYPE::GamePanel);
    hub.UI().OpenUI(ui::QUITYPE::TitlePanel);
    if (Get(prefs, PrefKeys::BoxEnter) == 1) {
        Set(prefs, PrefKeys::NoJump, 1);
        hub.UI().OpenUI(ui::QUITYPE::BoxPanel);
    } else {
        Set(prefs, PrefKeys::NoJump, 0);
    }
    hub.StarGame();
}

}  // namespace screens
