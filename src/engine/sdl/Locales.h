#pragma once
#include <string>
#include <vector>

#include "engine/automation/Options.h"

namespace engine {

// The user's locale preferences, most preferred first: what SDL reports ("th_TH"), then
// the first of LC_ALL, LC_MESSAGES and LANG that is set ("th_TH.UTF-8").
std::vector<std::string> PreferredLocales(const EnvLookup& env);

}  // namespace engine
