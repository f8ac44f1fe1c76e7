#pragma once
#include <map>
#include <vector>

#include "foundation/CallBack.h"

enum class LocalizationEventType : int {
    ChangeLanguage = 0,
};

// The localisation's own event bus: argument-less listeners per event type, used to tell
// every localised text that the language changed. Misuse throws QGF::EventBusError and
// leaves the table unchanged.
class LocalizationEvent {
  public:
    using CallBack = QGF::CallBack<>;

    static void AddListener(LocalizationEventType type, const CallBack& callback);
    static void RemoveListener(LocalizationEventType type, const CallBack& callback);
    static void BroadCast(LocalizationEventType type);

  private:
    // An entry without callbacks is an event that is known but has no listener.
    static std::map<LocalizationEventType, std::vector<CallBack>> dicEvents;
};
