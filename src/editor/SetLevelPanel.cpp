#include "editor/SetLevelPanel.h"

#include "editor/EditManager.h"
#include "engine/Log.h"
#include "engine/gfx/Button.h"
#include "engine/gfx/InputField.h"
#include "foundation/NumberText.h"
#include "game/GameManager.h"
#include "ui/QUIManager.h"

namespace editor {

namespace {

void OnClick(engine::Node* button, std::function<void()> action) {
    button->GetComponent<engine::Button>()->AddListener(std::move(action));
}

}  // namespace

void SetLevelPanel::OnEnter() {
    QUIBase::OnEnter();
    levelFie->GetComponent<engine::InputField>()->SetOnEndEdit(
        [this](const std::string& text) { EndEdit(text); });
    OnClick(newLevelBtn, [this] { NewLevel(); });
    OnClick(readLevelBtn, [this] { ReadLevel(); });
    OnClick(insertLevelBtn, [this] { InsertLevel(); });
    OnClick(closeBtn, [] { game::GameManager::Instance->UI().CloseUI(ui::QUITYPE::SetLevelPanel); });
}

void SetLevelPanel::EndEdit(const std::string& text) {
    if (text.empty()) return;
    const std::optional<int> number = NumberText::ParseInt(text);
    hintText->SetActive(!number);
    if (!number) {
        engine::Log::Warning("编辑关卡>>>关卡号不是整数，已忽略：" + text);
        return;
    }
    m_tempId = *number;
}

void SetLevelPanel::NewLevel() {
    if (EditManager::Instance) EditManager::Instance->NewLevel(m_tempId);
}

void SetLevelPanel::ReadLevel() {
    if (EditManager::Instance) EditManager::Instance->Read(m_tempId);
}

void SetLevelPanel::InsertLevel() {
    if (EditManager::Instance) EditManager::Instance->InsertLevel(m_tempId);
}

}  // namespace editor
