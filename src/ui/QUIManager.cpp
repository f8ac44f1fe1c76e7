/*
 * Opening a panel reuses the loaded object of its kind or builds one, moves it into its layer,
 * adds it to that layer's list and then recomputes the focus. Closing takes the panel off the
 * list, moves the focus on, and then parks or destroys the object. The map of loaded panels and
 * the per-layer lists hold raw pointers, so a panel must leave its list before its node is
 * destroyed.
 */
#include "ui/QUIManager.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"

namespace ui {

QUIManager* QUIManager::Instance = nullptr;

namespace {

// Repeats until no marker is left, so "Box(Clone)(Clone)" becomes "Box".
std::string WithoutClone(std::string name) {
    const std::string clone = "(Clone)";
    for (size_t at = name.find(clone); at != std::string::npos; at = name.find(clone))
        name.erase(at, clone.size());
    return name;
}

}  // namespace

QUIManager::QUIManager(QUIRoot& root, PanelLoader loader) : UIRoot(root), loader_(std::move(loader)) {
    UIRoot.Init();
}

QUIBase* QUIManager::Loaded(QUITYPE uiType) const {
    auto it = _dicUIObj.find(uiType);
    // The handle is asked before the node is touched, so an entry whose node was destroyed
    // elsewhere counts as not loaded; Load later overwrites it.
    if (it == _dicUIObj.end() || !it->second.node.Alive() || it->second.node.Get()->IsDestroyed())
        return nullptr;
    return it->second.panel;
}

bool QUIManager::IsVisible(QUITYPE uiType) const {
    QUIBase* panel = Loaded(uiType);
    if (!panel) return false;
    const auto& list = _dicVisibleUIObj[static_cast<int>(panel->UILevelType)];
    return std::find(list.begin(), list.end(), panel) != list.end();
}

const std::vector<QUIBase*>& QUIManager::Visible(QUILEVELTYPE level) const {
    return _dicVisibleUIObj[static_cast<int>(level)];
}

void QUIManager::OpenUI(QUITYPE uiType) {
    engine::Log::Info("UI>>>OPEN:" + std::string(QUITYPEName(uiType)));
    QUIBase* panel = Loaded(uiType);
    if (!panel) panel = Load(uiType);
    if (panel) MakeVisible(panel);
}

QUIBase* QUIManager::Load(QUITYPE uiType) {
    const std::string_view name = QUITYPEName(uiType);
    engine::Node* object = loader_ ? loader_(name, *UIRoot.Root()) : nullptr;
    QUIBase* panel = object ? object->GetComponent<QUIBase>() : nullptr;
    if (!panel) {
        engine::Log::Error("UI asset missing or without a panel: " + std::string(name));
        if (object) object->Destroy();
        return nullptr;
    }
    object->SetName(WithoutClone(object->Name()));
    // OnEnter runs before the panel is stored, so Loaded() still returns null for this kind during
    // that call.
    panel->OnEnter();
    _dicUIObj[uiType] = Entry{panel, panel->GetNode()->Handle()};
    return panel;
}

void QUIManager::MakeVisible(QUIBase* panel) {
    const auto& list = _dicVisibleUIObj[static_cast<int>(panel->UILevelType)];
    if (std::find(list.begin(), list.end(), panel) != list.end()) return;
    UIRoot.ShowUI(panel);
    AddVisibleUIObj(panel);
    RefreshHandleAbleUI();
}

void QUIManager::CloseUI(QUITYPE uiType) {
    engine::Log::Info("UI>>>CLOSE:" + std::string(QUITYPEName(uiType)));
    if (QUIBase* panel = Loaded(uiType)) CloseUI(panel);
}

void QUIManager::CloseUI(QUIBase* uiObj) {
    if (!uiObj) return;
    if (!RemoveVisibleUIObj(uiObj)) {
        engine::Log::Warning("RemoveVisibleUIObj " + uiObj->GetNode()->Name() + " not in VisibleList");
    }
    // Runs before the panel is erased from the map, so a closing panel that had the focus still
    // gets its OnPause.
    RefreshHandleAbleUI();
    engine::Node* node = uiObj->GetNode();
    // A panel already parked under the inactive hidden layer stops here, so closing it twice does
    // not call OnExit again.
    if (!node->ActiveInHierarchy()) return;
    if (uiObj->UIOutType == QUIOUTTYPE::Hide) {
        UIRoot.HideUI(uiObj);
        uiObj->OnExit();
    } else {
        _dicUIObj.erase(uiObj->UIType);
        // Exit runs while the panel's objects still exist; the node goes afterwards.
        uiObj->OnExit();
        node->Destroy();
    }
}

void QUIManager::AddVisibleUIObj(QUIBase* panel) {
    auto& list = _dicVisibleUIObj[static_cast<int>(panel->UILevelType)];
    if (std::find(list.begin(), list.end(), panel) != list.end()) return;
    // With ranks 1 and 3 listed, a newcomer of rank 2 goes between them; a newcomer of rank 3 goes
    // before the older 3.
    auto at = std::find_if(list.begin(), list.end(),
                           [panel](const QUIBase* p) { return p->SiblingIndex >= panel->SiblingIndex; });
    // With no panel of equal or higher rank the newcomer goes to the front.
    list.insert(at == list.end() ? list.begin() : at, panel);
}

bool QUIManager::RemoveVisibleUIObj(QUIBase* panel) {
    auto& list = _dicVisibleUIObj[static_cast<int>(panel->UILevelType)];
    auto it = std::find(list.begin(), list.end(), panel);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

QUIBase* QUIManager::GetHandleAbleUI() const {
    // Scans from Pop (4) down to Hide (0), so a visible Pop panel wins over a Tip panel.
    for (int level = kQUILEVELTYPECount - 1; level >= 0; --level) {
        if (!_dicVisibleUIObj[level].empty()) return _dicVisibleUIObj[level].front();
    }
    return nullptr;
}

void QUIManager::RefreshHandleAbleUI() {
    QUIBase* candidate = GetHandleAbleUI();
    if (candidate == current_) return;
    // Compares addresses without touching the old panel, which may be gone already; one that is no
    // longer in the map gets no OnPause.
    if (current_ && std::any_of(_dicUIObj.begin(), _dicUIObj.end(),
                                [this](const auto& e) { return e.second.panel == current_; })) {
        current_->OnPause();
    }
    current_ = candidate;
    if (current_) current_->OnResume();
}

}  // namespace ui
