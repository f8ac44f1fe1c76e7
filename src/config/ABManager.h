#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/ABData.h"

class PrefStore;

namespace config {

// Labels of the A/B entries, as the remote configuration and the developer panel name them.
namespace ABLabel {
inline constexpr std::string_view AmazonBase = "亚马逊卡上限次数基数";
inline constexpr std::string_view AmazonFloat = "亚马逊卡产出浮动次数";
inline constexpr std::string_view FloatingBase = "美金上限次数基数";
inline constexpr std::string_view FloatingTimer = "美金产出浮动次数";
inline constexpr std::string_view GuidanceScore = "美金最低产出数量";
inline constexpr std::string_view LeastTimer = "最后一波产出次数";
inline constexpr std::string_view MultiLanguage = "多语言开关";
inline constexpr std::string_view MultiCurrency = "多货币开关";
inline constexpr std::string_view ActivateCondition = "激活条件开关";
}  // namespace ABLabel

// The numeric A/B entries, fixed at creation. Every read goes to the store so that a
// change from the developer panel applies at the next read.
class ABManager {
  public:
    explicit ABManager(PrefStore& store);

    float GetABState(std::string_view key);
    // The value in force on a fresh install (nothing stored).
    float GetABDefault(std::string_view key);
    bool GetABSwitch(std::string_view key);
    float GetABLocal(std::string_view key);
    void SetABSwitch(std::string_view key, bool state);
    // Inverts the entry's flag.
    void SetABSwitch(std::string_view key);
    void SetABLocal(std::string_view key, float state);

    static ABData CreatorData(std::string abField, bool abSwitchDefault, std::string abCutomField,
                              float abLocalDefaultValue, std::function<float()> sdkAb) {
        return ABData::CreatorData(std::move(abField), abSwitchDefault, std::move(abCutomField),
                                   abLocalDefaultValue, std::move(sdkAb));
    }

    // Label and entry, in the order of creation.
    std::vector<std::pair<std::string, ABData>> abDatas;
    // The entry found by the most recent lookup.
    ABData* abData = nullptr;

  private:
    ABData* Find(std::string_view key);

    PrefStore& store_;
};

}  // namespace config
