/*
 * Turns locale names into one of the game's language codes: each is cut at its first separator and
 * lowercased, and the first that Localization supports is returned.
 */
#include "sdk/bridge/proxy/DesktopLanguage.h"

#include <cctype>

#include "foundation/Localization.h"

namespace sdk::bridge::proxy {
namespace {

// "pt_BR.UTF-8@euro" -> "pt"; the language part in lower case.
std::string LanguagePart(const std::string& locale) {
    std::string code;
    for (char c : locale) {
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        // Without the cast, a byte above 127 could reach tolower as a negative value, which it
        // does not accept.
        code.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return code == "id" ? "in" : code;
}

}  // namespace

std::string DesktopLanguage(std::span<const std::string> locales) {
    for (const std::string& locale : locales) {
        const std::string code = LanguagePart(locale);
        if (Localization::IsSupported(code)) return code;
    }
    return "en";
}

}  // namespace sdk::bridge::proxy
