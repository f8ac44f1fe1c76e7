/*
 * Holds the one event table that all listener signatures share, and builds the readable texts of
 * its errors: Readable shortens a type's name and Fill puts it into a message.
 */
#include "foundation/QBroadcast.h"

#include <cxxabi.h>

#include <cstdlib>

namespace QGF {

std::map<std::string, QBroadcast::Entry, std::less<>> QBroadcast::m_EventTable;

std::string QBroadcast::Readable(const char* mangled) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // Copied before the buffer is freed; when demangling fails, the mangled name stands in.
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    const std::string_view longString =
        "std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >";
    for (size_t at; (at = name.find(longString)) != std::string::npos;) {
        name.replace(at, longString.size(), "std::string");
    }
    // Must run after the replacement above, whose search text itself ends in " >".
    for (size_t at; (at = name.find(" >")) != std::string::npos;) name.erase(at, 1);
    return name;
}

std::string QBroadcast::Fill(std::string_view text, std::string_view name, std::string_view registered,
                             std::string_view offered) {
    std::string out(text);
    const std::pair<std::string_view, std::string_view> slots[] = {
        {"{0}", name}, {"{1}", registered}, {"{2}", offered}};
    for (const auto& [slot, value] : slots) {
        // An absent slot is skipped, so texts with only {0} work too.
        if (const size_t at = out.find(slot); at != std::string::npos) out.replace(at, slot.size(), value);
    }
    return out;
}

}  // namespace QGF
