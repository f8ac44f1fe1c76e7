#pragma once
#include <cstdint>
#include <string>

#include "sdk/PairList.h"

namespace sdk::ad {

// Key/value context sent with an ad call; the SDK receives WireText().
class AdEvent {
  public:
    static constexpr const char* Key1 = "ext_key1";
    static constexpr const char* Key2 = "ext_key2";

    AdEvent& Put(const std::string& key, const std::string& value);
    AdEvent& Put(const std::string& key, const char* value) { return Put(key, std::string(value)); }
    AdEvent& Put(const std::string& key, int value);
    AdEvent& Put(const std::string& key, int64_t value);
    AdEvent& Put(const std::string& key, bool value);
    AdEvent& Put1(const std::string& value) { return Put(Key1, value); }
    AdEvent& Put2(const std::string& value) { return Put(Key2, value); }
    AdEvent& Put12(const std::string& value1, const std::string& value2);

    const PairList& Pairs() const { return pairs_; }
    std::string WireText() const { return pairs_.WireText(); }

  private:
    PairList pairs_;
};

// The text handed to the SDK: an absent event travels as empty text.
inline std::string WireText(const AdEvent* event) {
    return event ? event->WireText() : std::string();
}

}  // namespace sdk::ad
