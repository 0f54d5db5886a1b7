/*
 * Runs once in Awake and does not follow a later change of locale; without an RTLText on the
 * object it does nothing.
 */
#include "shell/text/ArabicSupport.h"

#include "platform/core/GameObject.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/scene/UISystem.h"
#include "shell/config/GameUtility.h"
#include "shell/text/RTLText.h"

namespace orvel::shell {

using platform::ui::TextAnchor;

void ArabicSupport::Awake() {
    auto* text = GetComponent<RTLText>();
    if (text == nullptr) {
        return;
    }
    const platform::ui::UISystem* ui = platform::ui::UISystem::Current();
    const platform::l10n::Localization* localization = ui != nullptr ? ui->GetLocalization() : nullptr;
    const bool arabic = localization != nullptr && GameUtility::IsSelectedLocaleArabic(*localization);
    text->SetForceFix(arabic);
    const auto alignment = static_cast<int>(text->GetAlignment());
    // Anchors count three to a row with left first, so 0, 3 and 6 are left; adding 2 turns 3 into
    // 5.
    if (arabic && alignment % 3 == 0) {
        text->SetAlignment(static_cast<TextAnchor>(alignment + 2)); // the same row, right
    }
}

} // namespace orvel::shell
