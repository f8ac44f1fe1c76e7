#pragma once
#include <array>
#include <functional>
#include <map>
#include <vector>

#include "engine/Node.h"
#include "ui/QUIBase.h"
#include "ui/QUIRoot.h"
#include "ui/QUITYPE.h"

namespace ui {

// Builds a fresh panel object for a kind name (the panel's asset) under the given parent;
// null when there is none (engine::Assets::BuildPanel has this shape).
using PanelLoader = std::function<engine::Node*(std::string_view kindName, engine::Node& parent)>;

// Opens panels by kind, keeps one visible list per layer and gives the focus to the
// front panel of the highest layer that shows anything.
class QUIManager {
  public:
    static QUIManager* Instance;

    QUIManager(QUIRoot& root, PanelLoader loader);

    QUIRoot& UIRoot;

    void OpenUI(QUITYPE uiType);
    void CloseUI(QUITYPE uiType);
    void CloseUI(QUIBase* uiObj);
    engine::Node* UICamera() const { return UIRoot.GetUICamera(); }

    QUIBase* CurrentUI() const { return current_; }
    // The loaded panel of a kind (visible or hidden), or null.
    QUIBase* Loaded(QUITYPE uiType) const;
    bool IsVisible(QUITYPE uiType) const;
    // The visible panels of a layer, in rank order (front = focus candidate).
    const std::vector<QUIBase*>& Visible(QUILEVELTYPE level) const;

  private:
    struct Entry {
        QUIBase* panel = nullptr;
        engine::NodeHandle node;
    };

    QUIBase* Load(QUITYPE uiType);
    void MakeVisible(QUIBase* panel);
    void AddVisibleUIObj(QUIBase* panel);
    bool RemoveVisibleUIObj(QUIBase* panel);
    QUIBase* GetHandleAbleUI() const;
    void RefreshHandleAbleUI();

    PanelLoader loader_;
    std::map<QUITYPE, Entry> _dicUIObj;
    std::array<std::vector<QUIBase*>, kQUILEVELTYPECount> _dicVisibleUIObj;
    QUIBase* current_ = nullptr;
};

}  // namespace ui
