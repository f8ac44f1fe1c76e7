// The ad configuration's text through its reader: it must survive any text
// (the reader promises only to log and skip what it cannot use).
#include <cstddef>
#include <cstdint>
#include <string>

#include "sdk/QGF/QAdsData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    QGF::QAdsData::Parse(text);
    return 0;
}
