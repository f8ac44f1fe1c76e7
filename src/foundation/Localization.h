#pragma once
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class PrefStore;
namespace engine {
class Files;
}

// One row of the localisation table: a text key and its text in each of the six languages.
struct LocalizationData {
    std::string Key;
    std::string English;
    std::string Portuguese;
    std::string Malay;
    std::string Indonesian;
    std::string Thai;
    std::string Vietnamese;

    // The text for a language code; English for "en" and for any code outside the six.
    const std::string& Text(std::string_view language) const;
};

// Player-facing texts by key, in the current language. The language follows the system
// language the platform reports, at every start; only the developer panel switches it
// while the game runs.
class Localization {
  public:
    static Localization* Instance;

    static constexpr std::array<std::string_view, 6> kLanguages{"en", "pt", "ms", "in", "th", "vi"};
    static constexpr std::string_view kTablePath = "Localization/Localization.json";
    static bool IsSupported(std::string_view code);

    // systemLanguage: the device language code as the platform reports it, asked when the
    // language is first settled (the platform's bridge may not be up at construction).
    Localization(PrefStore& prefs, const engine::Files& files, std::function<std::string()> systemLanguage);
    Localization(PrefStore& prefs, const engine::Files& files, std::string systemLanguage);

    // Takes the system language (once per run), settles the language and loads the table.
    void Init();
    // The text of key in the current language; empty when no row has the key.
    std::string GetValue(std::string_view key);
    // Switches the language (unsupported codes become "en") and tells every live label.
    void SetLanguage(std::string_view language);

    const std::string& CurLanguage() const { return curLanguage_; }
    // The stored language, defaulting to the current one: what label font sizes follow.
    std::string StoredLanguage() const;
    const std::vector<LocalizationData>& Rows() const { return localizationDatas_; }

    // The rows of the table text; a broken table is logged and yields none.
    static std::vector<LocalizationData> Parse(std::string_view json);

  private:
    void LoadTable();

    PrefStore& prefs_;
    const engine::Files& files_;
    std::function<std::string()> systemLanguage_;

    std::vector<LocalizationData> localizationDatas_;
    std::unordered_map<std::string, size_t> rowByKey_;  // the last row of each key
    std::string curLanguage_;
    bool boo_ = false;  // the system language has been taken in this run
    bool initialised_ = false;
};
