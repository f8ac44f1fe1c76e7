/*
 * Passes vibration requests to the installed Vibration, if there is one, and turns a tween into a
 * delay timer. The vibrator is looked up at each call, so it may be installed or replaced after
 * this object is built.
 */
#include "foundation/QUtil.h"

#include <utility>

#include "foundation/Vibration.h"

namespace QGF {

QUtil* QUtil::Instance = nullptr;

QUtil::QUtil(const engine::Files& files, engine::TweenManager* tweens, std::function<bool()> networkReachable,
             RecordCipher cipher)
    : RecordStorage(files, std::move(cipher)),
      tweens_(tweens),
      networkReachable_(std::move(networkReachable)) {}

bool QUtil::IsNetworkReachability() const {
    // Without a probe the network counts as reachable.
    return networkReachable_ ? networkReachable_() : true;
}

namespace {

Vibration* Vibrator() {
    if (!Vibration::Instance) engine::Log::Debug("QUtil: no vibrator installed");
    return Vibration::Instance;
}

}  // namespace

void QUtil::Vibrate() const {
    if (Vibration* v = Vibrator()) v->Vibrate();
}

void QUtil::Vibrate(long milliseconds) const {
    if (Vibration* v = Vibrator()) v->Vibrate(milliseconds);
}

void QUtil::Vibrate(std::span<const long> pattern, int repeat) const {
    if (Vibration* v = Vibrator()) v->Vibrate(pattern, repeat);
}

void QUtil::Cancel() const {
    if (Vibration* v = Vibrator()) v->Cancel();
}

bool QUtil::isAndroid() {
#ifdef __ANDROID__
    return true;
#else
    return false;
#endif
}

engine::Tween QUtil::Delay2Do(float seconds, std::function<void()> onComplete, std::function<void()> onStep) {
    // Without a manager the returned tween is empty and neither callback ever runs.
    if (!tweens_) {
        engine::Log::Error("QUtil: Delay2Do needs the tween manager");
        return {};
    }
    // The tween's value is ignored; only its steps and its end matter. onStep may be empty, and
    // calling an empty std::function would throw.
    auto tween = tweens_->Virtual(nullptr, seconds, 0.0f, seconds, [step = std::move(onStep)](float) {
        if (step) step();
    });
    tween.SetEase(engine::Ease::Linear);
    if (onComplete) tween.OnComplete(std::move(onComplete));
    return tween;
}

}  // namespace QGF
