/*
 * Builds type 512 and 513 events through one shared template and, in the Commit variants, sends
 * them at once. A Commit method calls the builder of the same type and value kind, then hands the
 * finished Track to the bridge.
 */
#include "sdk/analy/SdkTrack.h"

#include "sdk/bridge/Mgr.h"

namespace sdk::analy {

namespace {

// V picks the Put12 overload. With optional strings an absent value is left out; with ints both
// values are written, zero included.
template <class V>
Track Build(int16_t src, const std::string& name, const V& value1, const V& value2,
            const TrackParams& keyValues) {
    Track track(src, name);
    track.Put12(value1, value2);
    // The extra pairs go in after the two values, so new keys follow them in the wire text.
    track.Put(keyValues);
    return track;
}

}  // namespace

Track SdkTrack::Track512(const std::string& name, const Value& value1, const Value& value2,
                         const TrackParams& keyValues) {
    return Build(Track::Src512, name, value1, value2, keyValues);
}

Track SdkTrack::Track512(const std::string& name, int value1, int value2, const TrackParams& keyValues) {
    return Build(Track::Src512, name, value1, value2, keyValues);
}

Track SdkTrack::Track513(const std::string& name, const Value& value1, const Value& value2,
                         const TrackParams& keyValues) {
    return Build(Track::Src513, name, value1, value2, keyValues);
}

Track SdkTrack::Track513(const std::string& name, int value1, int value2, const TrackParams& keyValues) {
    return Build(Track::Src513, name, value1, value2, keyValues);
}

// Mgr::Instance is dereferenced without a check, so the bridge manager must be set before a Commit
// variant is called.
void SdkTrack::Track512Commit(const std::string& name, const Value& value1, const Value& value2,
                              const TrackParams& keyValues) {
    Track512(name, value1, value2, keyValues).Commit(*bridge::Mgr::Instance);
}

void SdkTrack::Track512Commit(const std::string& name, int value1, int value2, const TrackParams& keyValues) {
    Track512(name, value1, value2, keyValues).Commit(*bridge::Mgr::Instance);
}

void SdkTrack::Track513Commit(const std::string& name, const Value& value1, const Value& value2,
                              const TrackParams& keyValues) {
    Track513(name, value1, value2, keyValues).Commit(*bridge::Mgr::Instance);
}

void SdkTrack::Track513Commit(const std::string& name, int value1, int value2, const TrackParams& keyValues) {
    Track513(name, value1, value2, keyValues).Commit(*bridge::Mgr::Instance);
}

}  // namespace sdk::analy
