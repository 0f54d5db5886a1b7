#include "ui/framework/reward/RewardServices.h"

namespace orvel::ui {

namespace {
RewardServices& Installed() {
    static RewardServices services;
    return services;
}
} // namespace

void RewardServices::Install(RewardServices services) {
    Installed() = std::move(services);
}

const RewardServices& RewardServices::Current() {
    return Installed();
}

} // namespace orvel::ui
