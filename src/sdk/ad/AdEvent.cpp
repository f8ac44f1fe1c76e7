/*
 * Collects the key/value context of an ad call. The typed overloads convert to text and end in the
 * string one, which alone writes to the list; returning the event itself lets calls be chained.
 */
#include "sdk/ad/AdEvent.h"

#include "sdk/Text.h"

namespace sdk::ad {

AdEvent& AdEvent::Put(const std::string& key, const std::string& value) {
    pairs_.Set(key, value);
    return *this;
}

AdEvent& AdEvent::Put(const std::string& key, int value) {
    return Put(key, Text(value));
}
AdEvent& AdEvent::Put(const std::string& key, int64_t value) {
    return Put(key, Text(value));
}
AdEvent& AdEvent::Put(const std::string& key, bool value) {
    return Put(key, Text(value));
}

AdEvent& AdEvent::Put12(const std::string& value1, const std::string& value2) {
    Put1(value1);
    return Put2(value2);
}

}  // namespace sdk::ad
