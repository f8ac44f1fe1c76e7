/*
 * Maps a language code to one of the label's sizes by exact, case-sensitive comparison, so "TH"
 * gets the English size; with en_FontSize 56 and th_FontSize 0, "th" gives 56 too.
 */
#include "foundation/LocalizationRepair.h"

#include "foundation/Localization.h"

int LocalizationRepair::GetFontSize() const {
    return Localization::Instance ? FontSizeFor(Localization::Instance->StoredLanguage()) : en_FontSize;
}

int LocalizationRepair::FontSizeFor(std::string_view language) const {
    if (language == "pt") return GetCurFontSize(pt_FontSize);
    if (language == "ms") return GetCurFontSize(ms_FontSize);
    if (language == "in") return GetCurFontSize(in_FontSize);
    if (language == "th") return GetCurFontSize(th_FontSize);
    if (language == "vi") return GetCurFontSize(vi_FontSize);
    return en_FontSize;
}
