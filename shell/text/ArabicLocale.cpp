/*
 * Looks up the current UI system and its localization anew on each call and caches nothing here; a
 * missing link in that chain gives false.
 */
#include "shell/text/ArabicLocale.h"

#include "platform/l10n/Localization.h"
#include "platform/ui/scene/UISystem.h"
#include "shell/config/GameUtility.h"

namespace orvel::shell {

bool IsArabic() {
    const platform::ui::UISystem* ui = platform::ui::UISystem::Current();
    const platform::l10n::Localization* localization = ui != nullptr ? ui->GetLocalization() : nullptr;
    return localization != nullptr && GameUtility::IsSelectedLocaleArabic(*localization);
}

} // namespace orvel::shell
