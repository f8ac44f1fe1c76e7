#pragma once
#include <deque>
#include <string>

#include "engine/Math.h"

class PrefStore;

namespace engine {
class App;
class Node;
}  // namespace engine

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

    // Runs before every frame.
    void Step();
    std::string Summary() const;

  private:
    enum class Phase { WaitBoard, Dragging, WaitNextLevel };

    void QueueSolution();
    // Clicks the way on out of the screen on top, if one is ready.
    void Continue();
    void Finish(int exitCode);

    engine::App& app_;
    GameManager& hub_;
    PrefStore& prefs_;
    int levels_;
    int played_ = 0;
    Phase phase_ = Phase::WaitBoard;
    int levelAtWin_ = 0;
    std::deque<engine::Vec2> path_;
    engine::Vec2 last_;
    bool pressed_ = false;
    double lastProgress_ = 0;
    double dragEnded_ = 0;
    bool finished_ = false;
};

}  // namespace game
