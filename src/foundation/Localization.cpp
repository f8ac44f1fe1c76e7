/*
 * Looks up texts by key in a table with one column per language and keeps the chosen language in
 * the preferences. Init settles the language and loads the table, and GetValue runs it on first
 * use. SetLanguage only changes which column is read, as each row holds all the languages, and
 * then tells listeners.
 */
#include "foundation/Localization.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "foundation/LocalizationEvent.h"
#include "foundation/PrefKeys.h"

Localization* Localization::Instance = nullptr;

namespace {

// Column of the table for each language code, in the order of kLanguages.
constexpr std::array<const char*, 6> kColumns{"English",    "Portuguese", "Malay",
                                              "Indonesian", "Thai",       "Vietnamese"};

// A missing column gives an empty text silently, a non-text one gives it with a warning. The
// lookup later returns that empty text as it is, without falling back to English.
std::string Column(const nlohmann::json& row, const char* name, size_t index) {
    const auto it = row.find(name);
    if (it == row.end()) return {};
    if (!it->is_string()) {
        engine::Log::Warning("localisation: row " + std::to_string(index) + " has a non-text " + name);
        return {};
    }
    return it->get<std::string>();
}

}  // namespace

// Any code not listed here, "en" among them, reads the English column.
const std::string& LocalizationData::Text(std::string_view language) const {
    if (language == "pt") return Portuguese;
    if (language == "ms") return Malay;
    if (language == "in") return Indonesian;
    if (language == "th") return Thai;
    if (language == "vi") return Vietnamese;
    return English;
}

bool Localization::IsSupported(std::string_view code) {
    return std::find(kLanguages.begin(), kLanguages.end(), code) != kLanguages.end();
}

// The language source is only stored here; it is called in Init, not at construction.
Localization::Localization(PrefStore& prefs, const engine::Files& files,
                           std::function<std::string()> systemLanguage)
    : prefs_(prefs), files_(files), systemLanguage_(std::move(systemLanguage)) {}

Localization::Localization(PrefStore& prefs, const engine::Files& files, std::string systemLanguage)
    : Localization(prefs, files, [code = std::move(systemLanguage)] { return code; }) {}

void Localization::Init() {
    // While boo_ is unset, the system's language overwrites the stored one; later calls to Init
    // keep what is stored.
    if (!boo_) {
        Set(prefs_, PrefKeys::Language, systemLanguage_());
        boo_ = true;
    }
    curLanguage_ = Get(prefs_, PrefKeys::Language, curLanguage_);
    engine::Log::Info("当前语言：" + curLanguage_);
    // An unsupported code is replaced in the preferences and then read back, so the member and the
    // stored value agree.
    if (!IsSupported(curLanguage_)) Set(prefs_, PrefKeys::Language, std::string("en"));
    curLanguage_ = Get(prefs_, PrefKeys::Language, curLanguage_);
    engine::Log::Info("当前语言2：" + curLanguage_);
    LoadTable();
    initialised_ = true;
}

std::string Localization::GetValue(std::string_view key) {
    // A missing table is read once per run, not on every request.
    if (!initialised_) Init();
    const auto it = rowByKey_.find(std::string(key));
    // An unknown key gives an empty string and no log entry.
    if (it == rowByKey_.end()) return {};
    return localizationDatas_[it->second].Text(curLanguage_);
}

void Localization::SetLanguage(std::string_view language) {
    curLanguage_ = std::string(language);
    Set(prefs_, PrefKeys::Language, curLanguage_);
    if (!IsSupported(curLanguage_)) Set(prefs_, PrefKeys::Language, std::string("en"));
    curLanguage_ = Get(prefs_, PrefKeys::Language, std::string("en"));
    // Sent last, so that a listener asking for texts again already gets the new language.
    LocalizationEvent::BroadCast(LocalizationEventType::ChangeLanguage);
}

std::string Localization::StoredLanguage() const {
    return Get(prefs_, PrefKeys::Language, curLanguage_);
}

// A document of the wrong shape gives no rows at all, while a bad row costs only itself. Warnings
// count positions in the "Data" array, skipped rows included.
std::vector<LocalizationData> Localization::Parse(std::string_view json) {
    std::string problem;
    const nlohmann::json doc = engine::ParseJson(json, &problem);
    if (doc.is_discarded()) {
        engine::Log::Error("localisation: the table is not JSON (" + problem + ")");
        return {};
    }
    if (!doc.is_object() || !doc.contains("Data") || !doc["Data"].is_array()) {
        engine::Log::Error("localisation: the table is not an object with a \"Data\" array");
        return {};
    }
    std::vector<LocalizationData> rows;
    const nlohmann::json& data = doc["Data"];
    rows.reserve(data.size());
    for (size_t i = 0; i < data.size(); ++i) {
        const nlohmann::json& row = data[i];
        if (!row.is_object() || !row.contains("Key") || !row["Key"].is_string()) {
            engine::Log::Warning("localisation: row " + std::to_string(i) + " has no text key; skipped");
            continue;
        }
        // The values are matched to the members by position, so the order of kColumns must follow
        // that of the struct; otherwise texts would land under the wrong language.
        rows.push_back({row["Key"].get<std::string>(), Column(row, kColumns[0], i),
                        Column(row, kColumns[1], i), Column(row, kColumns[2], i), Column(row, kColumns[3], i),
                        Column(row, kColumns[4], i), Column(row, kColumns[5], i)});
    }
    return rows;
}

void Localization::LoadTable() {
    const auto text = files_.ReadData(kTablePath);
    if (!text) {
        engine::Log::Error("localisation: cannot read " + std::string(kTablePath) + "; texts stay empty");
    }
    // A failed read replaces earlier rows with none, rather than keeping them.
    localizationDatas_ = text ? Parse(*text) : std::vector<LocalizationData>{};
    // The map holds positions in the row list, so it must be rebuilt whenever the list is
    // replaced. For a repeated key the last row wins: found at rows 2 and 5, it maps to 5.
    rowByKey_.clear();
    for (size_t i = 0; i < localizationDatas_.size(); ++i) rowByKey_[localizationDatas_[i].Key] = i;
}
