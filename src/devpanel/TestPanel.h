#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "devpanel/DevInput.h"
#include "engine/Component.h"
#include "engine/Node.h"

class Localization;
class PrefStore;

namespace config {
class ABManager;
class ABSwitch;
class PreferenceManager;
class SdkSource;
}  // namespace config
namespace game {
class GameManager;
}

namespace devpanel {

// The developer test panel: cuts each remote switch loose from the remote configuration
// and sets it by hand, edits the local A/B values, switches language, currency and ad
// videos, sets the balances, jumps to a level and shows the raw dollar output. It keeps no
// state of its own; every value lives in the preference store or the switch store, and
// every control shows the value in force.
class TestPanel : public engine::Component {
  public:
    static TestPanel* Instance;

    // What the composition root hands the panel.
    struct Services {
        PrefStore& prefs;
        game::GameManager& hub;
        config::ABSwitch& switches;
        config::ABManager& abManager;
        config::PreferenceManager& preferenceManager;
        config::SdkSource& remote;
        Localization& localization;
    };

    // Text inputs.
    engine::Node* moneyField = nullptr;
    engine::Node* amazonField = nullptr;
    engine::Node* jumpLevelField = nullptr;
    engine::Node* boxIntervalIndex = nullptr;
    engine::Node* nthxIntervalIndex = nullptr;
    engine::Node* lowestFiled = nullptr;
    engine::Node* baseFiled = nullptr;
    engine::Node* floatFiled = nullptr;
    engine::Node* leastFiled = nullptr;
    // Buttons; a button's label is its first child.
    engine::Node* nextBtn = nullptr;
    engine::Node* guidanceScoreAB = nullptr;
    engine::Node* guidanceScoreAdjust = nullptr;
    engine::Node* riskAversionAB = nullptr;
    engine::Node* riskAversionAdjust = nullptr;
    engine::Node* netGainAB = nullptr;
    engine::Node* netGainAdjust = nullptr;
    engine::Node* boxAB = nullptr;
    engine::Node* boxAdjust = nullptr;
    engine::Node* boxIntervalAB = nullptr;
    engine::Node* nthxAB = nullptr;
    engine::Node* boxInGameAB = nullptr;
    engine::Node* boxInGameAdjust = nullptr;
    engine::Node* languageSwitch = nullptr;
    engine::Node* currencySwitch = nullptr;
    engine::Node* lowestAB = nullptr;
    engine::Node* baseAB = nullptr;
    engine::Node* floatAB = nullptr;
    engine::Node* leastAB = nullptr;
    engine::Node* languageAB = nullptr;
    engine::Node* languageLocal = nullptr;
    engine::Node* currencyAB = nullptr;
    engine::Node* currencyLocal = nullptr;
    engine::Node* ADSwitch = nullptr;
    engine::Node* outPutBtn = nullptr;
    engine::Node* outPutMulti = nullptr;
    // The last refused input's explanation (empty while nothing was refused).
    engine::Node* hint = nullptr;

    void SetServices(const Services& services);

    // At every start, from the end of loading: runs each switch operation twice (which leaves
    // it as it was and fills the labels), then the language and currency labels.
    void Init();
    // The dollar formula's value before its floor.
    void OutPut(double ret, double multi);

    // Remote switches with a local override.
    void GuidanceScore();
    void GuidanceScoreAdjust();
    void RiskAversion();
    void RiskAversionAdjust();
    void NetGain();
    void NetGainAdjust();
    void Box();
    void BoxAdjust();
    void BoxBarInGame();
    void BoxBarInGameAdjust();
    // Numeric overrides.
    void BoxInterval();
    void BoxIntervaAdjust(const std::string& text);
    void NthxInterval();
    void NthxIntervaAdjust(const std::string& text);
    // A/B entries.
    void DiamondAB();
    void DiamondFiled(const std::string& text);
    void BaseAB();
    void BaseFiled(const std::string& text);
    void FloatAB();
    void FloatFiled(const std::string& text);
    void LeastAB();
    void LeastFiled(const std::string& text);
    // Language and currency.
    void LanguageInit();
    void LanguageAdjust();
    void LanguageAB();
    void LanguageLocal();
    void CurrencyInit();
    void CurrencyAdjust();
    void CurrencyAB();
    void CurrencyLocal();
    // Ads, balances and levels.
    void ADState();
    void ChangeMoney(const std::string& text);
    void ChangeAmazon(const std::string& text);
    void JumpLevel(const std::string& text);
    void NextLevel();
    // Puts the stored balances and the current level into their fields (when the panel shows).
    void ShowFields();

    // A remote switch row with its local override (a table in the implementation).
    struct Row;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void SwitchRow(const Row& row);
    // Both labels of a row from the keys as they are.
    void ShowRow(const Row& row);
    void ShowRatingRow();
    void ShowDiamondFlag();
    void AdjustRow(const Row& row);
    // The in-game box bar shows when boxes are on, audit mode off and the bar switched on.
    void ShowGameBar();
    void EntryToggle(std::string_view entry, engine::Node* button, std::string_view prefix,
                     engine::Node* field);
    void EntryInput(std::string_view entry, const std::string& text, const NumberRule& rule,
                    engine::Node* field);
    void ShowDiamond();
    void ShowLanguage(std::string_view code);
    void ShowCurrency(std::string_view id);
    void ShowLanguageEntry();
    void ShowCurrencyEntry();
    void ResetToEnglish();
    void ResetToDollars();
    void RefreshMoneyText();
    // Clears the hint for an accepted value; shows it for a refused one.
    bool Check(std::string_view text, const NumberRule& rule, double& value);
    void Bind();
    config::ABManager& AB() { return services_->abManager; }
    PrefStore& Prefs() { return services_->prefs; }

    static void SetLabel(engine::Node* button, std::string_view text);
    static void SetField(engine::Node* field, std::string_view text);

    std::optional<Services> services_;
};

}  // namespace devpanel
