#pragma once
#include <functional>
#include <string>

class PrefStore;

namespace config {

// One tunable number with two sources: a provider standing for the remote value and a
// local override in the preference store; a stored flag says which one is in force.
struct ABData {
    std::string abField;            // int flag key; 1 = follow the provider
    bool abSwitchDefault = true;    // flag when the key is absent
    std::string abCutomField;       // float key of the local override
    float abLocalDefaultValue = 0;  // override when the key is absent
    std::function<float()> sdkAb;   // the remote value
    bool abSwitch = true;           // last flag read or written
    float abCutom = 0;              // last override read or written

    static ABData CreatorData(std::string abField, bool abSwitchDefault, std::string abCutomField,
                              float abLocalDefaultValue, std::function<float()> sdkAb);

    bool GetABSwitch(const PrefStore& store);
    void SetABSwitch(PrefStore& store, bool value);
    float GetABLocal(const PrefStore& store);
    void SetABLocal(PrefStore& store, float value);
    // The value in force.
    float GetState(const PrefStore& store);
};

}  // namespace config
