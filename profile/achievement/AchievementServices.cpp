#include "profile/achievement/AchievementServices.h"

namespace orvel::profile::achievement {

namespace {

AchievementServices& InstalledServices() {
    static AchievementServices services;
    return services;
}

} // namespace

void AchievementServices::Install(AchievementServices services) {
    InstalledServices() = std::move(services);
}

const AchievementServices& AchievementServices::Current() {
    return InstalledServices();
}

} // namespace orvel::profile::achievement
