#include "profile/settings/LanguageChoice.h"

#include "platform/core/Log.h"
#include "platform/l10n/Localization.h"
#include "platform/ui/scene/UISystem.h"
#include "profile/settings/SettingsServices.h"
#include "shell/storage/LocalData.h"

namespace orvel::profile::settings {

namespace {

void SelectLocale(int32_t key) {
    platform::ui::UISystem* ui = platform::ui::UISystem::Current();
    platform::l10n::Localization* localization = ui != nullptr ? ui->GetLocalization() : nullptr;
    if (localization != nullptr && key >= 0 && key < static_cast<int32_t>(localization->AvailableLocales().size())) {
        localization->SelectLocaleAt(key);
    }
}

} // namespace

void SelectLanguage(int32_t key) {
    shell::LocalData* local = SettingsServices::LocalData();
    if (local == nullptr) {
        platform::log::Warning("[Setting] no local save: the language {} is not kept", key);
        return;
    }
    local->Setlanguage(key);
    SelectLocale(key);
}

void InitLanguage() {
    shell::LocalData* local = SettingsServices::LocalData();
    if (local == nullptr) {
        platform::log::Warning("[Setting] no local save at start-up: the language stays the default");
        return;
    }
    SelectLocale(local->InitLanguage());
}

} // namespace orvel::profile::settings
