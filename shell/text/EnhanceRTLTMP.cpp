/*
 * Filters incoming text before display, keeping the given and the shaped form apart.
 */
#include "shell/text/EnhanceRTLTMP.h"

#include "shell/text/ArabicLocale.h"

namespace orvel::shell {

EnhanceRTLTMP::EnhanceRTLTMP() {
    _finalText.reserve(2048);
}

std::string EnhanceRTLTMP::FilterText(std::string text, bool) {
    // Compared with the unshaped text, because the shown text may already be reordered.
    if (text == originalText) {
        return GetText();
    }
    originalText = std::move(text);
    if (IsArabic()) {
        SetRightToLeft(true);
        m_rtl.FixRTL(originalText, _finalText);
        return _finalText;
    }
    SetRightToLeft(false);
    return originalText;
}

} // namespace orvel::shell
