#include <gtest/gtest.h>

#include "screens/AgreementLinks.h"
#include "screens/AgreementText.h"

namespace {

using screens::LinkTarget;

TEST(AgreementTextTest, LinesMarkBothLinks) {
    EXPECT_EQ(screens::AfterAgreementMarkup("Privacy Policy", "Terms of Use"),
              "<color=#574e45>#u#hPrivacy Policy#h#u</color> & <color=#574e45>#u#hTerms of Use#h#u</color>");
    EXPECT_EQ(screens::FirstAgreementMarkup("I agree to the", "P", "T"),
              "I agree to the <color=#574e45>#u#hP#h#u</color> & <color=#574e45>#u#hT#h#u</color>");
    EXPECT_EQ(screens::AgreementPopupMarkup("Read ", "P", " and ", "T", "."),
              "Read #u#hP#h#u and #u#hT#h#u.");
}

TEST(AgreementTextTest, FontSizesPerLanguage) {
    struct Case {
        const char* language;
        int first;
        int after;
    };
    const Case cases[] = {{"en", 24, 27}, {"pt", 18, 27}, {"ms", 20, 27}, {"in", 20, 27},
                          {"th", 28, 30}, {"vi", 20, 30}, {"fr", 33, 33}};
    for (const Case& c : cases) {
        EXPECT_EQ(screens::FirstAgreementFontSize(c.language, 33), c.first) << c.language;
        EXPECT_EQ(screens::AfterAgreementFontSize(c.language, 33), c.after) << c.language;
    }
}

TEST(AgreementLinksTest, RecognisesTheTwentyTwoLinkTexts) {
    const char* privacy[] = {"Privacy Policy",
                             "Política de Privacidad",
                             "Política de Privacidade",
                             "Dasar Privasi",
                             "Kebijakan Privasi",
                             "นโยบายความเป็นส่วนตัว",
                             "политика конфиденциальности",
                             "chính sách bảo mật",
                             "Politique de confidentialité",
                             "Datenschutzbestimmungen",
                             "गोपनीयता नीति"};
    const char* terms[] = {"Terms of Use",          "Términos de Uso",      "Termos de Uso",
                           "Syarat Penggunaan",     "Ketentuan Penggunaan", "ข้อตกลงผู้ใช้",
                           "Условия использования", "Điều khoản Sử dụng",   "Conditions d'utilisation",
                           "Nutzungsbedingungen",   "उपयोग की शर्तें"};
    for (const char* t : privacy) EXPECT_EQ(screens::ClassifyLink(t), LinkTarget::Privacy) << t;
    for (const char* t : terms) EXPECT_EQ(screens::ClassifyLink(t), LinkTarget::Terms) << t;
    for (const char* t : {"privacy policy", "Terms", "", "Privacy Policy "})
        EXPECT_EQ(screens::ClassifyLink(t), LinkTarget::None) << t;
}

}  // namespace
