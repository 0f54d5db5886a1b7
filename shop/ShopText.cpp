#include "shop/ShopText.h"

#include "app/common/GameUtility.h"
#include "platform/l10n/Localization.h"
#include "platform/ui/scene/UISystem.h"

namespace orvel::shop {

bool IsArabic() {
    const platform::ui::UISystem* ui = platform::ui::UISystem::Current();
    const platform::l10n::Localization* localization = ui != nullptr ? ui->GetLocalization() : nullptr;
    return localization != nullptr && app::GameUtility::IsSelectedLocaleArabic(*localization);
}

} // namespace orvel::shop
