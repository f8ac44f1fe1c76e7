// Self-filling labels: the text of their key, refreshed when the language switches.
#include <gtest/gtest.h>

#include <fstream>

#include "StorageTestDir.h"
#include "engine/Files.h"
#include "engine/World.h"
#include "engine/gfx/Text.h"
#include "foundation/Localization.h"
#include "foundation/LocalizationRepair.h"
#include "foundation/LocalizationText.h"
#include "foundation/MemoryPrefStore.h"

namespace {

// Sets up a two-row table and an initialised Localization behind the global Instance, which the
// labels made by MakeLabel depend on for their texts.
class LabelFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(dir_.path() / "Localization");
        std::ofstream(dir_.path() / "Localization" / "Localization.json") << R"({"Data":[
          {"Key":"hello","English":"Hello","Portuguese":"Olá","Malay":"Helo","Indonesian":"Halo",
           "Thai":"สวัสดี","Vietnamese":"Xin chào"},
          {"Key":"bye","English":"Bye","Portuguese":"Tchau","Malay":"Selamat tinggal",
           "Indonesian":"Dah","Thai":"ลาก่อน","Vietnamese":"Tạm biệt"}]})";
        Localization::Instance = &l10n_;
        l10n_.Init();
    }
    // l10n_ dies with the fixture, so the global pointer is cleared first and can't leak into the
    // next test.
    void TearDown() override { Localization::Instance = nullptr; }

    // A label as a panel builder makes one: sizes and key first, then the localised text.
    engine::Node* MakeLabel(engine::Node& parent, const char* key) {
        engine::Node* node = parent.CreateChild("label");
        auto* repair = node->AddComponent<LocalizationRepair>();
        repair->Key = key;
        repair->en_FontSize = 40;
        repair->th_FontSize = 52;
        node->AddComponent<LocalizationText>();
        return node;
    }

    // The declaration order matters, because members are destroyed in reverse: world_ and its
    // labels go first, while the Localization, preferences and files they lean on still exist.
    testutil::TempDir dir_;
    engine::Files files_{dir_.path(), dir_.path()};
    MemoryPrefStore prefs_;
    Localization l10n_{prefs_, files_, "en"};
    engine::World world_;
};

TEST_F(LabelFixture, FillsItselfAndFollowsTheLanguage) {
    engine::Node* node = MakeLabel(world_.Root(), "hello");
    auto* text = node->GetComponent<engine::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), "Hello");
    EXPECT_EQ(text->FontSize(), 40);
    // MakeLabel sets no scale, so the narrowing to 0.9 in x has to come from the components
    // themselves.
    EXPECT_EQ(node->LocalScale(), (engine::Vec2{0.9f, 1.0f}));

    l10n_.SetLanguage("vi");
    // No frame runs in between, so the label must be updated within the SetLanguage call.
    EXPECT_EQ(text->GetText(), "Xin chào");
    l10n_.SetLanguage("th");
    EXPECT_EQ(text->GetText(), "สวัสดี");
    EXPECT_EQ(text->FontSize(), 40);  // sizes are applied when the key is set

    // SetKey refills the text in the current language, Thai, applies the size for that language,
    // so 40 becomes 52, and passes the new key on to the LocalizationRepair.
    node->GetComponent<LocalizationText>()->SetKey("bye");
    EXPECT_EQ(text->GetText(), "ลาก่อน");
    EXPECT_EQ(text->FontSize(), 52);
    EXPECT_EQ(node->GetComponent<LocalizationRepair>()->Key, "bye");
}

TEST_F(LabelFixture, AnInactiveLabelFillsWhenItFirstShows) {
    engine::Node* panel = world_.Root().CreateChild("panel");
    // The parent is switched off before the label is created, so the label is not active when its
    // components are added.
    panel->SetActive(false);
    engine::Node* node = MakeLabel(*panel, "hello");
    // Switching while hidden proves that the text is taken on activation: a label filled at
    // creation would show "Hello" instead of "Olá".
    l10n_.SetLanguage("pt");
    panel->SetActive(true);
    EXPECT_EQ(node->GetComponent<engine::Text>()->GetText(), "Olá");
}

TEST_F(LabelFixture, DestroyedLabelsStopListening) {
    engine::Node* kept = MakeLabel(world_.Root(), "hello");
    // Covers a label that was active before it was destroyed; the one under neverShown below is
    // destroyed without ever having been active. Both must be gone from the listeners.
    MakeLabel(world_.Root(), "bye")->Destroy();
    engine::Node* neverShown = world_.Root().CreateChild("hidden");
    neverShown->SetActive(false);
    MakeLabel(*neverShown, "bye");
    neverShown->Destroy();
    world_.Frame(1.0f / 60.0f);  // destruction completes at the end of the frame

    l10n_.SetLanguage("ms");  // would reach freed labels if they were still subscribed
    // The surviving label must still change, which shows that the switch really did notify its
    // listeners.
    EXPECT_EQ(kept->GetComponent<engine::Text>()->GetText(), "Helo");
}

}  // namespace
