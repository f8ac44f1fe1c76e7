/*
 * Turns the words of a tapped link into an action: the text is looked up in two lists of
 * translations, and the list that holds it decides which page the SDK is asked to open. The text
 * is the only key, so a link label whose wording is in neither list is logged and otherwise
 * ignored.
 */
#include "screens/AgreementLinks.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/Log.h"
#include "screens/ScreenSounds.h"
#include "sdk/QGF/QSDKManager.h"

namespace screens {

namespace {

// Compared byte for byte, case included: "Privacy Policy" matches and "privacy policy" does not.
// When a link label's translation changes, its entry here has to change with it.
constexpr std::array<std::string_view, 11> kPrivacyTexts{"Privacy Policy",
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

constexpr std::array<std::string_view, 11> kTermsTexts{
    "Terms of Use",          "Términos de Uso",      "Termos de Uso",
    "Syarat Penggunaan",     "Ketentuan Penggunaan", "ข้อตกลงผู้ใช้",
    "Условия использования", "Điều khoản Sử dụng",   "Conditions d'utilisation",
    "Nutzungsbedingungen",   "उपयोग की शर्तें"};

template <size_t N>
bool Contains(const std::array<std::string_view, N>& texts, std::string_view text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

}  // namespace

LinkTarget ClassifyLink(std::string_view spanText) {
    // No text stands in both lists, so the order of the two checks does not affect the result.
    if (Contains(kPrivacyTexts, spanText)) return LinkTarget::Privacy;
    if (Contains(kTermsTexts, spanText)) return LinkTarget::Terms;
    return LinkTarget::None;
}

void OnClickHy(std::string_view spanText) {
    engine::Log::Info("超链接：" + std::string(spanText));
    const LinkTarget target = ClassifyLink(spanText);
    // Leaves before the click sound, so tapping ordinary text stays silent. A real link clicks
    // even when there is no SDK to open its page.
    if (target == LinkTarget::None) return;
    PlayClick();
    QGF::QSDKManager* sdk = QGF::QSDKManager::Instance;
    if (!sdk) return;
    if (target == LinkTarget::Privacy)
        sdk->Jump2PrivacyCenter("");
    else
        sdk->Jump2TermsUse("");
}

}  // namespace screens
