#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "engine/Math.h"

class PrefStore;

namespace engine {
class App;
class Button;
class Node;
}  // namespace engine

namespace ui {
class QUIBase;
}

namespace game {

class GameManager;

// Plays levels through the normal flow: drags each level's designed solution, takes the
// plain continue on the settlement screens and closes whatever pop-up follows, and plays
// through any screen that covers the board first (the boxes left from the last session). After the
// given number of levels it prints a JSON summary on stdout and quits the app.
class Autoplay {
  public:
    // Gives up when nothing moves on for this long (a screen without a way on).
    static constexpr double kStallSeconds = 60.0;

    Autoplay(engine::App& app, GameManager& hub, PrefStore& prefs, int levels);
    ~Autoplay();
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    // Runs before every frame.
    void Step();
    std::string Summary() const;

  private:
    enum class Phase { WaitBoard, Dragging, WaitNextLevel };
    // The buttons Continue takes, in the order it tries them; the last only after a wait.
    static constexpr std::array<std::string_view, 6> kWayOn{"getBtn",     "noThanksBtn", "closeBtn",
                                                            "confirmBtn", "openBtn0",    "doubleBtn"};
    static constexpr size_t kDouble = kWayOn.size() - 1;

    void QueueSolution();
    // Clicks the way on out of the screen on top, if one is ready.
    void Continue();
    engine::Button* ReadyButton(const ui::QUIBase& panel, size_t which);
    void Finish(int exitCode);

    engine::App& app_;
    GameManager& hub_;
    PrefStore& prefs_;
    int levels_;
    int played_ = 0;
    Phase phase_ = Phase::WaitBoard;
    // Boards laid out so far (`StarAct`), and how many there were when the last drag ended:
    // a level is over when a new board is laid, even when its number stays the same (the
    // last int is played again).
    int boardsLaid_ = 0;
    int boardsAtWin_ = -1;
    int starToken_ = 0;
    std::deque<engine::Vec2> path_;
    engine::Vec2 last_;
    bool pressed_ = false;
    double lastProgress_ = 0;
    double dragEnded_ = 0;
    bool finished_ = false;
    // The buttons Continue looks for, as found below wayOnPanel_ at wayOnVersion_ and
    // wayOnComponents_, with their Button components.
    std::array<engine::Node*, kWayOn.size()> wayOn_{};
    std::array<engine::Button*, kWayOn.size()> wayOnButtons_{};
    const engine::Node* wayOnPanel_ = nullptr;
    std::uint64_t wayOnVersion_ = 0;
    std::uint64_t wayOnComponents_ = 0;
};

}  // namespace game
