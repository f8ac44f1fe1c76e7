/*
 * Checks that text typed, composed or pasted into a private field reaches the session file only as
 * a shape, while other text is written as it is. The first test covers the conversion alone, the
 * second the recorder that applies it, by reading back the file it wrote.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Files.h"
#include "engine/automation/SessionRecorder.h"
#include "foundation/StorageTestDir.h"

namespace engine {
namespace {

TEST(SessionRecorderTest, APrivateTextKeepsOnlyItsShape) {
    // Letters become x or X by case, digits become 0, and punctuation and spaces stay. Counting
    // goes by character, not by byte: the five Thai letters before '@' take three bytes each in
    // UTF-8 but give five x.
    const std::pair<std::string, std::string> cases[] = {
        {"ann@mail.com", "xxx@xxxx.xxx"},
        {"Ann.Lee+2@Mail.CO", "Xxx.Xxx+0@Xxxx.XX"},
        {"\u0e2a\u0e21\u0e0a\u0e32\u0e22@\u0e44\u0e17\u0e22.th", "xxxxx@xxx.xx"},
        {"nguy\u1ec5n@vi\u1ec7t.vn", "xxxxxx@xxxx.xx"},
        {" a b ", " x x "},
        {"", ""},
    };
    for (const auto& [text, shape] : cases) EXPECT_EQ(ShapeOfPrivateText(text), shape) << text;
}

// A session recorded while an address was typed, pasted or composed must not hold it.
TEST(SessionRecorderTest, TextForAPrivateFieldIsRecordedAsItsShape) {
    const testutil::TempDir temp;
    const auto file = temp.path() / "session.txt";
    SessionRecorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.Open(file, "--seed 1", error)) << error;
    recorder.InsertText(1, "ann@mail.com", true);
    recorder.Compose(2, "ann", true);
    recorder.Clipboard(3, "Ann@Mail.com", true);
    // The last argument marks private text; without it the digits stay, where a private field
    // would give "00".
    recorder.InsertText(4, "35", false);

    // The recorder is still open here, so its lines have to be in the file before it is closed.
    const auto text = Files::Read(file);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->find("ann"), std::string::npos) << *text;
    EXPECT_EQ(text->find("Ann"), std::string::npos) << *text;
    EXPECT_NE(text->find("insert-text \"xxx@xxxx.xxx\""), std::string::npos) << *text;
    EXPECT_NE(text->find("compose \"xxx\""), std::string::npos) << *text;
    EXPECT_NE(text->find("clipboard \"Xxx@Xxxx.xxx\""), std::string::npos) << *text;
    EXPECT_NE(text->find("insert-text \"35\""), std::string::npos) << *text;
}

}  // namespace
}  // namespace engine
