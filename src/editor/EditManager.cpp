/*
 * Lets a level be created, read, drawn, shifted, saved and inserted on a grid of blocks. The
 * stroke itself lives in the GameManager hub as selectBlock and selectLine, so drawing and editing
 * share it. CreateLevel turns a record into a stroke and StrokeRecord turns the stroke back into a
 * record. CheckedRecord stands before both ways of writing to the folder, and results are reported
 * through Status.
 */
#include "editor/EditManager.h"

#include "Validator.h"
#include "editor/LevelFolder.h"
#include "engine/Log.h"
#include "engine/gfx/Text.h"
#include "foundation/Localization.h"
#include "foundation/NumberText.h"
#include "game/BlockInfo.h"
#include "game/GameManager.h"
#include "ui/QUIManager.h"
#include "ui/Required.h"

namespace editor {

EditManager* EditManager::Instance = nullptr;

namespace {

constexpr float kCell = 100;
// Centre of the first column and row at offset 0; with blocks 100 wide, column 5 then lies at 250.
constexpr float kCellZeroOffset = -250;

// Dereferences without a check, so the node must exist and carry a BlockInfo.
game::BlockInfo& Info(engine::Node* block) {
    return *block->GetComponent<game::BlockInfo>();
}

game::GameManager* Hub() {
    return ui::Required<game::GameManager>("EditManager");
}

void SetLabel(engine::Node* label, const std::string& text) {
    if (auto* component = label ? label->GetComponent<engine::Text>() : nullptr) component->SetText(text);
}

}  // namespace

void EditManager::Awake() {
    Instance = this;
    // The hub draws the stroke: its segments go under this grid, its pools live here.
    game::GameManager* hub = Hub();
    if (!hub) return;
    hub->lineParent = lineParent;
    hub->blockParent = blockPar;
    // An existing pool is kept. The new one is inactive, which hides the segments parked under it.
    if (!hub->cycleLineParent) {
        hub->cycleLineParent = GetNode()->CreateChild("cycleLineParent");
        hub->cycleLineParent->SetActive(false);
    }
    hub->GetBlockColor();
    Status("EditStart");
}

void EditManager::OnDestroy() {
    // Leaves Instance alone when another manager has already taken it over.
    if (Instance == this) Instance = nullptr;
}

// Shows a record on the grid. The caller sets level beforehand, as the button label is taken from
// it, and the record's indices must lie within the grid, since they pick child nodes directly.
void EditManager::CreateLevel(const game::LevelDataMsg& msg) {
    if (levelBtn) SetLabel(levelBtn->Child(0), std::to_string(level));
    col = msg.col;
    row = msg.row;
    destIndex = msg.destIndex;
    blockIndex = msg.blockIndex;
    xOffset = msg.xOffset;
    yOffset = msg.yOffset;
    engine::Log::Info("xOffset:" + NumberText::Format(xOffset) + " yOffset:" + NumberText::Format(yOffset));

    game::GameManager* hub = Hub();
    if (!hub) return;
    hub->row = m_row;
    hub->col = m_col;
    for (int i = 0; i < m_row; ++i) {
        for (int j = 0; j < m_col; ++j) {
            // Ids run row by row: with six columns, row 2, column 3 is 15.
            const int id = i * m_col + j;
            // Blocks are created on the first call only and found by child position later, so
            // blockPar must hold nothing else before them and keep their order.
            engine::Node* block =
                m_first ? blockPar->AddChild(blocks()) : blockPar->Child(static_cast<size_t>(id));
            if (m_first) {
                block->SetName(std::to_string(id));
                Info(block).blockId = id;
                Info(block).SetColor(hub->originColor);
            }
            const engine::Vec2 size = block->Size();
            // Set again on each call, because the offsets differ between levels and Shift moves
            // the nodes.
            block->SetLocalPosition({xOffset * kCell + size.x * static_cast<float>(j) + kCellZeroOffset,
                                     yOffset * kCell + size.y * static_cast<float>(i) + kCellZeroOffset});
        }
    }
    m_first = false;
    ClearStroke();

    const int n = static_cast<int>(blockIndex.size());
    // The record lists the stroke backwards from the destination, so it is walked from its end:
    // destIndex 11 with blockIndex {5, 4} draws 4, 5, then 11.
    for (int i = 0; i < n; ++i) AddToStroke(blockPar->Child(static_cast<size_t>(blockIndex[n - 1 - i])));
    engine::Node* destination = blockPar->Child(static_cast<size_t>(destIndex));
    Info(destination).SetTipNumberShown(false);
    AddToStroke(destination);
}

void EditManager::ClearStroke() {
    game::GameManager* hub = Hub();
    if (!hub) return;
    for (size_t k = 0; k < hub->selectBlock.size(); ++k) {
        game::BlockInfo& info = Info(hub->selectBlock[k]);
        info.isSelect = false;
        info.SetColor(hub->originColor);
        if (info.objImg) info.objImg->SetActive(false);
        // Only the first block of a stroke had its held child switched on by AddToStroke.
        if (k == 0) {
            if (engine::Node* held = hub->selectBlock[k]->Child(game::BlockInfo::kHeldChild))
                held->SetActive(false);
        }
    }
    for (engine::Node* segment : hub->selectLine) {
        // Segments go back to the pool for reuse instead of being destroyed.
        segment->SetParent(hub->cycleLineParent);
        hub->cycleLine.push_back(segment);
    }
    hub->selectBlock.clear();
    hub->selectLine.clear();
}

void EditManager::AddToStroke(engine::Node* block) {
    game::GameManager* hub = Hub();
    if (!hub) return;
    game::BlockInfo& info = Info(block);
    info.isSelect = true;
    info.SetColor(hub->blockColor);
    if (info.objImg) info.objImg->SetActive(false);
    // The position in the stroke, taken before the push: the first block gets 0.
    info.blockIndex = static_cast<int>(hub->selectBlock.size());
    if (hub->selectBlock.empty()) {
        if (engine::Node* held = block->Child(game::BlockInfo::kHeldChild)) held->SetActive(true);
    } else {
        // Has to run before the push, while back() is still the previous block.
        hub->CreationLine(block->LocalPosition(), hub->selectBlock.back()->LocalPosition());
    }
    hub->selectBlock.push_back(block);
}

// Starts an empty level in memory; nothing reaches the folder until SaveLevel. The stroke then
// holds only block 0, the destination of the blank record.
void EditManager::NewLevel(int id) {
    if (id <= 0) return;
    if (folder_->Exists(id)) {
        engine::Log::Info("编辑关卡>>>此关卡已存在不可新建，请选择读取！！");
        Status("EditExists", {std::to_string(id)});
        return;
    }
    engine::Log::Info("编辑关卡>>>新建成功！！");
    CloseLevelPanel();
    levelMsg = game::LevelDataMsg(id, m_row, m_col, 0, {});
    level = id;
    CreateLevel(levelMsg);
    Status("EditCreated", {std::to_string(id)});
}

// The level on screen and its number stay as they are until the new record has been read and
// accepted.
void EditManager::Read(int id) {
    if (id <= 0 || Missing(id, "编辑关卡>>>此关卡不存在不可读取，请选择新建！！")) return;
    LevelFolder::Loaded loaded = folder_->Read(id);
    if (!loaded.msg) {
        // Drawn on the 6 x 6 grid, a broken record would reach past it.
        engine::Log::Error("编辑关卡>>>读取失败！！level" + std::to_string(id) + ".json: " + loaded.reason);
        Status("EditReadRefused", {std::to_string(id), loaded.reason});
        return;
    }
    engine::Log::Info("编辑关卡>>>读取成功！！");
    CloseLevelPanel();
    levelMsg = std::move(*loaded.msg);
    level = id;
    CreateLevel(levelMsg);
    Status("EditRead", {std::to_string(id)});
}

// Returns true after telling the user, so callers can simply stop.
bool EditManager::Missing(int id, const char* log) {
    if (folder_->Exists(id)) return false;
    engine::Log::Info(log);
    Status("EditMissing", {std::to_string(id)});
    return true;
}

game::LevelDataMsg EditManager::StrokeRecord() const {
    const game::GameManager* hub = Hub();
    if (!hub) return levelMsg;
    const std::vector<engine::Node*>& stroke = hub->selectBlock;
    // Starts from the loaded record so that fields not set below are carried over.
    game::LevelDataMsg msg = levelMsg;
    msg.level = level;
    msg.col = col;
    msg.row = row;
    // Needs at least one block in the stroke; CheckedRecord asks for two before it calls this.
    msg.destIndex = Info(stroke.back()).blockId;
    msg.blockIndex.clear();
    // Skips the destination and counts down to 0: a stroke 4, 5, 11 is written as {5, 4}, the
    // order CreateLevel expects.
    for (size_t k = stroke.size() - 1; k-- > 0;) msg.blockIndex.push_back(Info(stroke[k]).blockId);
    msg.xOffset = xOffset;
    msg.yOffset = yOffset;
    return msg;
}

// Fills msg from the stroke and returns true only if it passes the level rules. On a refusal the
// user has already been told, score is untouched and msg must not be used.
bool EditManager::CheckedRecord(game::LevelDataMsg& msg, int& score, const char* refusedLog,
                                const char* refusedKey) {
    const game::GameManager* hub = Hub();
    if (!hub) return false;
    if (hub->selectBlock.size() < 2) {
        engine::Log::Info("编辑关卡>>>选择方块不足无法保存！！");
        Status("EditTooFew");
        return false;
    }
    msg = StrokeRecord();
    const levelgen::LevelReport report = levelgen::CheckRecord(msg, msg.level);
    if (!report.problems.empty()) {
        // The log gets every problem, the status line just the first.
        for (const std::string& problem : report.problems) engine::Log::Error(refusedLog + problem);
        Status(refusedKey, {report.problems.front()});
        return false;
    }
    score = report.figures.score;
    return true;
}

void EditManager::SaveLevel() {
    // Before the first CreateLevel there is no level to save.
    if (m_first) return;
    game::LevelDataMsg msg;
    int score = 0;
    if (!CheckedRecord(msg, score, "编辑关卡>>>关卡不合规则无法保存！！", "EditSaveRefused")) return;
    std::string reason;
    if (!folder_->Save(msg, reason)) {
        engine::Log::Error("编辑关卡>>>保存失败！！" + reason);
        Status("EditSaveRefused", {reason});
        return;
    }
    // Taken over only after the write succeeded, so a failed save leaves the last good record in
    // place.
    levelMsg = msg;
    destIndex = msg.destIndex;
    engine::Log::Info("编辑关卡>>>保存成功！！");
    Status("EditSaved", {std::to_string(level), std::to_string(score)});
}

void EditManager::InsertLevel(int id) {
    if (id <= 0 || Missing(id, "编辑关卡>>>此关卡不存在不可插入，请选择新建！！")) return;
    game::LevelDataMsg msg;
    int score = 0;
    if (!CheckedRecord(msg, score, "编辑关卡>>>关卡不合规则无法插入！！", "EditInsertRefused")) return;
    std::string reason;
    if (!folder_->Insert(msg, id, reason)) {
        engine::Log::Error("编辑关卡>>>插入失败！！" + reason);
        Status("EditInsertRefused", {reason});
        return;
    }
    engine::Log::Info("编辑关卡>>>插入成功！！");
    CloseLevelPanel();
    levelMsg = msg;
    // The record was built and checked under the old number; from here on the editor works on the
    // inserted level. The grid is not redrawn, as the stroke on it is that record.
    levelMsg.level = id;
    level = id;
    destIndex = msg.destIndex;
    if (levelBtn) SetLabel(levelBtn->Child(0), std::to_string(level));
    Status("EditInserted", {std::to_string(id), std::to_string(score)});
}

// Moves by half cells. A dx of 1 adds 0.5 to xOffset and 50 to each node, which is where
// CreateLevel would place the blocks for that offset; the lines move along to stay on them.
void EditManager::Shift(int dx, int dy) {
    xOffset += 0.5f * static_cast<float>(dx);
    yOffset += 0.5f * static_cast<float>(dy);
    const engine::Vec2 step{kCell / 2 * static_cast<float>(dx), kCell / 2 * static_cast<float>(dy)};
    for (engine::Node* parent : {blockPar, lineParent})
        for (size_t i = 0; i < parent->ChildCount(); ++i)
            parent->Child(i)->SetLocalPosition(parent->Child(i)->LocalPosition() + step);
}

// Drops the stroke but keeps the level number and the offsets.
void EditManager::Clear() {
    if (m_first) return;
    ClearStroke();
}

void EditManager::Status(const std::string& key, const std::vector<std::string>& values) {
    Localization* localization = Localization::Instance;
    if (!statusText || !localization) return;
    std::string text = localization->GetValue(key);
    for (size_t i = 0; i < values.size(); ++i) {
        std::string mark = "{";
        mark.append(std::to_string(i)).append("}");
        // The search resumes behind the inserted value, so a value that itself contains the mark
        // cannot make the loop endless.
        for (size_t at = text.find(mark); at != std::string::npos;
             at = text.find(mark, at + values[i].size()))
            text.replace(at, mark.size(), values[i]);
    }
    SetLabel(statusText, text);
}

void EditManager::CloseLevelPanel() {
    if (game::GameManager* hub = Hub()) hub->UI().CloseUI(ui::QUITYPE::SetLevelPanel);
}

}  // namespace editor
