#include "app/compositions/PlayerComposition.h"

#include "app/compositions/LevelComposition.h"
#include "app/compositions/NetworkComposition.h"
#include "app/startup/Launch.h"
#include "meta/composition/MakeUpComposition.h"
#include "meta/composition/MetaComposition.h"
#include "meta/registry/GameDataManager.h"
#include "meta/registry/OrvelGame.h"
#include "platform/core/Engine.h"
#include "platform/device/Device.h"
#include "player/LocalPlayer.h"
#include "sdk_startup/SDKStartup.h"
#include "shell/common/GameServices.h"
#include "shell/sound/HapticManager.h"
#include "shop/ShopComposition.h"
#include "ui/framework/reward/PlayerPresentation.h"
#include "ui/save_choice/UIDataSelect.h"

namespace orvel::app {

using meta::composition::MakeUpComposition;
using meta::composition::MetaComposition;
using meta::registry::GameDataManager;
using meta::registry::OrvelGame;

PlayerComposition::PlayerComposition(shell::GameServices& services, OrvelGame& game, PlayerParts parts)
    : m_services(services), m_game(game), m_parts(parts) {
    game.SetFactory(OrvelGame::Slot::GameDataManager, [&services](OrvelGame& g) {
        g.SetGameDataManager(std::make_unique<GameDataManager>(services.configs));
    });
    // The player state over the local save, with the connection's request layer attached to it.
    game.SetFactory(OrvelGame::Slot::PlayerData, [this](OrvelGame& g) { MakePlayer(g); });
    game.SetFactory(OrvelGame::Slot::HapticManager,
                    [&services](OrvelGame&) { shell::HapticManager::Instance().Init(services.preferences); });
    game.SetFactory(OrvelGame::Slot::AppVersion,
                    [&services](OrvelGame& g) { g.SetAppVersion(std::string(services.device.AppVersion())); });
    // The shared flows are added by the UI framework's composition before the first frame.
    game.SetFactory(OrvelGame::Slot::GameLogic, [](OrvelGame&) {});
    // The player state's game tick, every frame once it exists (it idles until the game is entered); with
    // the login screen the start-up object's frame runs it.
    m_tickHook = services.engine.AddFrameHook(platform::FramePhase::AfterUpdate, [&services] {
        if (services.localPlayer != nullptr && Launch::Instance() == nullptr) {
            services.localPlayer->Player().OnUpdate();
        }
    });
}

PlayerComposition::~PlayerComposition() {
    Uninstall();
    m_services.engine.RemoveFrameHook(m_tickHook);
}

void PlayerComposition::MakePlayer(OrvelGame& game) {
    shell::GameServices& services = m_services;
    shop::ShopComposition& shop = m_parts.shop;
    // The player state's services, each wrapping the ones inside it: the later subsystems', the
    // accumulated-purchase event, the story, the level screens' managers, the battle pass, the connection,
    // the analytics.
    player::PlayerDataServices inner = LevelComposition::WithLevelManagers(
        shop.WithPass(m_parts.network.Services(services.analytics->PlayerServices())));
    MetaComposition& meta = m_parts.meta;
    player::PlayerDataServices outer = shop.WithActivities(meta.HasStory() ? meta.Story().WithStory(inner) : inner);
    // What the player state shows of its changes: the reward pop-up, the main screen's counters, red dots.
    if (outer.presentation == nullptr && services.panels != nullptr) {
        m_presentation = std::make_unique<ui::PlayerPresentation>(*services.panels);
        outer.presentation = m_presentation.get();
    }
    for (const PlayerFeatures& features : m_features) {
        if (features.wrapServices) {
            outer = features.wrapServices(std::move(outer));
        }
    }
    player::LocalPlayerOptions options{
        .device = services.device,
        .prefs = services.preferences,
        .clock = services.engine.GetClock(),
        .configs = services.configs,
        .catalog = &services.catalog,
        .realtime = [&services] { return services.engine.GetTime().RealtimeSinceStartup(); },
        .http = &services.http,
        .services = std::move(outer)};
    // The feature controllers of the level screens, the make-up looks, the limited room and the shop.
    LevelComposition::AddFactories(options.factories, services.configs);
    MakeUpComposition::AddFactories(options.factories, services.configs);
    meta.LimitedRoom().AddFactories(options.factories, services.configs);
    shop.AddFactories(options.factories);
    for (const PlayerFeatures& features : m_features) {
        if (features.addFactories) {
            features.addFactories(options.factories);
        }
    }
    game.SetLocalPlayer(std::make_unique<player::LocalPlayer>(std::move(options)));
    player::LocalPlayer& local = *game.GetLocalPlayer();
    services.localPlayer = &local;
    services.network->Attach(local);
    shop.InstallGrantHooks(local.Player());
    m_saveSource = std::make_unique<ui::save_choice::SaveChoiceSource>(ui::save_choice::SaveChoiceSourceOptions{
        .http = &services.network->GetHttp(), .player = &local.Player(), .localData = &local.Local()});
    ui::save_choice::UIDataSelect::SetSource(m_saveSource.get());
    for (const PlayerFeatures& features : m_features) {
        if (features.onMade) {
            features.onMade(local);
        }
    }
}

void PlayerComposition::Uninstall() {
    ui::save_choice::UIDataSelect::SetSource(nullptr);
}

void PlayerComposition::Release() {
    m_services.localPlayer = nullptr;
    m_game.SetLocalPlayer(nullptr);
}

} // namespace orvel::app
