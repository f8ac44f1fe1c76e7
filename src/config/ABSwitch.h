#pragma once
#include <functional>
#include <string>
#include <string_view>

class PrefStore;
template <class T>
struct PrefKey;

namespace config {

class ABManager;
class PreferenceManager;
class SdkSource;

// The on/off switches and tuning numbers that combine one remote value with a local
// override, and the currency state of the installation. Every read is evaluated afresh;
// the fields only keep the last value for convenience.
class ABSwitch {
  public:
    static ABSwitch* Instance;

    ABSwitch(PrefStore& store, SdkSource& sdk, ABManager& abManager, PreferenceManager& preferenceManager);

    // Tuning properties: a switch key holding m_ABswitch follows the remote value.
    bool GuidanceScoreSwitch();
    // Money mode: the puzzle asks this when a level is won.
    bool NetGainSwitch();
    // Audit mode; its local state 1 means off.
    bool RiskAversion();
    int BoxInterval();
    float NoThankInterval();
    bool BoxBarInGame();
    bool BoxSwitch();
    // Whether an interstitial is due now; every read advances the "ReelFullAD" counter.
    bool ReelFullAD();

    // Currency and display.
    std::string CurrencySymbol();
    void SetCurrencySymbol(std::string_view value);
    int ExchangeRate();
    void SetExchangeRate(int value);
    int KeepDigit();
    void SetKeepDigit(int value);
    std::string RetainString();
    void SetRetainString(std::string_view value);
    int Order();
    void SetOrder(int value);
    // The dollar balance in local currency.
    double MoneyCount();
    // Half the notch height; top controls move down by it.
    float BangScreen();
    std::string DefaultKeepString(int digit);

    // Applies the currency of the network country once per installation.
    void DecideState();
    // Forces the currency of _State (developer panel).
    void DecideState(std::string_view _State);

    // Called with Order at the end of every DecideState so the hub retints its money materials.
    std::function<void(int order)> applyMoneyMaterials;

    int m_ABswitch = 0;
    std::string currencySymbol;
    int exchangeRate = 1;
    int keepDigit = 3;
    std::string retainString = "0.###";
    int order = 0;
    std::string defaultKeepString;
    int boxInterval = 3;

  private:
    void Decide(bool forced, std::string_view state);
    void ApplyCurrency();
    bool FollowsRemote(const PrefKey<int>& switchKey) const;

    PrefStore& store_;
    SdkSource& sdk_;
    ABManager& abManager_;
    PreferenceManager& preferenceManager_;
};

}  // namespace config
