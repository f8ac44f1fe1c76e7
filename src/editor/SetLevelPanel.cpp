/*
 * Turns the number typed in the level panel into a new, read or insert call on the current
 * EditManager. Entering the panel connects the field and buttons; ending an edit stores the number
 * in m_tempId, and the action buttons use whatever is stored there. Without an EditManager
 * instance they do nothing.
 */
#include "editor/SetLevelPanel.h"

#include "editor/EditManager.h"
#include "engine/Log.h"
#include "engine/gfx/Button.h"
#include "engine/gfx/InputField.h"
#include "foundation/NumberText.h"
#include "game/GameManager.h"
#include "ui/QUIManager.h"
#include "ui/Required.h"

namespace editor {

namespace {

constexpr std::string_view kPanel = "SetLevelPanel";

void OnClick(engine::Node* button, std::function<void()> action) {
    if (auto* b = ui::RequiredComponent<engine::Button>(button, kPanel)) b->AddListener(std::move(action));
}

}  // namespace

void SetLevelPanel::OnEnter() {
    QUIBase::OnEnter();
    if (auto* field = ui::RequiredComponent<engine::InputField>(levelFie, kPanel))
        field->SetOnEndEdit([this](const std::string& text) { EndEdit(text); });
    OnClick(newLevelBtn, [this] { NewLevel(); });
    OnClick(readLevelBtn, [this] { ReadLevel(); });
    OnClick(insertLevelBtn, [this] { InsertLevel(); });
    OnClick(closeBtn, [] {
        if (auto* hub = ui::Required<game::GameManager>(kPanel))
            hub->UI().CloseUI(ui::QUITYPE::SetLevelPanel);
    });
}

void SetLevelPanel::EndEdit(const std::string& text) {
    // An emptied field changes neither the stored number nor the hint.
    if (text.empty()) return;
    const std::optional<int> number = NumberText::ParseInt(text);
    // Rejected text shows the hint and leaves the previous number in place: after 12 and then
    // "abc", the actions still use 12.
    hintText->SetActive(!number);
    if (!number) {
        engine::Log::Warning("编辑关卡>>>关卡号不是整数，已忽略：" + text);
        return;
    }
    m_tempId = *number;
}

void SetLevelPanel::NewLevel() {
    if (EditManager* editor = EditManager::Instance) editor->NewLevel(m_tempId);
}

void SetLevelPanel::ReadLevel() {
    if (EditManager* editor = EditManager::Instance) editor->Read(m_tempId);
}

void SetLevelPanel::InsertLevel() {
    if (EditManager* editor = EditManager::Instance) editor->InsertLevel(m_tempId);
}

}  // namespace editor
