/*
 * Keeps a label's text in step with the current language. Awake subscribes to the language change,
 * takes the key from the node's LocalizationRepair and fills in text, font and size; later
 * broadcasts run OnLocalize again until OnDestroy unsubscribes. The font is shared and read in
 * Awake, so UseFont has to come before a label awakes to reach it.
 */
#include "foundation/LocalizationText.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/gfx/Text.h"
#include "foundation/Localization.h"
#include "foundation/LocalizationRepair.h"

namespace {

std::shared_ptr<engine::FontFamily>& SharedFont() {
    static std::shared_ptr<engine::FontFamily> font;
    return font;
}

}  // namespace

void LocalizationText::UseFont(std::shared_ptr<engine::FontFamily> font) {
    SharedFont() = std::move(font);
}

void LocalizationText::Awake() {
    // Kept as a member because RemoveListener finds the listener by comparing it with this value.
    onLocalize_ = [this] { OnLocalize(); };
    LocalizationEvent::AddListener(LocalizationEventType::ChangeLanguage, onLocalize_);
    key_ = Repair().Key;
    OnLocalize();
    if (SharedFont()) Label().SetFont(SharedFont());
    ApplyFontSize();
    // Localised labels are drawn slightly narrower.
    GetNode()->SetLocalScale({0.9f, 1.0f});
}

void LocalizationText::OnDestroy() {
    // Empty when Awake never ran; RemoveListener throws if the event has no entry.
    if (onLocalize_) LocalizationEvent::RemoveListener(LocalizationEventType::ChangeLanguage, onLocalize_);
    onLocalize_ = {};
}

void LocalizationText::SetKey(std::string key) {
    // Stored in the repair first, because Awake reads the key from there.
    Repair().Key = std::move(key);
    key_ = Repair().Key;
    ApplyFontSize();
    OnLocalize();
}

void LocalizationText::OnLocalize() {
    if (!Localization::Instance) {
        engine::Log::Error("localisation: no texts yet for the label \"" + key_ + "\"");
        return;
    }
    Label().SetText(Localization::Instance->GetValue(key_));
}

engine::Text& LocalizationText::Label() {
    auto* text = GetNode()->GetComponent<engine::Text>();
    return text ? *text : *GetNode()->AddComponent<engine::Text>();
}

LocalizationRepair& LocalizationText::Repair() {
    auto* repair = GetNode()->GetComponent<LocalizationRepair>();
    return repair ? *repair : *GetNode()->AddComponent<LocalizationRepair>();
}

void LocalizationText::ApplyFontSize() {
    // 0 leaves the label's own size (a label without sizes in its repair).
    if (const int size = Repair().GetFontSize(); size > 0) Label().SetFontSize(size);
}
