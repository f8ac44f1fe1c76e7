/*
 * Reads and writes one tunable number. GetState looks up the stored flag first, then either calls
 * the provider or reads the local override. The getters go to the store each time and refresh
 * abSwitch and abCutom, which are only copies of the last access.
 */
#include "config/ABData.h"

#include <string>

#include "engine/Log.h"
#include "foundation/NumberText.h"
#include "foundation/PrefStore.h"

namespace config {

ABData ABData::CreatorData(std::string abField, bool abSwitchDefault, std::string abCutomField,
                           float abLocalDefaultValue, std::function<float()> sdkAb) {
    ABData data;
    data.abField = std::move(abField);
    data.abSwitchDefault = abSwitchDefault;
    data.abCutomField = std::move(abCutomField);
    data.abLocalDefaultValue = abLocalDefaultValue;
    data.sdkAb = std::move(sdkAb);
    return data;
}

bool ABData::GetABSwitch(const PrefStore& store) {
    // A stored number other than 1 counts as off, whatever the default is.
    abSwitch = store.GetInt(abField, abSwitchDefault ? 1 : 0) == 1;
    return abSwitch;
}

void ABData::SetABSwitch(PrefStore& store, bool value) {
    abSwitch = value;
    store.SetInt(abField, value ? 1 : 0);
}

float ABData::GetABLocal(const PrefStore& store) {
    abCutom = store.GetFloat(abCutomField, abLocalDefaultValue);
    engine::Log::Debug("本地设置读：" + NumberText::Format(abCutom));
    return abCutom;
}

void ABData::SetABLocal(PrefStore& store, float value) {
    abCutom = value;
    store.SetFloat(abCutomField, value);
    engine::Log::Debug("本地设置改：" + NumberText::Format(store.GetFloat(abCutomField, value)));
}

float ABData::GetState(const PrefStore& store) {
    // An entry without a provider yields 0 here, not the local override.
    if (GetABSwitch(store)) return sdkAb ? sdkAb() : 0.0f;
    return GetABLocal(store);
}

}  // namespace config
