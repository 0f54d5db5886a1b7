/*
 * Provides the current ViewManager and connects it to the configs, the player data and two checks
 * set from outside. A context slot holds the active install and both checks; each install owns its
 * manager, which Current builds on first use. The services look up their sources on every call, so
 * a player or check that is set later is picked up without rebuilding the manager.
 */
#include "ui/framework/popups/ViewManagerInstall.h"

#include "PBKxPlayer.pb.h"
#include "PBKxPopView.pb.h"
#include "platform/core/Context.h"
#include "player/PlayerData.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/seams/UIServices.h"

namespace orvel::ui {

namespace {
struct ViewManagerInstallSeam {
    ViewManagerInstall* install = nullptr;
    // Kept beside the install pointer, not inside an install, so the checks can be set before any
    // install exists and stay when one is replaced.
    std::function<bool()> isTutorialRunning;
    std::function<bool()> isLimitMakeUpRunning;
};
ViewManagerInstallSeam& ViewInstallState() {
    return platform::ContextSlot<ViewManagerInstallSeam>();
}
} // namespace

void ViewManagerInstall::SetTutorialCheck(std::function<bool()> isTutorialRunning) {
    ViewInstallState().isTutorialRunning = std::move(isTutorialRunning);
}

void ViewManagerInstall::SetLimitMakeUpCheck(std::function<bool()> isLimitMakeUpRunning) {
    ViewInstallState().isLimitMakeUpRunning = std::move(isLimitMakeUpRunning);
}

// Installs nest: the new one takes the slot and remembers the one before. They are meant to end in
// reverse order of creation, since m_previous is a plain pointer.
ViewManagerInstall::ViewManagerInstall() : m_previous(ViewInstallState().install) {
    ViewInstallState().install = this;
}

ViewManagerInstall::~ViewManagerInstall() {
    // Only the active install may hand the slot back; one that is no longer active leaves it
    // alone.
    if (ViewInstallState().install == this) {
        ViewInstallState().install = m_previous;
    }
}

ViewManager* ViewManagerInstall::Current() {
    if (ViewInstallState().install == nullptr) {
        return nullptr;
    }
    // The ViewManager constructor reads the priority table, so the configs should be available by
    // the first call; otherwise its map stays empty until LazyInit is called again.
    if (!ViewInstallState().install->m_views) {
        ViewInstallState().install->m_views = std::make_unique<ViewManager>(SharedServices());
    }
    return ViewInstallState().install->m_views.get();
}

ViewManagerServices ViewManagerInstall::SharedServices() {
    return {.popViews = []() -> const ::Orvel::Match3::Config::PBPopViews* {
                shell::ConfigManager* configs = UIServices::Configs();
                return configs != nullptr ? configs->Get<::Orvel::Match3::Config::PBPopViews>() : nullptr;
            },
            .hasFirstTime =
                [](int32_t source) {
                    const player::PlayerData* player = UIServices::Player();
                    // The presence of the key decides, whatever value is stored. Without player
                    // data the answer is "no", so an opening pop-up counts as the first.
                    return player != nullptr && player->Data() != nullptr &&
                           player->Data()->firsttimemap().contains(source);
                },
            .markFirstTime =
                [](int32_t source) {
                    player::PlayerData* player = UIServices::Player();
                    if (player != nullptr && player->Data() != nullptr) {
                        (*player->Data()->mutable_firsttimemap())[source] = 1;
                    }
                },
            .mainLevel =
                [] {
                    const player::PlayerData* player = UIServices::Player();
                    // Without a player the level is 0, which is not above PopLevel's starting 0,
                    // so the fail page releases no reward.
                    return player != nullptr ? player->Level() : 0;
                },
            .isTutorialRunning =
                [] { return ViewInstallState().isTutorialRunning && ViewInstallState().isTutorialRunning(); },
            .isLimitMakeUpRunning =
                [] { return ViewInstallState().isLimitMakeUpRunning && ViewInstallState().isLimitMakeUpRunning(); }};
}

} // namespace orvel::ui
