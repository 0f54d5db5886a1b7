/*
 * Answers a language question for the shop's texts from the current UI system.
 */
#include "shop/ShopText.h"

#include "platform/l10n/Localization.h"
#include "platform/ui/scene/UISystem.h"
#include "shell/common/GameUtility.h"

namespace orvel::shop {

bool IsArabic() {
    const platform::ui::UISystem* ui = platform::ui::UISystem::Current();
    const platform::l10n::Localization* localization = ui != nullptr ? ui->GetLocalization() : nullptr;
    // Without a UI system or localization the answer is false.
    return localization != nullptr && shell::GameUtility::IsSelectedLocaleArabic(*localization);
}

} // namespace orvel::shop
