#pragma once
#include <span>
#include <string>

namespace sdk::bridge::proxy {

// The system language a desktop reports: the user's locale preferences, most preferred first
// ("th_TH.UTF-8", "pt-BR", "C"), mapped to the game's language codes. The first preference
// the game speaks wins ("id" is the table's "in"); with none of them, "en".
std::string DesktopLanguage(std::span<const std::string> locales);

}  // namespace sdk::bridge::proxy
