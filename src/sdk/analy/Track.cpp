/*
 * Fills an event's pair list and sends it. The int, int64_t and bool overloads turn their value
 * into text and join the optional-string Put, where the list is changed; Commit passes the pairs
 * to the bridge as one string.
 */
#include "sdk/analy/Track.h"

#include "sdk/Text.h"
#include "sdk/bridge/Mgr.h"

namespace sdk::analy {

Track& Track::Put(const std::string& key, const std::optional<std::string>& value) {
    if (key.empty()) return *this;
    if (value) {
        _dictionary.Set(key, *value);
    } else {
        _dictionary.Remove(key);
    }
    return *this;
}

Track& Track::Put(const std::string& key, int value) {
    return Put(key, Text(value));
}
Track& Track::Put(const std::string& key, int64_t value) {
    return Put(key, Text(value));
}
Track& Track::Put(const std::string& key, bool value) {
    return Put(key, Text(value));
}

Track& Track::Put12(const std::optional<std::string>& value1, const std::optional<std::string>& value2) {
    // An absent value is skipped here, so one set earlier survives; calling Put1 with it would
    // remove that value.
    if (value1) Put1(value1);
    if (value2) Put2(value2);
    return *this;
}

Track& Track::Put12(int value1, int value2) {
    Put1(value1);
    return Put2(value2);
}

Track& Track::Put(const TrackParams& keyValues) {
    for (const auto& [key, value] : keyValues) Put(key, value);
    return *this;
}

// The event is not changed by sending, so committing it twice sends it twice.
void Track::Commit(bridge::Mgr& mgr) const {
    mgr.Track(_src, _name, Expands());
}

}  // namespace sdk::analy
