/*
 * Turns a level number into two states of a sliding fill, before and after the level counts, and
 * animates from one to the other. The computed struct is plain data, passed by value into the
 * coroutine, so it stays valid across the wait.
 */
#include "ui/BoxProgress.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/gfx/Text.h"

namespace ui {

namespace {

void SetPercent(engine::Node* label, int percent) {
    if (!label) return;
    if (auto* text = label->GetComponent<engine::Text>()) text->SetText(PercentText(percent));
}

}  // namespace

BoxProgress ComputeBoxProgress(int levelIndex, int interval, float width) {
    if (interval < 1) {
        engine::Log::Error("BoxInterval " + std::to_string(interval) + " is not a level count; using 1");
        interval = 1;
    }
    BoxProgress p;
    // With interval 5 and width 500, level 7 gives plan 2, dest -300, before -400 and 20% to 40%.
    // Level 10 gives plan 0, read as a full bar: dest 0, before -100 and 80% to 100%.
    p.plan = levelIndex % interval;
    // The remainder of a negative level is negative in C++, so -1 with interval 5 becomes 4.
    if (p.plan < 0) p.plan += interval;
    p.dest = p.plan == 0 ? 0.0f : width * (-static_cast<float>(interval - p.plan) / interval);
    p.before = p.dest - width / interval;
    p.fromPercent = ((p.plan == 0 ? interval : p.plan) * 100 - 100) / interval;
    p.toPercent = p.plan == 0 ? 100 : p.plan * 100 / interval;
    return p;
}

std::string PercentText(int percent) {
    return std::to_string(percent) + "%";
}

void ShowBoxProgressBefore(engine::Node* fill, engine::Node* label, const BoxProgress& progress) {
    if (fill) fill->SetLocalPosition({progress.before, 0});
    SetPercent(label, progress.fromPercent);
}

engine::Routine AdvanceBoxProgress(engine::NodeHandle fill, engine::NodeHandle label, BoxProgress progress) {
    ShowBoxProgressBefore(fill.Get(), label.Get(), progress);
    co_await engine::Wait(1.0f);
    // Looked up again because the node may have been destroyed during the wait.
    engine::Node* fillNode = fill.Get();
    if (!fillNode) co_return;
    engine::TweenManager& tweens = fillNode->GetWorld()->Tweens();
    tweens.LocalMove(fillNode, {progress.dest, 0}, 0.3f);
    tweens.Virtual(fillNode, static_cast<float>(progress.fromPercent), static_cast<float>(progress.toPercent),
                   0.3f, [label](float value) { SetPercent(label.Get(), static_cast<int>(value)); });
}

}  // namespace ui
