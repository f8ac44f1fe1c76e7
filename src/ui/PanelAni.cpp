/*
 * Runs pop-up entrances and exits as tweens chained through completion callbacks. An entrance puts
 * its nodes in their start state at once, then the end of the mask's fade brings in the buttons,
 * so without a mask that later part does not run. An exit calls the listener removal first, then
 * starts its fades and shrinks side by side. Callbacks keep handles and look the nodes up again,
 * because a node can be destroyed while a tween is running.
 */
#include "ui/PanelAni.h"

#include "engine/Node.h"
#include "engine/World.h"

namespace ui::PanelAni {

namespace {

engine::TweenManager& Tweens(engine::Node* node) {
    return node->GetWorld()->Tweens();
}

// Activates the body first, since ShrinkOut leaves it inactive and a hidden panel may be opened
// again.
void SpringIn(engine::Node* bg) {
    if (!bg) return;
    bg->SetActive(true);
    bg->SetLocalScale(0.5f);
    Tweens(bg).Scale(bg, 1.0f, 1.0f).SetEase(engine::Ease::OutElastic);
}

// Calls done exactly once if the tween completes, and immediately when there is no body, so a
// caller that closes its panel from done is not left waiting.
void ShrinkOut(engine::Node* bg, Callback done = {}) {
    if (!bg) {
        if (done) done();
        return;
    }
    Tweens(bg)
        .Scale(bg, 0.5f, 0.3f)
        .SetEase(engine::Ease::InBack, 1.0f)
        .OnComplete([h = bg->Handle(), done = std::move(done)] {
            // Hidden before done runs, because done may destroy the panel and this node with it.
            if (engine::Node* n = h.Get()) n->SetActive(false);
            if (done) done();
        });
}

void ClearMask(engine::Node* mask) {
    if (mask) mask->SetColor(engine::Color::Black().WithAlpha(0));
}

engine::Tween FadeTo(engine::Node* node, float alpha, float duration) {
    return Tweens(node).Fade(node, alpha, duration);
}

// Grows from whatever scale the node has now, so callers set it to zero beforehand to get the full
// pop.
engine::Tween Pop(engine::Node* node, float duration) {
    return Tweens(node).Scale(node, 1.0f, duration).SetEase(engine::Ease::OutElastic);
}

void OpenWithMask(engine::Node* bg, engine::Node* mask, engine::Node* closeBtn, float maskAlpha) {
    SpringIn(bg);
    if (closeBtn) closeBtn->SetColor(engine::Color::White().WithAlpha(0));
    if (!mask) return;
    ClearMask(mask);
    // The close button starts its fade only when the mask has finished, so it reaches 0.78 about
    // one second after opening.
    FadeTo(mask, maskAlpha, 0.5f).OnComplete([h = closeBtn ? closeBtn->Handle() : engine::NodeHandle()] {
        if (engine::Node* btn = h.Get()) FadeTo(btn, 0.78f, 0.5f);
    });
}

}  // namespace

void OpenAni1(engine::Node* bg, engine::Node* mask, engine::Node* closeBtn) {
    OpenWithMask(bg, mask, closeBtn, 0.78f);
}

void OpenAni4(engine::Node* bg, engine::Node* mask, engine::Node* closeBtn) {
    OpenWithMask(bg, mask, closeBtn, 1.0f);
}

void CloseAni1(engine::Node* bg, engine::Node* mask, const Callback& removeListener, Callback aciton,
               engine::Node* closeBtn) {
    // Called before any tween starts, so that presses during the exit no longer reach the
    // listeners it removes.
    if (removeListener) removeListener();
    if (closeBtn) FadeTo(closeBtn, 0, 0.3f);
    if (mask) FadeTo(mask, 0, 0.4f);
    // The action fires when the body's 0.3 s shrink ends, not when the 0.4 s mask fade does.
    ShrinkOut(bg, std::move(aciton));
}

void OpenAni2(engine::Node* bg, engine::Node* mask, engine::Node* roll, engine::Node* doubleBtn,
              engine::Node* nothanksBtn, int levelIndex, float noThankInterval) {
    SpringIn(bg);
    // Zeroed up front, before the mask check, so none of them shows at full size before its turn.
    for (engine::Node* n : {roll, doubleBtn, nothanksBtn}) {
        if (n) n->SetLocalScale(0.0f);
    }
    if (!mask) return;
    ClearMask(mask);
    auto handle = [](engine::Node* n) { return n ? n->Handle() : engine::NodeHandle(); };
    // Each step starts the next: the mask ends at 0.5 s, the roll at 1.0 and the double button at
    // 1.5. With an interval of 2, the last button starts to grow at 3.5 and is full at 4.5. A null
    // or destroyed node ends the chain at its step.
    FadeTo(mask, 1.0f, 0.5f)
        .OnComplete(
            [r = handle(roll), d = handle(doubleBtn), t = handle(nothanksBtn), levelIndex, noThankInterval] {
                engine::Node* rollNode = r.Get();
                if (!rollNode) return;
                Pop(rollNode, 0.5f).OnComplete([d, t, levelIndex, noThankInterval] {
                    engine::Node* doubleNode = d.Get();
                    if (!doubleNode) return;
                    Pop(doubleNode, 0.5f).OnComplete([t, levelIndex, noThankInterval] {
                        engine::Node* thanks = t.Get();
                        // Levels up to 3 stop here, leaving the button at the zero scale set
                        // above.
                        if (!thanks || levelIndex <= 3) return;
                        // Held at zero for the interval, then popped in.
                        Tweens(thanks)
                            .Scale(thanks, 0.0f, noThankInterval)
                            .SetEase(engine::Ease::OutElastic)
                            .OnComplete([t] {
                                if (engine::Node* n = t.Get()) Pop(n, 1.0f);
                            });
                    });
                });
            });
}

// Takes no completion action, unlike CloseAni1, so a caller that needs to follow the exit must
// time it separately.
void CloseAni2(engine::Node* bg, engine::Node* mask, engine::Node* roll, engine::Node* doubleBtn,
               engine::Node* nothanksBtn, const Callback& removeListener) {
    if (removeListener) removeListener();
    if (mask) FadeTo(mask, 0, 0.4f);
    for (engine::Node* n : {roll, doubleBtn, nothanksBtn}) {
        if (n) Tweens(n).Scale(n, 0.0f, 0.3f);
    }
    ShrinkOut(bg);
}

void OpenAni3(engine::Node* bg, engine::Node* mask, engine::Node* getBtn) {
    SpringIn(bg);
    if (getBtn) getBtn->SetLocalScale(0.0f);
    if (!mask) return;
    ClearMask(mask);
    // The button's pop waits for the mask, so it runs from 0.5 s to 1.5 s after opening.
    FadeTo(mask, 0.78f, 0.5f).OnComplete([h = getBtn ? getBtn->Handle() : engine::NodeHandle()] {
        if (engine::Node* btn = h.Get()) Pop(btn, 1.0f);
    });
}

void CloseAni3(engine::Node* bg, engine::Node* mask, engine::Node* doubleBtn,
               const Callback& removeListener) {
    if (removeListener) removeListener();
    if (mask) FadeTo(mask, 0, 0.4f);
    if (doubleBtn) Tweens(doubleBtn).Scale(doubleBtn, 0.0f, 0.3f);
    // Passes no callback: the body is still deactivated at the end, but nobody is told.
    ShrinkOut(bg);
}

}  // namespace ui::PanelAni
