/*
 * Switches the language of the running UI and keeps the player's choice. Both entry points end in
 * SelectLocale: SelectLanguage writes the id through LocalData first, while InitLanguage takes it
 * from LocalData or, without a local save, from the preferences.
 */
#include "profile/settings/LanguageChoice.h"

#include "platform/core/Log.h"
#include "platform/l10n/Localization.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/scene/UISystem.h"
#include "profile/settings/SettingsServices.h"
#include "schema/config/LanguageTable.h"
#include "shell/storage/LocalData.h"

namespace orvel::profile::settings {

namespace {

void SelectLocale(int32_t key) {
    platform::ui::UISystem* ui = platform::ui::UISystem::Current();
    platform::l10n::Localization* localization = ui != nullptr ? ui->GetLocalization() : nullptr;
    // With three locales, ids 0 to 2 select one; -1 or 3, like a missing UI, leaves the texts
    // alone without a log line.
    if (localization != nullptr && key >= 0 && key < static_cast<int32_t>(localization->AvailableLocales().size())) {
        localization->SelectLocaleAt(key);
        platform::log::Info("[Setting] the texts are in {}", localization->AvailableLocales()[key].name);
    }
}

} // namespace

void SelectLanguage(int32_t key) {
    shell::LocalData* local = SettingsServices::LocalData();
    // Returning here also skips the locale switch, so the texts don't change to a language that
    // would be lost.
    if (local == nullptr) {
        platform::log::Warning("[Setting] no local save: the language {} is not kept", key);
        return;
    }
    local->Setlanguage(key);
    SelectLocale(key);
}

void InitLanguage() {
    if (shell::LocalData* local = SettingsServices::LocalData()) {
        SelectLocale(local->InitLanguage());
        return;
    }
    // Before the local save exists only a stored choice is shown; a first start chooses once it exists.
    if (const platform::prefs::Preferences* prefs = SettingsServices::Prefs()) {
        SelectLocale(prefs->GetInt(shell::LocalData::kPlayerLanguageKey, schema::config::kNoLanguageChoice));
    }
}

} // namespace orvel::profile::settings
