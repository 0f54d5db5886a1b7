#include "ui/framework/popups/ViewManagerInstall.h"

#include "PBKxPlayer.pb.h"
#include "PBKxPopView.pb.h"
#include "player/PlayerData.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/seams/UIServices.h"

namespace orvel::ui {

namespace {
ViewManagerInstall* g_install = nullptr;
std::function<bool()> g_isTutorialRunning;
std::function<bool()> g_isLimitMakeUpRunning;
} // namespace

void ViewManagerInstall::SetTutorialCheck(std::function<bool()> isTutorialRunning) {
    g_isTutorialRunning = std::move(isTutorialRunning);
}

void ViewManagerInstall::SetLimitMakeUpCheck(std::function<bool()> isLimitMakeUpRunning) {
    g_isLimitMakeUpRunning = std::move(isLimitMakeUpRunning);
}

ViewManagerInstall::ViewManagerInstall() : m_previous(g_install) {
    g_install = this;
}

ViewManagerInstall::~ViewManagerInstall() {
    if (g_install == this) {
        g_install = m_previous;
    }
}

ViewManager* ViewManagerInstall::Current() {
    if (g_install == nullptr) {
        return nullptr;
    }
    if (!g_install->m_views) {
        g_install->m_views = std::make_unique<ViewManager>(SharedServices());
    }
    return g_install->m_views.get();
}

ViewManagerServices ViewManagerInstall::SharedServices() {
    return {.popViews = []() -> const ::Orvel::Match3::Config::PBPopViews* {
                shell::ConfigManager* configs = UIServices::Configs();
                return configs != nullptr ? configs->Get<::Orvel::Match3::Config::PBPopViews>() : nullptr;
            },
            .hasFirstTime =
                [](int32_t source) {
                    const player::PlayerData* player = UIServices::Player();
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
                    return player != nullptr ? player->Level() : 0;
                },
            .isTutorialRunning = [] { return g_isTutorialRunning && g_isTutorialRunning(); },
            .isLimitMakeUpRunning = [] { return g_isLimitMakeUpRunning && g_isLimitMakeUpRunning(); }};
}

} // namespace orvel::ui
