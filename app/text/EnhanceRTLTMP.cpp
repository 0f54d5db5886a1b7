/*
 * Prepares text for display by locale: Arabic goes through m_rtl into _finalText and is set
 * right-to-left, while other text passes unchanged.
 */
#include "app/text/EnhanceRTLTMP.h"

#include "app/common/GameUtility.h"
#include "platform/ui/scene/UISystem.h"

namespace orvel::app {

namespace {

bool IsArabic() {
    const platform::ui::UISystem* ui = platform::ui::UISystem::Current();
    // A missing UISystem or localization counts as not Arabic.
    const platform::l10n::Localization* localization = ui != nullptr ? ui->GetLocalization() : nullptr;
    return localization != nullptr && GameUtility::IsSelectedLocaleArabic(*localization);
}

} // namespace

EnhanceRTLTMP::EnhanceRTLTMP() {
    _finalText.reserve(2048);
}

std::string EnhanceRTLTMP::FilterText(std::string text, bool) {
    // Compares against the unprocessed input, so repeated text skips a second FixRTL pass.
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

} // namespace orvel::app
