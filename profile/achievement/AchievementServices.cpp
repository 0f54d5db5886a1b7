#include "profile/achievement/AchievementServices.h"

namespace orvel::profile::achievement {

namespace {

AchievementServices& Installed() {
    static AchievementServices services;
    return services;
}

} // namespace

void AchievementServices::Install(AchievementServices services) {
    Installed() = std::move(services);
}

const AchievementServices& AchievementServices::Current() {
    return Installed();
}

} // namespace orvel::profile::achievement
