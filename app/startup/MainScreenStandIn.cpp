/*
 * Fills four labels with live numbers from the player state and wires two buttons, one to the
 * level start panel and one to a game restart. The label references are resolved once in
 * InitUIRefs, and from then on Update rewrites the texts whenever player data exists. LateUpdate
 * waits for the opened state and writes one log line per opening, which OnOpen makes possible
 * again.
 */
#include "app/startup/MainScreenStandIn.h"

#include "app/startup/OrvelGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/input/WindowPosition.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "ui/level/start/UIMatch3StartPanel.h"

#include <fmt/format.h>

namespace orvel::app {

void MainScreenStandIn::RegisterType() {
    platform::ui::ComponentRegistry::Register<MainScreenStandIn>("MainScreenStandIn", "UIBase");
}

void MainScreenStandIn::InitUIRefs() {
    // A second pass would bind both buttons again, so the references and bindings are set up once
    // per instance.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    m_level = GetUIRef<platform::ui::Text>("levelText");
    m_diamonds = GetUIRef<platform::ui::Text>("diamondText");
    m_stars = GetUIRef<platform::ui::Text>("starText");
    m_lives = GetUIRef<platform::ui::Text>("lifeText");
    // The current level's start panel (lives gate, boosters, Play): the level road until the main screen exists.
    BindButton("playBtn", [] {
        platform::log::Info("[UI] main screen: play");
        ui::level::UIMatch3StartPanel::Enter();
    });
    BindButton("restartBtn", [] {
        platform::log::Info("[UI] main screen: restart");
        // The registry is looked up at the click, not at binding time; without one the click is
        // only logged.
        if (OrvelGame* game = OrvelGame::Get()) {
            game->RestartGame();
        }
    });
}

void MainScreenStandIn::OnOpen() {
    UIBase::OnOpen();
    m_reported = false;
}

void MainScreenStandIn::Update() {
    OrvelGame* game = OrvelGame::Get();
    const player::PlayerData* player = game != nullptr ? game->GetPlayerData() : nullptr;
    // Without player data the labels keep the text they last had.
    if (player == nullptr) {
        return;
    }
    // Each row points at the member reference itself, so Get() runs every frame and a label that
    // is missing is skipped without affecting the other rows.
    const struct {
        platform::ObjectRef<platform::ui::Text>* text;
        int64_t value;
    } rows[] = {{&m_level, player->Level()},
                {&m_diamonds, player->Diamond()},
                {&m_stars, player->Star()},
                {&m_lives, player->Life()}};
    for (const auto& row : rows) {
        if (platform::ui::Text* text = row.text->Get()) {
            text->SetText(fmt::format("{}", row.value));
        }
    }
}

void MainScreenStandIn::LateUpdate() {
    if (m_reported || GetUIState() != EUIState::Opened) {
        return;
    }
    auto* button = GetUIRef<platform::ui::Button>("restartBtn");
    auto* play = GetUIRef<platform::ui::Button>("playBtn");
    // The flag is still unset here, so a missing button means another try next frame.
    if (button == nullptr || play == nullptr) {
        return;
    }
    m_reported = true;
    OrvelGame* game = OrvelGame::Get();
    const player::PlayerData* player = game != nullptr ? game->GetPlayerData() : nullptr;
    platform::log::Info("[UI] main screen shown: level {}, restart {}, play {}",
                        player != nullptr ? player->Level() : 0, platform::ui::WindowPosition(*button->GetGameObject()),
                        platform::ui::WindowPosition(*play->GetGameObject()));
}

} // namespace orvel::app
