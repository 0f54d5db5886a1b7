#pragma once
// The live room in the running program: the PlayerLiveCtrl slot of the player state over the game
// connection's live room operations, the main screen's live-room entry, the battle levels' live room
// services (buff, rob report, result panels), the theme map of the day, the glam room's red-dot refresh and
// the login screen's theme request, and the prefab types of the live room's panels.
//
//   LiveRoomComposition live({.network = [&] { return connection.Network(); }, .configs = &configs,
//                             .player = [&] { return services.player(); }, .panels = ...});
//   LiveRoomComposition::AddFactories(factories, live.Services());   // the player state's slot
//   login.requestThemeData = [&] { live.RequestThemeData(); };       // entering the game
//   live.AddPicturesAhead(loader);                                   // the asset loader, once it exists
//
// What it installs it removes again when it goes. Main thread only.

#include "meta/main_screen/entries/MainScreenEntryProviders.h"
#include "platform/core/Subscription.h"
#include "platform/ui/prefab/AssetLoader.h"
#include "player/Event.h"
#include "social/live_room/PlayerLiveCtrl.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/battle/UIMatch3Battle.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::net {
class Network;
}
namespace orvel::player {
class FeatureFactories;
class PlayerData;
} // namespace orvel::player

namespace orvel::social::live_room {

// The prefab components of the live room's panels and items. The program registers them once through
// the social list's walk; the composition does not (a screen test registers them itself).
void RegisterLiveRoomTypes();

// The live room operations of the request layer; a missing connection sends nothing and fails the exchange.
class NetworkLiveRoomServer final : public ILiveRoomServer {
public:
    explicit NetworkLiveRoomServer(std::function<net::Network*()> network) : m_network(std::move(network)) {}
    bool IsOffline() const override;
    platform::Task<bool> GetTheme(net::ErrorCallback onError,
                                  LiveReply<pb::GetEveryDaySuitThemeReply> onReply) override;
    platform::Task<bool> GetRoomData(bool quiet, net::ErrorCallback onError,
                                     LiveReply<pb::GetLiveStreamingDataReply> onReply) override;
    platform::Task<bool> ReportRobbed(net::ErrorCallback onError, LiveReply<pb::BeAttackedReply> onReply) override;
    platform::Task<bool> ReportRob(net::ErrorCallback onError, LiveReply<pb::AttackPersonReply> onReply) override;
    platform::Task<bool> VisitRoom(std::string targetId, net::ErrorCallback onError,
                                   LiveReply<pb::GetLiveStreamingRoomReply> onReply) override;
    platform::Task<bool> TakeCoins(net::ErrorCallback onError,
                                   LiveReply<pb::TakeLiveStreamScoreReply> onReply) override;
    platform::Task<bool> BuyAttempts(net::ErrorCallback onError, LiveReply<pb::BuyAttackTimesReply> onReply) override;

private:
    std::function<net::Network*()> m_network;
};

struct LiveRoomCompositionOptions {
    // The game connection's request layer; null while there is none.
    std::function<net::Network*()> network = {};
    shell::ConfigManager* configs = nullptr;
    std::function<player::PlayerData*()> player = {};
    std::function<ui::UIManager*()> panels = {};
    // Seconds of the last frame, for the controller's tick.
    std::function<float()> frameSeconds = {};
};

class LiveRoomComposition {
public:
    // The story task that unlocks the main screen's entry while the settings have no reward row.
    static constexpr int32_t kEntryFallbackTask = 21063;

    explicit LiveRoomComposition(LiveRoomCompositionOptions options);
    ~LiveRoomComposition();
    LiveRoomComposition(const LiveRoomComposition&) = delete;
    LiveRoomComposition& operator=(const LiveRoomComposition&) = delete;

    // The controller's services over the options (the notification centre and the panel manager as found
    // when used).
    PlayerLiveServices Services() const;
    // The PlayerLiveCtrl slot: a controller over `services`.
    static void AddFactories(player::FeatureFactories& factories, PlayerLiveServices services);
    // The theme of the day asked for when the game is entered (the login screen's seam).
    void RequestThemeData();
    // The controller of the live player state, or null.
    PlayerLiveCtrl* Controller() const;
    // Names to the loader's prefab gate the look pictures the theme pop-up's and the own room's figures are
    // dressed in as they open, so that they are decoded ahead of the build. Once: a second call replaces the
    // first; the composition takes it out again when it goes.
    void AddPicturesAhead(platform::ui::AssetLoader& loader);
    // What AddPicturesAhead names for a prefab address: the theme pop-up's recommended outfit, the live room's
    // own outfit; nothing for other prefabs or without the controller.
    std::vector<std::string> PicturesAhead(std::string_view prefabAddress) const;

private:
    // The main screen's entry: shown while the room is in the program; unlocked by the reward row's task or
    // the save's raw level (by story task 21063 without a row), which also fetches the room's data on each
    // refresh; red as the controller last signalled; the press enters the room once unlocked, else shows
    // the opening page.
    class Feature final : public meta::main_screen::IMainScreenEntryProvider {
    public:
        explicit Feature(LiveRoomComposition& owner);
        ~Feature() override;
        bool IsShown() const override { return true; }
        bool IsUnlocked() const override;
        std::optional<meta::main_screen::EntryGate> Gate() const override;
        bool IsRed() const override { return m_red; }
        void Refreshed() override;
        void Open() override;
        platform::Subscription SubscribeChanged(std::function<void()> changed) override;
        // Forwards the controller's red-dot event (once per controller).
        void Follow(PlayerLiveCtrl* live);

    private:
        // The row's gate passed: its task done or the save's raw level (not clamped to 1) at its level.
        bool PassedGate(const meta::main_screen::EntryGate& gate) const;

        LiveRoomComposition& m_owner;
        PlayerLiveCtrl* m_followed = nullptr;
        std::weak_ptr<PlayerLiveCtrl*> m_followedAlive;
        platform::Subscription m_subscription;
        bool m_red = false;
        player::Event<> m_redChanged;
        meta::main_screen::MainScreenEntryProviders::Registration m_registration;
    };
    class Battles final : public ui::level::ILevelBattleServices {
    public:
        explicit Battles(LiveRoomComposition& owner) : m_owner(owner) {}
        int32_t LiveBuffType() const override;
        void DoRobSuccess(int32_t robCoins) override;
        void PostLivingRoomEvent(int32_t eventType, int32_t coins, int32_t result) override;

    private:
        LiveRoomComposition& m_owner;
    };
    class Themes final : public ui::ILiveRoomThemes {
    public:
        explicit Themes(LiveRoomComposition& owner) : m_owner(owner) {}
        int32_t TodayThemeId() const override;
        const ::Orvel::Match3::Config::SuitThemeItem* FindTheme(int32_t themeId) const override;

        ui::ILiveRoomThemes* before = nullptr;

    private:
        LiveRoomComposition& m_owner;
    };

    LiveRoomCompositionOptions m_options;
    std::shared_ptr<NetworkLiveRoomServer> m_server;
    Feature m_feature{*this};
    Battles m_battles{*this};
    Themes m_themes{*this};
    ui::level::ILevelBattleServices* m_battlesBefore = nullptr;
    platform::ui::AssetLoader::PicturesAlongToken m_picturesAhead;
};

} // namespace orvel::social::live_room
