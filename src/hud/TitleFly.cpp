// The HUD's reward animations: a counter counts up from the balance before the reward to
// the stored balance while its button pulses, then the button goes back to its own parent.
#include <cmath>
#include <memory>

#include "config/ABSwitch.h"
#include "economy/Data.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/gfx/Text.h"
#include "foundation/AudioManager.h"
#include "foundation/NumberText.h"
#include "foundation/PrefKeys.h"
#include "game/GameManager.h"
#include "hud/TitlePanel.h"
#include "ui/Required.h"

namespace ui {

namespace {

constexpr std::string_view kPanel = "TitlePanel";

void Sound(std::string_view name) {
    if (auto* audio = AudioManager::Instance) audio->PlaySFX(name);
}

void PlayEffect(engine::Node* node) {
    if (!node) return;
    if (auto* fx = node->GetComponent<engine::ParticleSystem>()) fx->Play();
}

void SetLabel(engine::Node* node, const std::string& value) {
    if (!node) return;
    if (auto* text = node->GetComponent<engine::Text>()) text->SetText(value);
}

// Whoever moved the button into their own panel gets it back in its place.
void ReturnTo(engine::Node* button, engine::Node* parent) {
    // A button that never left its parent is not attached again.
    if (button && parent && button->Parent() != parent) button->SetParent(parent, true);
}

}  // namespace

void TitlePanel::Pulse(engine::Node* button, float timer, bool linear) {
    engine::TweenManager& tweens = GetWorld()->Tweens();
    engine::Sequence pulse = tweens.CreateSequence(button);
    engine::Tween up = tweens.Scale(button, 1.2f, timer * 2 / 3);
    engine::Tween down = tweens.Scale(button, 1.0f, timer / 3);
    if (linear) {
        up.SetEase(engine::Ease::Linear);
        down.SetEase(engine::Ease::Linear);
    }
    pulse.Append(up).Append(down);
}

// Drives a label from one amount to another while the button pulses, then waits for the pause and
// hands the button back. The two formatters allow one text while the number runs and another once
// it has stopped.
void TitlePanel::CountUp(engine::Node* button, engine::Node* label, double from, double to, float timer,
                         float pause, std::function<std::string(double)> running,
                         std::function<std::string(double)> settled, engine::Node* returnParent,
                         std::string logLine) {
    Pulse(button, timer, false);
    // The getter, the setter and the completion step all use this number after CountUp has
    // returned, so they own it jointly.
    auto value = std::make_shared<double>(from);
    engine::TweenManager& tweens = GetWorld()->Tweens();
    // The label is looked up again on each step, and SetLabel ignores it if the node is gone by
    // then.
    engine::NodeHandle labelHandle = label->Handle();
    tweens
        .To<double>(
            label, [value] { return *value; },
            [value, labelHandle, running](double v) {
                *value = v;
                SetLabel(labelHandle.Get(), running(v));
            },
            to, timer)
        .SetEase(engine::Ease::Linear)
        .OnComplete([this, value, labelHandle, settled, pause, button, returnParent, logLine] {
            SetLabel(labelHandle.Get(), settled(*value));
            // The delay belongs to the panel's node, not to the label. The button is back under
            // its parent before btnClick is set, the flag CounterButton checks before it opens a
            // screen.
            GetWorld()->Tweens().Delay(GetNode(), pause, [button, returnParent, logLine] {
                ReturnTo(button, returnParent);
                engine::Log::Info(logLine);
                if (auto* hub = ui::Required<game::GameManager>(kPanel)) hub->btnClick = true;
            });
        });
}

// Debris has no counter to run, so only the button pulses, and the value and the debris type go
// unused. The other kinds go to Roll.
void TitlePanel::Fly(game::FlyObj flyObj, double _value, game::DebrisType, float _timer, float _pause) {
    if (flyObj != game::FlyObj::Debris) {
        Roll(flyObj, _value, _timer, _pause);
        return;
    }
    Sound("get gift");
    Pulse(prizeCenterBtn, _timer, true);
    // Timer plus pause is the same total wait as in CountUp, so a timer of 1 and a pause of 0.5
    // return the button after 1.5 seconds.
    GetWorld()->Tweens().Delay(GetNode(), _timer + _pause, [this] {
        ReturnTo(prizeCenterBtn, debrisReturnPar);
        engine::Log::Info("碎片增长！！");
        if (auto* hub = ui::Required<game::GameManager>(kPanel)) hub->btnClick = true;
    });
}

// The reward must already be in the stored balance, because the start of the count is worked out
// backwards from it. Also called directly through the hub's exchangeRoll.
void TitlePanel::Roll(game::FlyObj flyObj, double _value, float _timer, float _pause) {
    game::GameManager* hub = ui::Required<game::GameManager>(kPanel);
    config::ABSwitch* switches = ui::Required<config::ABSwitch>(kPanel);
    if (!hub || !switches) return;
    if (flyObj == game::FlyObj::Money) {
        Sound("get dollar");
        PlayEffect(moneyEffect);
        const double end = switches->MoneyCount();
        // The reward is converted before it is subtracted: with a balance of 12.5, a rate of 2 and
        // a reward of 1, the counter runs from 10.5 to 12.5.
        const double start = end - switches->ExchangeRate() * _value;
        // The symbol and both formats are read once and copied into the formatters, so a running
        // count keeps them if the settings change.
        const std::string symbol = switches->CurrencySymbol();
        economy::Data* data = economy::Data::Instance;
        const std::string runningFormat = data ? data->DigitsV() : "0.";
        const std::string settledFormat = data ? data->Digits() : "0.";
        CountUp(
            moneyBtn, moneyBtn->Child(0), start, end, _timer, _pause,
            [symbol, runningFormat](double v) { return symbol + NumberText::Format(v, runningFormat); },
            [symbol, settledFormat](double v) { return symbol + NumberText::Format(v, settledFormat); },
            moneyAmazonReturnPar, "美金增长！！");
    } else if (flyObj == game::FlyObj::Amazon) {
        Sound("get Amazon");
        PlayEffect(amazonEffect);
        const double end = Get(hub->Prefs(), PrefKeys::AmazonCount);
        // Unlike money, this amount is subtracted without an exchange rate.
        const double start = end - _value;
        const bool audit = switches->RiskAversion();
        CountUp(
            cardBtn, cardBtn->Child(0), start, end, _timer, _pause,
            [audit](double v) {
                // Outside audit the running number drops its fraction, so 2.7 shows as 2 until the
                // settled text replaces it.
                return audit ? NumberText::Format(v, "0.000")
                             : std::to_string(static_cast<long long>(std::trunc(v)));
            },
            [](double v) { return NumberText::Format(v, "0.###"); }, moneyAmazonReturnPar, "亚马逊增长！！");
    }
}

}  // namespace ui
