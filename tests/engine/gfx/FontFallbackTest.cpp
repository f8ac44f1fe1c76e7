// Mixed-script text with the packaged fonts: every run is drawn by a face that has its
// characters, marks stay on their letter, and what no face has is one missing mark each.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/gfx/Assets.h"
#include "engine/gfx/InputField.h"
#include "engine/gfx/Text.h"
#include "foundation/StorageTestDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Reads one UTF-8 character at i and moves i past it. The text must be well formed and i must be
// at a lead byte; nothing here checks for a cut-off sequence. For the bytes E0 B8 81 the lead
// gives 0 and two more bytes to read, then 0x38, then 0x38 * 64 + 1 = 0xE01.
char32_t Decode(std::string_view s, size_t& i) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = b(i);
    const int extra = lead < 0x80 ? 0 : lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2 : 1;
    // The mask shrinks with the length, leaving the lead byte's payload: 0x1f for two bytes, 0x0f
    // for three, 0x07 for four.
    char32_t c = extra == 0 ? lead : lead & (0x3f >> extra);
    for (int k = 1; k <= extra; ++k) c = (c << 6) | (b(i + k) & 0x3f);
    i += 1 + extra;
    return c;
}

// The packaged face files, opened on their own: what each one really has.
class PackagedFaces {
  public:
    PackagedFaces() {
        TTF_Init();
        const fs::path dir = fs::path(BP_DATA_DIR) / "Font";
        Open(FontRole::Primary, dir / "NotoSans-Regular.ttf");
        Open(FontRole::Thai, dir / "NotoSansThai-Regular.ttf");
        Open(FontRole::Cjk, dir / "NotoSansCJK-Regular.ttc");
        Open(FontRole::Devanagari, dir / "NotoSansDevanagari-Regular.ttf");
    }
    // The fonts must be closed while the library is still running, so TTF_Quit comes last.
    ~PackagedFaces() {
        for (auto& [role, font] : fonts_) TTF_CloseFont(font);
        TTF_Quit();
    }
    // at() throws for a role whose file did not open; the fixture checks Count first so that this
    // cannot happen in the tests.
    bool Has(FontRole role, char32_t c) const { return TTF_GlyphIsProvided32(fonts_.at(role), c) != 0; }
    bool AnyHas(char32_t c) const {
        for (auto& [role, font] : fonts_)
            if (TTF_GlyphIsProvided32(font, c)) return true;
        return false;
    }
    size_t Count() const { return fonts_.size(); }

  private:
    // A file that fails to open is left out of the map without a message, and Count is how that
    // shows. The size of 20 has no bearing on which characters a face has.
    void Open(FontRole role, const fs::path& file) {
        if (TTF_Font* font = TTF_OpenFont(file.c_str(), 20)) fonts_[role] = font;
    }
    std::map<FontRole, TTF_Font*> fonts_;
};

const char* RoleName(FontRole role) {
    switch (role) {
        case FontRole::Thai:
            return "Thai";
        case FontRole::Cjk:
            return "Cjk";
        case FontRole::Devanagari:
            return "Devanagari";
        default:
            return "Primary";
    }
}

using Runs = std::vector<std::pair<std::string, std::string>>;

// Flattens all lines into one list of text and role, so a line break does not show in the result.
Runs RunsOf(const TextLayout& layout) {
    Runs runs;
    for (const TextLine& line : layout.lines)
        for (const TextFragment& f : line.fragments) runs.emplace_back(f.text, RoleName(f.role));
    return runs;
}

// Best fit is off so that the size stays at 40 and the layout depends on the text and faces alone.
TextLayout Lay(FontFamily& font, const std::string& text) {
    TextLayoutParams p;
    p.fontSize = 40;
    p.bestFit = false;
    return LayoutText(RichText{{StyledSpan{text}}, {}}, p, font);
}

class FontFallbackTest : public ::testing::Test {
  protected:
    void SetUp() override {
        font = assets.GetFont("Font/NotoSans-Regular");
        ASSERT_NE(font, nullptr) << "fonts are packaged into " << BP_DATA_DIR;
        // With a face file absent, AnyHas could miss a character that the family does have, so the
        // count is settled before any test runs.
        ASSERT_EQ(faces.Count(), 4u);
    }
    Assets assets{BP_DATA_DIR};
    std::shared_ptr<FontFamily> font;
    PackagedFaces faces;
};

TEST_F(FontFallbackTest, EachRunIsDrawnByTheFirstFaceThatHasItsCharacters) {
    struct Case {
        const char* text;
        Runs runs;
        // A Latin accent on a Thai letter: no face has both, so the accent stays on its
        // letter in the Thai face, which lacks it.
        bool markWithoutFace = false;
    };
    // Runs follow the faces and not a fixed script per character: the digit after "「关卡」" stays in
    // the Cjk run, while the Latin letters after "中文" go back to Primary. An emoji between two
    // Thai or Chinese letters splits them into three runs.
    const Case cases[] = {
        {"Hi ไทย ok", {{"Hi ", "Primary"}, {"ไทย", "Thai"}, {" ok", "Primary"}}},
        {"ก่ée😀@x.y", {{"ก่", "Thai"}, {"ée😀@x.y", "Primary"}}},
        {"ก่e\u0301e\u0300", {{"ก่", "Thai"}, {"e\u0301e\u0300", "Primary"}}},
        {"@ก่ée", {{"@", "Primary"}, {"ก่", "Thai"}, {"ée", "Primary"}}},
        {"Vie\u0323\u0302t Nam, Tiếng Việt ₫", {{"Vie\u0323\u0302t Nam, Tiếng Việt ₫", "Primary"}}},
        {"abc中文def。ー", {{"abc", "Primary"}, {"中文", "Cjk"}, {"def", "Primary"}, {"。ー", "Cjk"}}},
        {"「关卡」3", {{"「关卡」3", "Cjk"}}},
        {"Việt「テスト」", {{"Việt", "Primary"}, {"「テスト」", "Cjk"}}},
        {"1 → 2", {{"1 ", "Primary"}, {"→", "Cjk"}, {" 2", "Primary"}}},
        {"a😀b", {{"a😀b", "Primary"}}},
        {"ก😀ข", {{"ก", "Thai"}, {"😀", "Primary"}, {"ข", "Thai"}}},
        {"关😀卡", {{"关", "Cjk"}, {"😀", "Primary"}, {"卡", "Cjk"}}},
        {"नीति 12", {{"नीति", "Devanagari"}, {" 12", "Primary"}}},
        {"ก\u0301", {{"ก\u0301", "Thai"}}, true},
    };
    for (const Case& c : cases) {
        const TextLayout layout = Lay(*font, c.text);
        EXPECT_EQ(RunsOf(layout), c.runs) << c.text;
        for (const TextLine& line : layout.lines) {
            for (const TextFragment& f : line.fragments) {
                for (size_t i = 0; i < f.text.size();) {
                    const char32_t ch = Decode(f.text, i);
                    // Most characters end here, found in the face that draws them. One that is not
                    // must be absent from all four faces and sit in a Primary run. The exception
                    // for U+0301 applies just to the case that asks for it, so a stray accent
                    // elsewhere still fails.
                    if (faces.Has(f.role, ch) || (c.markWithoutFace && ch == 0x0301)) continue;
                    EXPECT_FALSE(faces.AnyHas(ch)) << c.text << ": U+" << std::hex << uint32_t(ch)
                                                   << " drawn missing though a packaged face has it";
                    // What no face has is drawn by the label's own face, the same mark everywhere.
                    EXPECT_EQ(f.role, FontRole::Primary) << c.text;
                }
            }
        }
    }
}

// Captures the log but makes no Assets, because this test has to prepare its own data folder
// before a family is created from it.
class FontFallbackLazyTest : public ::testing::Test {
  protected:
    void SetUp() override { Log::SetCapture(&log); }
    void TearDown() override { Log::SetCapture(nullptr); }
    std::string log;
};

// The CJK face is large: text without CJK characters never reads it, emoji included.
TEST_F(FontFallbackLazyTest, TheCjkFaceIsReadOnlyForTextThatNeedsIt) {
    const testutil::TempDir temp;
    const fs::path packaged = fs::path(BP_DATA_DIR) / "Font";
    fs::create_directories(temp.path() / "Font");
    for (const char* file :
         {"NotoSans-Regular.ttf", "NotoSansThai-Regular.ttf", "NotoSansDevanagari-Regular.ttf"})
        fs::copy_file(packaged / file, temp.path() / "Font" / file);
    // Made present for the family, then taken away: reading it now is logged.
    const fs::path cjk = temp.path() / "Font" / "NotoSansCJK-Regular.ttf";
    // Any valid file will do under the CJK name, since it is deleted before something reads it;
    // the small Latin face is quicker to copy.
    fs::copy_file(packaged / "NotoSans-Regular.ttf", cjk);
    Assets assets(temp.path());
    auto family = assets.GetFont("Font/NotoSans-Regular");
    ASSERT_NE(family, nullptr);
    // Has to follow GetFont: the family must have seen the file, or the CJK face would be absent
    // from the start and no read would be tried or logged.
    fs::remove(cjk);
    for (const char* text : {"ก่ée😀@x.y", "a😀b👍🏽c", "Tiếng Việt", "नीति 12", "ก\u0301", "€ ©"}) {
        EXPECT_FALSE(Lay(*family, text).lines.empty()) << text;
        EXPECT_EQ(log.find("cannot read font"), std::string::npos) << text << "\n" << log;
    }
    // The counter-check: CJK text does cause the message, so its absence in the loop above means
    // that the file was not touched.
    Lay(*family, "「关卡」");
    EXPECT_NE(log.find("cannot read font " + cjk.string()), std::string::npos) << log;
}

// What the e-mail field holds, what it draws and where its caret stands agree: a paste cut
// to the limit is drawn whole, and the caret before each run sits where the run is drawn.
TEST_F(FontFallbackTest, AFieldOfMixedTextDrawsAndPlacesTheCaretWhereItsRunsAre) {
    World world;
    Node* node = world.Root().CreateChild("field");
    // Wide enough for a single line: even at a full 30 per character, 40 characters take 1200 of
    // the 2000. The caret checks below depend on that one line.
    node->SetSize({2000, 80});
    Node* labelNode = node->CreateChild("label");
    labelNode->SetSize({2000, 80});
    auto* label = labelNode->AddComponent<Text>();
    label->SetFont(font);
    label->SetFontSize(30);
    label->SetBestFit(false);
    auto* field = node->AddComponent<InputField>();
    field->SetTextComponent(label);
    // Must be set before the paste, as the cut is what is being tested. One repeat of the text has
    // at least 12 characters, so the twenty repeats hold 240 or more and the limit falls inside
    // the fourth or an earlier one.
    field->SetCharacterLimit(40);
    field->Focus();
    std::string paste;
    for (int i = 0; i < 20; ++i) paste += "ก่ée😀@x.y「关」";
    field->Paste(paste);

    std::string drawn;
    for (const TextLine& line : label->Layout().lines)
        for (const TextFragment& f : line.fragments) drawn += f.text;
    EXPECT_EQ(drawn, field->GetText());
    size_t chars = 0;
    // Decode moves i as the loop step, so this counts characters and not bytes. The field's limit
    // is in the same unit.
    for (size_t i = 0; i < drawn.size(); Decode(drawn, i)) ++chars;
    EXPECT_EQ(chars, 40u);

    const TextLayout& layout = label->Layout();
    ASSERT_EQ(layout.lines.size(), 1u);
    const std::vector<TextFragment>& fragments = layout.lines[0].fragments;
    ASSERT_GT(fragments.size(), 4u);
    const Rect box = labelNode->LocalRect();
    // A byte offset into the text, as the caret index expects: the first run "ก่" is two
    // characters but 6 bytes, so the second check puts the caret at 6.
    size_t at = 0;
    for (const TextFragment& f : fragments) {
        field->SetCaretIndex(at);
        const Rect caret = field->CaretWorldRect();
        // Fragment positions count from the label's left edge, so that edge is taken off the
        // caret. World and local x can be mixed because neither node is moved or scaled here.
        EXPECT_NEAR(caret.x - box.x, f.x, 0.5f) << "before " << f.text;
        at += f.text.size();
    }
    field->SetCaretIndex(at);
    // After the last run no further fragment gives a start to compare with, so the caret is held
    // against that run's right edge.
    EXPECT_NEAR(field->CaretWorldRect().x - box.x, fragments.back().x + fragments.back().width, 0.5f);
}

}  // namespace
}  // namespace engine
