/*
 * Ties the settings services to an object's lifetime: construction registers the component types,
 * then installs the services, and destruction puts an empty set in their place.
 */
#include "profile/settings/SettingsComposition.h"

#include "profile/settings/UIAccount.h"
#include "profile/settings/UIKxGameSetting.h"
#include "profile/settings/UILocalizationSettingPanel.h"
#include "ui/framework/FrameworkTypes.h"

namespace orvel::profile::settings {

void RegisterSettingsTypes() {
    // The static's initializer runs once, so a later composition does not register the types
    // again.
    static const bool registered = [] {
        ui::RegisterFrameworkTypes(); // the panels' base types first
        UIKxGameSetting::RegisterType();
        UIAccount::RegisterType();
        UILocalizationSettingItem::RegisterType();
        UILocalizationSettingPanel::RegisterType();
        return true;
    }();
    (void)registered;
}

SettingsComposition::SettingsComposition(SettingsServices services) {
    RegisterSettingsTypes();
    SettingsServices::Install(std::move(services));
}

SettingsComposition::~SettingsComposition() {
    SettingsServices::Install({});
}

} // namespace orvel::profile::settings
