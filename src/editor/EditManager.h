#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"
#include "level/LevelDataMsg.h"

namespace editor {

class LevelFolder;

// The level editor: a fixed 6 x 6 grid on which the designer draws the solution stroke with
// the game's stroke rules while Left Alt is held, shifts the pattern and saves it as a level
// file. Every step is logged; the status line says on screen what the last one did.
class EditManager : public engine::Component {
  public:
    static EditManager* Instance;

    game::LevelDataMsg levelMsg;
    int level = 0;
    int col = 6;
    int row = 6;
    int destIndex = 0;
    // The record's own list.
    std::vector<int>& blockIndex = levelMsg.blockIndex;
    float xOffset = 0;
    float yOffset = 0;

    std::function<std::unique_ptr<engine::Node>()> blocks;
    engine::Node* blockPar = nullptr;
    engine::Node* lineParent = nullptr;
    engine::Node* levelBtn = nullptr;  // child 0: the level number
    engine::Node* saveBtn = nullptr;
    engine::Node* upBtn = nullptr;
    engine::Node* downBtn = nullptr;
    engine::Node* leftBtn = nullptr;
    engine::Node* rightBtn = nullptr;
    engine::Node* clearBtn = nullptr;
    engine::Node* lastBtn = nullptr;
    engine::Node* nextBtn = nullptr;
    engine::Node* statusText = nullptr;

    int Row() const { return m_row; }
    int Col() const { return m_col; }
    bool Built() const { return !m_first; }

    // The files it reads and writes; set before the first activation.
    void Bind(const LevelFolder& folder) { folder_ = &folder; }

    // Shows a record on the grid with its designed stroke.
    void CreateLevel(const game::LevelDataMsg& msg);
    // The level panel's three actions, for a number typed there.
    void NewLevel(int id);
    void Read(int id);
    void InsertLevel(int id);
    void SaveLevel();
    // Moves the pattern half a cell; dx, dy are -1, 0 or 1 (right and up positive).
    void Shift(int dx, int dy);
    void Clear();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void ClearStroke();
    // The number has no file: says so with the action's log line.
    bool Missing(int id, const char* log);
    void AddToStroke(engine::Node* block);
    // The stroke as a record: destination its last cell, the others in reverse order.
    game::LevelDataMsg StrokeRecord() const;
    // The stroke as a record that passes the level checks, with its difficulty score; or false,
    // with the reason shown and logged.
    bool CheckedRecord(game::LevelDataMsg& msg, int& score, const char* refusedLog, const char* refusedKey);
    void Status(const std::string& key, const std::vector<std::string>& values = {});
    void CloseLevelPanel();

    const int m_row = 6;
    const int m_col = 6;
    bool m_first = true;
    const LevelFolder* folder_ = nullptr;
};

}  // namespace editor
