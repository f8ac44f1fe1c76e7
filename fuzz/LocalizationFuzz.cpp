// The localisation table's text through its reader. The rows it keeps, written back as a
// table, read as the same rows: no text is lost or moved between columns.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

#include "FuzzCheck.h"
#include "foundation/Localization.h"

namespace {

bool SameRow(const LocalizationData& a, const LocalizationData& b) {
    return a.Key == b.Key && a.English == b.English && a.Portuguese == b.Portuguese && a.Malay == b.Malay &&
           a.Indonesian == b.Indonesian && a.Thai == b.Thai && a.Vietnamese == b.Vietnamese;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto rows = Localization::Parse(text);
    nlohmann::json table = {{"Data", nlohmann::json::array()}};
    for (const auto& row : rows)
        table["Data"].push_back({{"Key", row.Key},
                                 {"English", row.English},
                                 {"Portuguese", row.Portuguese},
                                 {"Malay", row.Malay},
                                 {"Indonesian", row.Indonesian},
                                 {"Thai", row.Thai},
                                 {"Vietnamese", row.Vietnamese}});
    const auto again = Localization::Parse(table.dump());
    BP_FUZZ_CHECK(again.size() == rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        BP_FUZZ_CHECK(SameRow(again[i], rows[i]));
        for (const auto language : Localization::kLanguages) rows[i].Text(language);
    }
    return 0;
}
