// Record files: the input is read both as a file's bytes (deciphered, then read as the
// order book) and as a record's JSON text (enciphered as the game writes it, deciphered
// back, then read). A text comes back from its file unchanged, and an order book read,
// clamped and written reads back to the same text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "cashout/OrderItem.h"
#include "foundation/JsonRecord.h"
#include "foundation/RecordStorage.h"

namespace {

void ReadOrderBook(std::string_view json) {
    auto book = JsonRecord::FromText<cashout::OrderCount>(json);
    if (!book) return;
    cashout::ClampEnumerations(*book);
    const std::string written = JsonRecord::ToText(*book);
    auto again = JsonRecord::FromText<cashout::OrderCount>(written);
    BP_FUZZ_CHECK(again);
    BP_FUZZ_CHECK(!cashout::ClampEnumerations(*again));
    BP_FUZZ_CHECK(JsonRecord::ToText(*again) == written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    static const RecordCipher cipher;

    if (const auto json = RecordStorage::DecodeFile(cipher, input)) ReadOrderBook(*json);

    const auto file = RecordStorage::EncodeFile(cipher, input);
    BP_FUZZ_CHECK(file);
    const auto back = RecordStorage::DecodeFile(cipher, *file);
    BP_FUZZ_CHECK(back && *back == input);
    ReadOrderBook(input);
    return 0;
}
