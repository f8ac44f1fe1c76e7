#pragma once
// The flow rig of the label-fit tests: one run per language of the table, with every label in
// the packaged bold font, as the game draws them.
//
//   class BoxLabelsTest : public flowtest::LanguageRig { ... };
//   INSTANTIATE_TEST_SUITE_P(Languages, BoxLabelsTest, flowtest::EveryLanguage(), flowtest::LanguageName);
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/gfx/Assets.h"
#include "engine/gfx/Text.h"
#include "flow/FlowRig.h"
#include "foundation/Localization.h"

namespace flowtest {

// Over any flow rig (the cash-out screens have their own): LanguageRigOn<CashOutRig>.
template <class Rig = FlowRig>
class LanguageRigOn : public Rig, public ::testing::WithParamInterface<std::string_view> {
  protected:
    void SetUp() override {
        Rig::SetUp();
        engine::Text::SetDefaultFont(packaged_.GetFont("Font/NotoSans-Bold"));
        this->localization_.GetValue("Loading");  // the system language is taken first
        this->localization_.SetLanguage(this->GetParam());
    }

    void TearDown() override {
        engine::Text::SetDefaultFont(nullptr);
        Rig::TearDown();
    }

  private:
    engine::Assets packaged_{BP_DATA_DIR};
};

using LanguageRig = LanguageRigOn<>;

inline auto EveryLanguage() {
    return ::testing::ValuesIn(Localization::kLanguages);
}

inline std::string LanguageName(const ::testing::TestParamInfo<std::string_view>& info) {
    return std::string(info.param);
}

}  // namespace flowtest
