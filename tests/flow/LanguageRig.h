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

class LanguageRig : public FlowRig, public ::testing::WithParamInterface<std::string_view> {
  protected:
    void SetUp() override {
        FlowRig::SetUp();
        engine::Text::SetDefaultFont(packaged_.GetFont("Font/NotoSans-Bold"));
        localization_.GetValue("Loading");  // the system language is taken first
        localization_.SetLanguage(GetParam());
    }

    void TearDown() override {
        engine::Text::SetDefaultFont(nullptr);
        FlowRig::TearDown();
    }

  private:
    engine::Assets packaged_{BP_DATA_DIR};
};

inline auto EveryLanguage() {
    return ::testing::ValuesIn(Localization::kLanguages);
}

inline std::string LanguageName(const ::testing::TestParamInfo<std::string_view>& info) {
    return std::string(info.param);
}

}  // namespace flowtest
