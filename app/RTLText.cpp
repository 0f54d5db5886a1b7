/*
 * Keeps the original text and passes the base Text either that or its right-to-left form, so
 * repeated updates never fix already fixed text.
 */
#include "app/RTLText.h"

namespace orvel::app {

void RTLText::SetText(std::string text) {
    m_originalText = std::move(text);
    UpdateText();
}

void RTLText::SetForceFix(bool forceFix) {
    // Shows only at the next UpdateText.
    m_forceFix = forceFix;
}

void RTLText::UpdateText() {
    if (m_forceFix || RTLSupport::ContainsRTL(m_originalText)) {
        m_rtl.FixRTL(m_originalText, m_fixed);
        Text::SetText(m_fixed);
    } else {
        Text::SetText(m_originalText);
    }
}

} // namespace orvel::app
