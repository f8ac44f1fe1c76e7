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
    return networkReachable_ ? networkReachable_() : true;
}

void QUtil::Vibrate(long milliseconds) const {
    if (!Vibration::Instance) {
        engine::Log::Debug("QUtil: no vibrator installed");
        return;
    }
    Vibration::Instance->Vibrate(milliseconds);
}

engine::Tween QUtil::Delay2Do(float seconds, std::function<void()> onComplete, std::function<void()> onStep) {
    if (!tweens_) {
        engine::Log::Error("QUtil: Delay2Do needs the tween manager");
        return {};
    }
    auto tween = tweens_->Virtual(nullptr, seconds, 0.0f, seconds, [step = std::move(onStep)](float) {
        if (step) step();
    });
    tween.SetEase(engine::Ease::Linear);
    if (onComplete) tween.OnComplete(std::move(onComplete));
    return tween;
}

}  // namespace QGF
