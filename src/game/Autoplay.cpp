#include "game/Autoplay.h"

#include <array>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/BackgroundSync.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/gfx/Button.h"
#include "engine/sdl/App.h"
#include "foundation/PrefKeys.h"
#include "game/BoardQuery.h"
#include "game/GameManager.h"
#include "ui/QUIManager.h"

namespace game {

namespace {

constexpr int kPointer = 0;
// A won level stops being playable at once; one still playable this long after its drag
// was not won.
constexpr double kRetrySeconds = 1.0;

// A screen of its own over the board (settlement, treasure boxes, pop-ups, menus); the
// tutorial and the reactions sit beside the board and let it be played.
bool CoversTheBoard(const ui::QUIBase* top) {
    return top && (top->UILevelType == ui::QUILEVELTYPE::Middle || top->UILevelType == ui::QUILEVELTYPE::Pop);
}

// For each name of kWayOn, what FindDescendant(name) finds below `node`, in one walk:
// depth-first, children in order, inactive subtrees skipped, the first match kept.
template <size_t N>
void FindFirstActive(const engine::Node& node, std::array<engine::Node*, N>& found,
                     const std::array<std::string_view, N>& names) {
    for (size_t c = 0; c < node.ChildCount(); ++c) {
        engine::Node* child = node.Child(c);
        if (!child->ActiveInHierarchy()) continue;
        for (size_t i = 0; i < N; ++i) {
            if (!found[i] && child->Name() == names[i]) found[i] = child;
        }
        FindFirstActive(*child, found, names);
    }
}

}  // namespace

Autoplay::Autoplay(engine::App& app, GameManager& hub, PrefStore& prefs, int levels)
    : app_(app), hub_(hub), prefs_(prefs), levels_(levels) {
    starToken_ = hub_.StarAct.Add([this] { ++boardsLaid_; });
}

Autoplay::~Autoplay() {
    hub_.StarAct.Remove(starToken_);
}

void Autoplay::Step() {
    if (finished_) return;
    const double now = app_.GetWorld().GetClock().Time();
    if (played_ >= levels_) return Finish(0);
    if (now - lastProgress_ > kStallSeconds) {
        engine::Log::Error("autoplay: no progress for " + std::to_string(kStallSeconds) + " s");
        std::cerr << "autoplay: stalled on level " << hub_.levelIndex << "\n";
        return Finish(1);
    }
    switch (phase_) {
        case Phase::WaitBoard:
            // A screen the flow opened first, such as the boxes kept from the last session.
            if (CoversTheBoard(ui::QUIManager::Instance->CurrentUI())) {
                Continue();
            } else if (hub_.isStart && hub_.HasLayout()) {
                QueueSolution();
                phase_ = Phase::Dragging;
                // Only the first drag of a level is progress; a drag again is a retry.
                if (boardsLaid_ != boardsAtWin_) lastProgress_ = now;
            }
            break;
        case Phase::Dragging:
            if (!path_.empty()) {
                last_ = path_.front();
                path_.pop_front();
                if (pressed_) {
                    app_.PointerMove(kPointer, last_);
                } else {
                    app_.PointerDown(kPointer, engine::PointerKind::Touch, last_);
                    pressed_ = true;
                }
            } else {
                app_.PointerUp(kPointer, last_);
                pressed_ = false;
                phase_ = Phase::WaitNextLevel;
                if (boardsLaid_ != boardsAtWin_) lastProgress_ = now;
                boardsAtWin_ = boardsLaid_;
                dragEnded_ = now;
            }
            break;
        case Phase::WaitNextLevel:
            if (boardsLaid_ != boardsAtWin_ && hub_.isStart) {
                ++played_;
                phase_ = Phase::WaitBoard;
                lastProgress_ = now;
            } else if (hub_.isStart && now - dragEnded_ > kRetrySeconds &&
                       !CoversTheBoard(ui::QUIManager::Instance->CurrentUI())) {
                // Still playable a while after the drag: something took it; play it again.
                phase_ = Phase::WaitBoard;
            } else {
                Continue();
            }
            break;
    }
}

void Autoplay::QueueSolution() {
    path_.clear();
    for (engine::Node* block : BlocksAt(hub_, hub_.dataMsg.DesignedSolution())) {
        if (block) path_.push_back(BlockCentre(*block));
    }
}

// The named button under the panel, when it is shown and has finished popping in.
engine::Button* Autoplay::ReadyButton(const ui::QUIBase& panel, size_t which) {
    // Asked every frame while a screen pops in: the nodes and their buttons are looked up
    // again only when a tree or a node's components changed or another panel is on top.
    const engine::Node* root = panel.GetNode();
    if (wayOnPanel_ != root || wayOnVersion_ != engine::Node::TreeVersion() ||
        wayOnComponents_ != engine::Node::ComponentVersion()) {
        wayOn_.fill(nullptr);
        FindFirstActive(*root, wayOn_, kWayOn);
        for (size_t i = 0; i < kWayOn.size(); ++i)
            wayOnButtons_[i] = wayOn_[i] ? wayOn_[i]->GetComponent<engine::Button>() : nullptr;
        wayOnPanel_ = root;
        wayOnVersion_ = engine::Node::TreeVersion();
        wayOnComponents_ = engine::Node::ComponentVersion();
    }
    engine::Node* node = wayOn_[which];
    if (!node || node->LocalScale().x < 0.99f) return nullptr;
    engine::Button* button = wayOnButtons_[which];
    return button && button->Interactable() ? button : nullptr;
}

void Autoplay::Continue() {
    ui::QUIBase* top = ui::QUIManager::Instance->CurrentUI();
    if (!top || top->UIType == ui::QUITYPE::GamePanel || top->UIType == ui::QUITYPE::TitlePanel) return;
    // The plain way on first; the free multiply only where no plain choice is offered. On
    // the treasure-box screen that is the free box, its reward's confirmation, then close.
    for (size_t i = 0; i < kDouble; ++i) {
        if (engine::Button* button = ReadyButton(*top, i)) {
            button->Click();
            return;
        }
    }
    const double waited = app_.GetWorld().GetClock().Time() - lastProgress_;
    if (waited > 5.0) {
        if (engine::Button* button = ReadyButton(*top, kDouble)) button->Click();
    }
}

std::string Autoplay::Summary() const {
    nlohmann::ordered_json summary = {{"levelsPlayed", played_},
                                      {"levelIndex", hub_.levelIndex},
                                      {"moneyCount", Get(prefs_, PrefKeys::MoneyCount)},
                                      {"amazonCount", Get(prefs_, PrefKeys::AmazonCount)},
                                      {"gameSeconds", app_.GetWorld().GetClock().Time()}};
    return engine::JsonText(summary);
}

void Autoplay::Finish(int exitCode) {
    finished_ = true;
    engine::BackgroundSync::AwaitAll();
    std::cout << Summary() << std::endl;
    app_.Quit(exitCode);
}

}  // namespace game
