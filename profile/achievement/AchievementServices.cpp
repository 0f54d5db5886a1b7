/*
 * Keeps one AchievementServices value in a context slot under its own wrapper type; Install
 * replaces the whole value, so fields left out become empty, and Current returns a reference to
 * it.
 */
#include "profile/achievement/AchievementServices.h"

#include "platform/core/Context.h"

namespace orvel::profile::achievement {

namespace {

struct AchievementServicesInstalledServicesSeam {
    AchievementServices value;
};
AchievementServices& InstalledServices() {
    return platform::ContextSlot<AchievementServicesInstalledServicesSeam>().value;
}

} // namespace

void AchievementServices::Install(AchievementServices services) {
    InstalledServices() = std::move(services);
}

const AchievementServices& AchievementServices::Current() {
    return InstalledServices();
}

} // namespace orvel::profile::achievement
