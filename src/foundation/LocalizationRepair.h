#pragma once
#include <string>
#include <string_view>

#include "engine/Component.h"

// Per-label text key and font size per language, set where the label is built.
// A size of 0 means "use the English size".
class LocalizationRepair : public engine::Component {
  public:
    std::string Key;
    int en_FontSize = 0;
    int pt_FontSize = 0;
    int ms_FontSize = 0;
    int in_FontSize = 0;
    int th_FontSize = 0;
    int vi_FontSize = 0;

    // The size for the stored language (the current one when none is stored), through
    // Localization::Instance; the English size without one.
    int GetFontSize() const;
    // size when it is set, otherwise the English size.
    int GetCurFontSize(int size) const { return size != 0 ? size : en_FontSize; }
    // The size for a language code; codes outside the six use the English size.
    int FontSizeFor(std::string_view language) const;
};
