/*
 * Keeps one container node per layer and shows or parks a panel by moving its node between them.
 * BuildLayout creates the node tree, Init looks the containers up by name, and ShowUI and HideUI
 * then use the result. Until Init has found a container, Container() falls back to the root.
 */
#include "ui/QUIRoot.h"

#include <string>

#include "engine/Log.h"
#include "ui/QUIBase.h"

namespace ui {

namespace {

struct LayerChild {
    const char* name;
    QUILEVELTYPE level;
};

// The order in which the containers are looked up.
constexpr LayerChild kLayerChildren[] = {{"HideRoot", QUILEVELTYPE::Hide},
                                         {"MainRoot", QUILEVELTYPE::Main},
                                         {"MiddleRoot", QUILEVELTYPE::Middle},
                                         {"PopRoot", QUILEVELTYPE::Pop},
                                         {"TipRoot", QUILEVELTYPE::Tip}};

// Copies the parent's current size, so the node must already be attached and the parent already
// sized.
void Stretch(engine::Node* node) {
    node->SetLocalPosition({0, 0});
    node->SetLocalRotation(0);
    node->SetLocalScale(1.0f);
    node->SetAnchors({0, 0}, {1, 1});
    if (engine::Node* parent = node->Parent()) node->SetSize(parent->Size());
}

}  // namespace

void QUIRoot::BuildLayout(engine::Node& root, engine::Vec2 designSize) {
    root.SetSize(designSize);
    root.CreateChild("UICamera");
    // Drawing order: main below middle below tip below pop.
    for (const char* name : {"HideRoot", "MainRoot", "MiddleRoot", "TipRoot", "PopRoot"}) {
        engine::Node* layer = root.CreateChild(name);
        Stretch(layer);
    }
    root.Find("HideRoot")->SetActive(false);
}

void QUIRoot::Init() {
    _UICamera = root_ ? root_->Find("UICamera") : nullptr;
    // Without a camera the container table stays empty and panels go straight under the root.
    if (!_UICamera) {
        engine::Log::Error("找不到UI相机");
        return;
    }
    for (const LayerChild& layer : kLayerChildren) {
        if (engine::Node* container = root_->Find(layer.name)) {
            _rootGroup[static_cast<int>(layer.level)] = container;
        }
    }
}

engine::Node* QUIRoot::Container(QUILEVELTYPE level) const {
    engine::Node* container = _rootGroup[static_cast<int>(level)];
    return container ? container : root_;
}

void QUIRoot::ShowUI(QUIBase* uibase) {
    if (!uibase || !uibase->GetNode() || uibase->GetNode()->IsDestroyed()) {
        const QUILEVELTYPE level = uibase ? uibase->UILevelType : QUILEVELTYPE::Hide;
        engine::Log::Error("不存在的UI类型:" + std::string(QUILEVELTYPEName(level)));
        return;
    }
    engine::Node* node = uibase->GetNode();
    node->SetParent(Container(uibase->UILevelType));
    // SiblingIndex counts from 1 and child positions from 0, so rank 2 becomes position 1.
    node->SetSiblingIndex(uibase->SiblingIndex - 1);
    Stretch(node);
}

void QUIRoot::ShowUI(QUIBase* ubase, int siblingIndex) {
    // The index stays in the panel and so also applies to later calls of the other overload.
    if (ubase) ubase->SiblingIndex = siblingIndex;
    ShowUI(ubase);
}

void QUIRoot::HideUI(QUIBase* uibase) {
    if (!uibase || !uibase->GetNode()) return;
    // The node's own active flag is untouched; the inactive parent is what hides it, and ShowUI
    // brings it back by re-parenting.
    uibase->GetNode()->SetParent(Container(QUILEVELTYPE::Hide));
}

}  // namespace ui
