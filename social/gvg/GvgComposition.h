#pragma once
// Guild versus guild in the running program: the GvgController slot of the player state over the game
// connection, the main screen's entry (MainScreenFeatures::gvg, pressed through `gvgBtn`), a won level's
// upload (ILevelLiveOps::UploadGVGScore), the level-won panel's block (its provider, and GVGState)
// and the prefab types of the event's screens. The activity list's entry of id 14 reaches the controller
// through the dispatcher's routing of its slot.
//
//   GvgComposition gvg({.network = [&] { return connection.Network(); }, .configs = &configs,
//                       .player = [&] { return services.player(); }, .prefs = &prefs});
//   gvg.AddFactories(factories);                  // the player state's factories
//
// What it installs it removes again when it goes. Main thread only.

#include "social/gvg/GVGController.h"

#include <functional>
#include <memory>

namespace orvel::net {
class Network;
}
namespace orvel::player {
class FeatureFactories;
class PlayerData;
} // namespace orvel::player
namespace orvel::platform::prefs {
class Preferences;
}
namespace orvel::shell {
class ConfigManager;
}

namespace orvel::social::gvg {

// The prefab components of the event's screens and rows.
void RegisterGvgTypes();

// The event's operations over the request layer; a missing connection sends nothing and fails the exchange.
class NetworkGvgServer final : public IGvgServer {
public:
    explicit NetworkGvgServer(std::function<net::Network*()> network) : m_network(std::move(network)) {}
    bool IsOffline() const override;
    void Increment(uint32_t rankId, int32_t amount, GvgReply<::pb::IncrUserRankListReply> onReply,
                   GvgError onError) override;
    void SignUp(int32_t activityId, GvgReply<::pb::ActivitySignUpReply> onReply, GvgError onError) override;
    void GetActivityState(int32_t activityId, GvgReply<::pb::GetActivityStateReply> onReply, GvgError onError) override;
    void GetRank(uint32_t rankId, GvgReply<::pb::GetUserRankDataReply> onReply, GvgError onError) override;
    void GetMembers(int32_t guildId, GvgReply<::pb::GetGuildMemberListReply> onReply, GvgError onError) override;
    void TakeReward(int32_t activityId, int32_t rewardType, bool quiet,
                    GvgReply<::pb::TakeActivityRankRewardReply> onReply, GvgError onError) override;
    void GetGuildDetail(int32_t guildId, GvgReply<::pb::GetGuildDetailReply> onReply, GvgError onError) override;
    void GetRecommendGuilds(GvgReply<::pb::GetRecommendGuildListReply> onReply, GvgError onError) override;

private:
    std::function<net::Network*()> m_network;
};

struct GvgCompositionOptions {
    // The game connection's request layer; null while there is none.
    std::function<net::Network*()> network = {};
    shell::ConfigManager* configs = nullptr;
    std::function<player::PlayerData*()> player = {};
    platform::prefs::Preferences* prefs = nullptr;
    // Stands in for the request layer (tests); null: the request layer above.
    IGvgServer* server = nullptr;
};

class GvgComposition {
public:
    explicit GvgComposition(GvgCompositionOptions options);
    ~GvgComposition();
    GvgComposition(const GvgComposition&) = delete;
    GvgComposition& operator=(const GvgComposition&) = delete;

    void AddFactories(player::FeatureFactories& factories);
    // Null before the player state exists.
    GVGController* Controller() const;

private:
    class Feature;
    class LiveOps;
    class LevelEvents;

    GvgCompositionOptions m_options;
    NetworkGvgServer m_network;
    std::unique_ptr<Feature> m_feature;
    std::unique_ptr<LiveOps> m_liveOps;
    std::unique_ptr<LevelEvents> m_levelEvents;
};

} // namespace orvel::social::gvg
