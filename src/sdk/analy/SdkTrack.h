/*
 * Offers static shortcuts over Track for both event types. The builders return the event so that
 * the caller can add pairs before committing it, while the Commit variants send it straight away
 * and keep nothing.
 */
#pragma once
#include <optional>
#include <string>

#include "sdk/analy/Track.h"

namespace sdk::analy {

// Builds (and optionally sends through bridge::Mgr::Instance) events of the two types.
class SdkTrack {
  public:
    using Value = std::optional<std::string>;

    static Track Track512(const std::string& name, const Value& value1 = {}, const Value& value2 = {},
                          const TrackParams& keyValues = {});
    // The ints have no defaults on purpose of overload choice: a call with the name alone resolves
    // to the optional form, and defaults here would make it ambiguous.
    static Track Track512(const std::string& name, int value1, int value2, const TrackParams& keyValues = {});
    static Track Track513(const std::string& name, const Value& value1 = {}, const Value& value2 = {},
                          const TrackParams& keyValues = {});
    static Track Track513(const std::string& name, int value1, int value2, const TrackParams& keyValues = {});

    // Needs Mgr::Instance to be set, unlike the builders above, which touch no bridge.
    static void Track512Commit(const std::string& name, const Value& value1 = {}, const Value& value2 = {},
                               const TrackParams& keyValues = {});
    static void Track512Commit(const std::string& name, int value1, int value2,
                               const TrackParams& keyValues = {});
    static void Track513Commit(const std::string& name, const Value& value1 = {}, const Value& value2 = {},
                               const TrackParams& keyValues = {});
    static void Track513Commit(const std::string& name, int value1, int value2,
                               const TrackParams& keyValues = {});
};

}  // namespace sdk::analy
