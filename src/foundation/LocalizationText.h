#pragma once
// A label that shows the text of its key in the current language and follows language
// switches. The key and the per-language font sizes live in the node's LocalizationRepair;
// the text is drawn by the node's engine::Text (added when missing).
//
//   auto* repair = label->AddComponent<LocalizationRepair>();
//   repair->Key = "SettingsTitle";
//   repair->en_FontSize = 56;
//   repair->th_FontSize = 60;
//   label->AddComponent<LocalizationText>();   // fills itself once the node is active
#include <memory>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "foundation/LocalizationEvent.h"

namespace engine {
class FontFamily;
class Text;
}  // namespace engine
class LocalizationRepair;

class LocalizationText : public engine::Component {
  public:
    // The font every localised label uses.
    static constexpr std::string_view kFontPath = "Font/Arial Black";
    // Set once by the composition root with the font loaded from kFontPath.
    static void UseFont(std::shared_ptr<engine::FontFamily> font);

    const std::string& Key() const { return key_; }
    // Stores the key in the label's LocalizationRepair, re-applies its font size and refreshes.
    void SetKey(std::string key);
    // Shows the key's text in the current language.
    void OnLocalize();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    engine::Text& Label();
    LocalizationRepair& Repair();
    void ApplyFontSize();

    std::string key_;
    LocalizationEvent::CallBack onLocalize_;
};
