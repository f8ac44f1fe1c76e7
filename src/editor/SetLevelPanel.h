#pragma once
#include <string>

#include "engine/Node.h"
#include "ui/QUIBase.h"

namespace editor {

// The editor's level chooser: a number field and the actions new, read and insert for it.
class SetLevelPanel : public ui::QUIBase {
  public:
    engine::Node* closeBtn = nullptr;
    engine::Node* levelFie = nullptr;  // the number field
    engine::Node* newLevelBtn = nullptr;
    engine::Node* readLevelBtn = nullptr;
    engine::Node* insertLevelBtn = nullptr;
    engine::Node* hintText = nullptr;  // says why typed text was ignored
    int m_tempId = 0;

    void OnEnter() override;

    // The field's end of edit: a whole number becomes the chosen one, anything else is
    // ignored with a hint.
    void EndEdit(const std::string& text);
    void NewLevel();
    void ReadLevel();
    void InsertLevel();
};

}  // namespace editor
