#pragma once
// The settings panels in the running program: their prefab components and their services.
//
//   SettingsComposition settings(SettingsServices{...});   // installs itself
//
// What it installs it removes again when it goes. Main thread only.

#include "profile/settings/SettingsServices.h"

namespace orvel::profile::settings {

// The prefab components of the settings, account deletion and language panels.
void RegisterSettingsTypes();

class SettingsComposition {
public:
    explicit SettingsComposition(SettingsServices services);
    ~SettingsComposition();
    SettingsComposition(const SettingsComposition&) = delete;
    SettingsComposition& operator=(const SettingsComposition&) = delete;
};

} // namespace orvel::profile::settings
