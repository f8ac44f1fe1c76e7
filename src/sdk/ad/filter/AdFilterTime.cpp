/*
 * Keeps a minimum time between ads by comparing the device clock with a stored time. OnShow writes
 * the current time as text, and Filter reads it back and compares the gap with the interval.
 * Filter writes no record, so repeated checks do not change the outcome by themselves.
 */
#include "sdk/ad/filter/AdFilterTime.h"

#include <cstdlib>

#include "engine/Log.h"
#include "foundation/NumberText.h"
#include "foundation/PrefKeys.h"
#include "sdk/SdkLog.h"
#include "sdk/ad/position/AdPosition.h"

namespace sdk::ad::filter {

AdFilterTime::AdFilterTime(bridge::Mgr& mgr, PrefStore& store, DeviceClock clock, const std::string& name,
                           std::string abName, std::string abKey, int intervalTime, bool needResetEverDay)
    : AbNumberFilter(mgr, store, PrefKeys::AdFilterTime(name).name, std::move(abName), std::move(abKey),
                     intervalTime, needResetEverDay),
      clock_(std::move(clock)) {}

// Text that does not parse and negative numbers both become 0, which reads as an ad shown in 1970.
// A damaged record therefore does not block ads; it is replaced at the next OnShow.
int64_t AdFilterTime::LastShown() const {
    const std::string text = store_.GetString(_key, "0");
    auto value = NumberText::ParseLong(text);
    if (!value || *value < 0) {
        engine::Log::Warning("AdFilterTime: unreadable record " + _key + " = \"" + text + "\", taken as 0");
        return 0;
    }
    return *value;
}

bool AdFilterTime::Filter(const position::AdPosition& position) {
    const int64_t last = LastShown();
    const int interval = RefreshNumber();
    // Zero or less turns the time rule off, whatever the record says.
    if (interval <= 0) {
        SdkLog::Log(position.LogTag(), "---AdFilterTime:YES", "---target:0");
        return true;
    }
    // A clock moved back by 10 seconds right after an ad counts as 10 seconds passed.
    const int64_t d = std::llabs(clock_() - last);
    // The interval is in seconds and the gap in milliseconds: 30 becomes 30000, so a gap of 29999
    // is refused and 30000 passes. Floats hold whole numbers exactly up to 16777216, so gaps
    // beyond about 4.6 hours are rounded by a few milliseconds.
    const bool yes = static_cast<float>(interval) * 1000.0f <= static_cast<float>(d);
    SdkLog::Log(position.LogTag(), "---AdFilterTime:", yes ? "YES" : "NO",
                "---hasTime:" + Text(static_cast<int64_t>(d / 1000)) + "'s",
                "---target：" + Text(interval) + "'s");
    return yes;
}

void AdFilterTime::OnShow(const position::AdPosition& position) {
    SdkLog::Log(position.LogTag(), "AdFilterTime:,OnShow()");
    store_.SetString(_key, Text(static_cast<int64_t>(clock_())));
    store_.Save();
}

void AdFilterTime::Reset() {
    // A record of "0" lets the next check pass as if no ad had been shown.
    if (_needResetEverDay) store_.SetString(_key, "0");
    store_.Save();
}

}  // namespace sdk::ad::filter
