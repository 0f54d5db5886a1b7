/*
 * Changes a label's entry key; the null check comes first because a label may have no localized
 * string.
 */
#include "shell/text/LocalizedStringExtensions.h"

namespace orvel::shell {

void LocalizedStringExtensions::SetKey(platform::ui::Text& label, std::string_view key) {
    platform::l10n::LocalizedString* localized = label.GetLocalizedString();
    if (localized != nullptr && !localized->TableReference().empty()) {
        localized->SetTableEntryReference(std::string(key));
    }
}

} // namespace orvel::shell
