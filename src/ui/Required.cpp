#include "ui/Required.h"

#include <set>
#include <utility>

#include "engine/Log.h"

namespace ui {

void ReportMissing(std::string_view panel, std::string_view piece) {
    // A panel asks again every frame or tap; one line per pair says all there is to say.
    static std::set<std::pair<std::string, std::string>> reported;
    if (!reported.emplace(panel, piece).second) return;
    engine::Log::Error(std::string(panel) + ": " + std::string(piece) + " is missing");
}

}  // namespace ui
