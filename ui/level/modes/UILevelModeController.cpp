/*
 * Works out one level mode from the player's progress, caches it and pushes it to registered
 * listeners. Register and LevelModeGetter both go through EnsureComputed, which subscribes to the
 * player's level changes; from then on OnLevelChanged keeps the cache current. The list holds
 * plain pointers, so a listener must unregister before it is destroyed.
 */
#include "ui/level/modes/UILevelModeController.h"

#include "platform/core/Log.h"
#include "player/PlayerData.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/seams/UIServices.h"

#include <algorithm>

namespace orvel::ui::level {

UILevelModeController& UILevelModeController::Instance() {
    static UILevelModeController controller;
    return controller;
}

UILevelModeController::~UILevelModeController() {
    Reset();
}

// The listeners stay registered. With -1 and no remembered player, the next EnsureComputed
// subscribes and computes afresh.
void UILevelModeController::Reset() {
    m_Subscription.Reset();
    m_Subscribed = nullptr;
    m_LevelMode = -1;
}

int UILevelModeController::GetLevelMode() {
    const player::PlayerData* player = UIServices::Player();
    if (player == nullptr) {
        return 0;
    }
    switch (player->GetLevelType()) {
    case match3::ELevelType::Infinity:
        return static_cast<int>(match3::ELevelMode::Infinity);
    case match3::ELevelType::Gold:
        return static_cast<int>(match3::ELevelMode::Endless);
    case match3::ELevelType::Main:
        // Only a main level takes its mode from the level list; missing configs or a missing row
        // fall through to 0.
        if (shell::ConfigManager* configs = UIServices::Configs()) {
            if (const auto info = configs->GetLevelInfo(match3::ELevelType::Main, player->Level())) {
                return info->mode();
            }
        }
        return 0;
    }
    platform::log::Error("[LevelMode] level type {} has no level mode", static_cast<int>(player->GetLevelType()));
    return 0;
}

void UILevelModeController::EnsureComputed() {
    player::PlayerData* player = UIServices::Player();
    // The stored pointer is only compared, so a different player state replaces the old
    // subscription. Without a player the mode is computed once as 0, and this branch runs when one
    // appears.
    if (player != nullptr && m_Subscribed != player) {
        m_Subscribed = player;
        m_Subscription = player->OnLevelChanged.Subscribe([this] { OnLevelChanged(); });
        m_LevelMode = GetLevelMode();
    } else if (m_LevelMode < 0) {
        m_LevelMode = GetLevelMode();
    }
}

void UILevelModeController::OnLevelChanged() {
    const int mode = GetLevelMode();
    if (mode == m_LevelMode) {
        return;
    }
    // Stored before the listeners are told, so one that calls LevelModeGetter meanwhile reads the
    // new mode.
    m_LevelMode = mode;
    // A listener may unregister while it is told.
    const std::vector<ILevelModeUpate*> listeners = m_LevelUpdates;
    for (ILevelModeUpate* listener : listeners) {
        if (std::find(m_LevelUpdates.begin(), m_LevelUpdates.end(), listener) != m_LevelUpdates.end()) {
            listener->UpdateLevelMode(mode);
        }
    }
}

void UILevelModeController::Register(ILevelModeUpate* listener) {
    if (listener == nullptr) {
        return;
    }
    EnsureComputed();
    // A listener that registers twice is kept once, yet it is still told the current mode each
    // time.
    if (std::find(m_LevelUpdates.begin(), m_LevelUpdates.end(), listener) == m_LevelUpdates.end()) {
        m_LevelUpdates.push_back(listener);
    }
    listener->UpdateLevelMode(m_LevelMode);
}

void UILevelModeController::UnRegister(ILevelModeUpate* listener) {
    std::erase(m_LevelUpdates, listener);
}

int UILevelModeController::LevelModeGetter() {
    EnsureComputed();
    return m_LevelMode;
}

} // namespace orvel::ui::level
