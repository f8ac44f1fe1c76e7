#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sdk/PairList.h"

namespace sdk::bridge {
class Mgr;
}

namespace sdk::analy {

// Extra key/value pairs of an event, sent in this order.
using TrackParams = std::vector<std::pair<std::string, std::string>>;

// One analytics event being built. An absent value (nullopt) is left out of the wire form,
// and putting it removes a value set before under that key.
class Track {
  public:
    static constexpr const char* EbKey1 = "eb_key1";
    static constexpr const char* EbKey2 = "eb_key2";
    static constexpr int Src512 = 512;  // ordinary events
    static constexpr int Src513 = 513;  // special events (share feature only)

    Track(int16_t src, std::string name) : _src(src), _name(std::move(name)) {}

    Track& Put(const std::string& key, const std::optional<std::string>& value);
    Track& Put(const std::string& key, const char* value) {
        return Put(key, std::optional<std::string>(value));
    }
    Track& Put(const std::string& key, int value);
    Track& Put(const std::string& key, int64_t value);
    Track& Put(const std::string& key, bool value);
    Track& Put1(const std::optional<std::string>& value) { return Put(EbKey1, value); }
    Track& Put1(int value) { return Put(EbKey1, value); }
    Track& Put2(const std::optional<std::string>& value) { return Put(EbKey2, value); }
    Track& Put2(int value) { return Put(EbKey2, value); }
    Track& Put12(const std::optional<std::string>& value1, const std::optional<std::string>& value2);
    Track& Put12(int value1, int value2);
    Track& Put(const TrackParams& keyValues);

    int Src() const { return _src; }
    const std::string& Name() const { return _name; }
    // key + "," + value + "#" for each pair in insertion order; empty without values.
    std::string Expands() const { return _dictionary.WireText(); }

    // Sends the event through the bridge.
    void Commit(bridge::Mgr& mgr) const;

  private:
    int16_t _src;
    std::string _name;
    PairList _dictionary;
};

}  // namespace sdk::analy
