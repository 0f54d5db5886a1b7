/*
 * One context slot holds the installed services; Install replaces its content and the static
 * helpers read it on each call, so a new installation takes effect at once.
 */
#include "meta/story/seams/MainScreenServices.h"

#include "platform/core/Context.h"
#include "platform/core/GameObject.h"
#include "shell/sound/SoundSystem.h"

namespace orvel::meta::story {

namespace {
struct MainScreenServicesInstalledSeam {
    MainScreenServices value;
};
MainScreenServices& Installed() {
    return platform::ContextSlot<MainScreenServicesInstalledSeam>().value;
}
} // namespace

void MainScreenServices::Install(MainScreenServices services) {
    // The whole struct is replaced, not merged: a function left empty in the new value drops the
    // one installed before.
    Installed() = std::move(services);
}

const MainScreenServices& MainScreenServices::Current() {
    return Installed();
}

void MainScreenServices::PostSound(std::string_view event) {
    if (const auto& post = Installed().postSound) {
        post(event);
    } else {
        shell::SoundSystem::Post(event);
    }
}

bool MainScreenServices::IsOffline() {
    const auto& isOffline = Installed().isOffline;
    // Tested before the call, because calling an empty std::function throws.
    return isOffline && isOffline();
}

bool MainScreenServices::HasTaskRunning() {
    const auto& running = Installed().hasTaskRunning;
    return running && running();
}

} // namespace orvel::meta::story
