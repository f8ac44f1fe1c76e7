#include "config/DollarBalance.h"

#include <cmath>
#include <optional>
#include <string>

#include "engine/Log.h"
#include "foundation/NumberText.h"
#include "foundation/PrefKeys.h"

namespace config {

double ReadDollarBalance(const PrefStore& store) {
    const std::string text = Get(store, PrefKeys::MoneyCount);
    const std::optional<double> value = NumberText::ParseDouble(text);
    if (!value || !std::isfinite(*value)) {
        engine::Log::Error("MoneyCount: unreadable balance text \"" + text + "\", counted as 0");
        return 0;
    }
    return *value;
}

}  // namespace config
