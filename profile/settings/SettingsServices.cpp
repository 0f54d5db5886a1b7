/*
 * Holds one set of callbacks in a context slot, which Install replaces whole. The static helpers
 * read the slot at each call and fall back to a default where a callback is empty.
 */
#include "profile/settings/SettingsServices.h"

#include "platform/core/Context.h"
#include "platform/core/Log.h"
#include "shell/text/OpenHyperlink.h"

namespace orvel::profile::settings {

namespace {

struct SettingsServicesInstalledSeam {
    SettingsServices value;
};
SettingsServices& Installed() {
    return platform::ContextSlot<SettingsServicesInstalledSeam>().value;
}

} // namespace

void SettingsServices::Install(SettingsServices services) {
    Installed() = std::move(services);
}

// The reference is to the slot itself, so a later Install changes what its holder sees.
const SettingsServices& SettingsServices::Current() {
    return Installed();
}

shell::LocalData* SettingsServices::LocalData() {
    const auto& local = Installed().localData;
    // Null means either no callback or a callback that returned null, so callers check the result.
    return local ? local() : nullptr;
}

platform::prefs::Preferences* SettingsServices::Prefs() {
    const auto& prefs = Installed().prefs;
    return prefs ? prefs() : nullptr;
}

void SettingsServices::OpenUrl(std::string_view url) {
    if (const auto& open = Installed().openUrl) {
        open(url);
        return;
    }
    shell::OpenHyperlink::OpenURL(url);
}

bool SettingsServices::IsReachable() {
    const auto& reachable = Installed().account.isReachable;
    return !reachable || reachable();
}

} // namespace orvel::profile::settings
