#include "shell/text/EnhanceRTLTMP.h"

#include "platform/ui/scene/UISystem.h"
#include "shell/common/GameUtility.h"

namespace orvel::shell {

namespace {

bool IsArabic() {
    const platform::ui::UISystem* ui = platform::ui::UISystem::Current();
    const platform::l10n::Localization* localization = ui != nullptr ? ui->GetLocalization() : nullptr;
    return localization != nullptr && GameUtility::IsSelectedLocaleArabic(*localization);
}

} // namespace

EnhanceRTLTMP::EnhanceRTLTMP() {
    _finalText.reserve(2048);
}

std::string EnhanceRTLTMP::FilterText(std::string text, bool) {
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
