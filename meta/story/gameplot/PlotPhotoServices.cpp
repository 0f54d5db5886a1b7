/*
 * Keeps the current set of photo services in a context slot and sees to it that each callback can
 * be called. Install fills the empty functions from Defaults and replaces the whole set; until the
 * first Install the slot holds the defaults, so users of Get need not test a member first.
 */
#include "meta/story/gameplot/PlotPhotoServices.h"

#include "meta/story/seams/StoryServices.h"
#include "platform/core/Context.h"
#include "ui/level/start/UIMatch3StartPanel.h"

namespace orvel::meta::story::gameplot {

namespace {

PlotPhotoServices Defaults() {
    return {.stars = [] { return 0; },
            .photoTakenAt = [](int32_t) { return 0; },
            .markPhotoTaken = [](int32_t, int32_t) {},
            .tasks = []() -> const ::Orvel::Match3::Config::PBKxTasks* { return nullptr; },
            .openLevelStart = [] { ui::level::UIMatch3StartPanel::Enter(); },
            .openTaskMap = [] { StoryServices::Tasks().EnterTaskMap(false); }};
}

struct PlotPhotoServicesInstalledSeam {
    PlotPhotoServices value = Defaults();
};
PlotPhotoServices& Installed() {
    return platform::ContextSlot<PlotPhotoServicesInstalledSeam>().value;
}

} // namespace

void PlotPhotoServices::Install(PlotPhotoServices services) {
    const PlotPhotoServices defaults = Defaults();
    if (!services.stars)
        services.stars = defaults.stars;
    if (!services.photoTakenAt)
        services.photoTakenAt = defaults.photoTakenAt;
    if (!services.markPhotoTaken)
        services.markPhotoTaken = defaults.markPhotoTaken;
    if (!services.tasks)
        services.tasks = defaults.tasks;
    if (!services.openLevelStart)
        services.openLevelStart = defaults.openLevelStart;
    if (!services.openTaskMap)
        services.openTaskMap = defaults.openTaskMap;
    // Nothing is merged with the earlier set: Install({}) drops its callbacks along with whatever
    // they captured. A reference obtained from Get stays valid but sees the new functions.
    Installed() = std::move(services);
}

const PlotPhotoServices& PlotPhotoServices::Get() {
    return Installed();
}

} // namespace orvel::meta::story::gameplot
