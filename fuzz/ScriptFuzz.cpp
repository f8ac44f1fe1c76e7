// An automation script's text through the parser. Every command it yields has a name and
// words without blanks, taken from the rest of its line, in line order.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "engine/automation/Script.h"

namespace {

bool HasBlank(std::string_view word) {
    return word.find_first_of(" \t\r\v\f\n") != std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto commands = engine::ParseScript(text);
    int lastLine = 0;
    for (const auto& command : commands) {
        BP_FUZZ_CHECK(command.line > lastLine);
        lastLine = command.line;
        BP_FUZZ_CHECK(!command.name.empty() && !HasBlank(command.name));
        BP_FUZZ_CHECK(command.name.front() != '#');
        std::string_view rest = command.rest;
        for (const auto& word : command.args) {
            BP_FUZZ_CHECK(!word.empty() && !HasBlank(word));
            const size_t at = rest.find(word);
            BP_FUZZ_CHECK(at != std::string_view::npos);
            rest.remove_prefix(at + word.size());
        }
    }
    return 0;
}
