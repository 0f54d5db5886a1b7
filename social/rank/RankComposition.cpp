#include "social/rank/RankComposition.h"

#include "net/Network.h"
#include "platform/core/Log.h"
#include "player/FeatureControllers.h"
#include "player/PlayerData.h"
#include "profile/card/UIUserCardBtnTrigger.h"
#include "social/rank/panel/PlayerRankItem.h"
#include "social/rank/panel/UIPlayerRankPanel.h"
#include "ui/framework/UIManager.h"

namespace orvel::social::rank {

namespace {

platform::Task<bool> Unsent(net::ErrorCallback onError) {
    if (onError) {
        onError("No Network");
    }
    co_return false;
}

} // namespace

void RegisterRankTypes() {
    static const bool registered = [] {
        // panel: the rank panel's types go here.
        profile::card::UIUserCardBtnTrigger::RegisterType(); // the rows' heads
        PlayerRankItem::RegisterType();
        UIPlayerRankPanel::RegisterType();
        return true;
    }();
    (void)registered;
}

// ===== the request layer =====

bool NetworkPlayerRankServer::IsOffline() const {
    net::Network* network = m_network ? m_network() : nullptr;
    return network == nullptr || network->IsOffline();
}

platform::Task<bool> NetworkPlayerRankServer::UploadScore(int32_t total, uint32_t rankId, uint32_t secondRankId,
                                                          net::ErrorCallback onError,
                                                          RankReply<::pb::UpdateUserRankReply> onReply) {
    net::Network* network = m_network ? m_network() : nullptr;
    return network != nullptr
               ? network->UploadPveRankInfo(total, rankId, "", secondRankId, std::move(onError), std::move(onReply))
               : Unsent(std::move(onError));
}

platform::Task<bool> NetworkPlayerRankServer::GetActivityState(int32_t activityId, net::ErrorCallback onError,
                                                               RankReply<::pb::GetActivityStateReply> onReply) {
    net::Network* network = m_network ? m_network() : nullptr;
    return network != nullptr ? network->GetActivityStateRequest(activityId, std::move(onError), std::move(onReply))
                              : Unsent(std::move(onError));
}

platform::Task<bool> NetworkPlayerRankServer::GetRank(uint32_t rankId, int32_t secondRankId, int32_t rankType,
                                                      net::ErrorCallback onError,
                                                      RankReply<::pb::GetUserRankDataReply> onReply) {
    net::Network* network = m_network ? m_network() : nullptr;
    return network != nullptr
               ? network->GetRank(rankId, std::move(onError), std::move(onReply), secondRankId, rankType)
               : Unsent(std::move(onError));
}

platform::Task<bool> NetworkPlayerRankServer::TakeRankReward(int32_t activityId, int32_t rewardType,
                                                             net::ErrorCallback onError,
                                                             RankReply<::pb::TakeActivityRankRewardReply> onReply) {
    net::Network* network = m_network ? m_network() : nullptr;
    return network != nullptr ? network->TakeActivityRankRewardRequst(activityId, rewardType, std::move(onError),
                                                                      std::move(onReply))
                              : Unsent(std::move(onError));
}

// ===== the composition =====

RankComposition::RankComposition(RankCompositionOptions options)
    : m_options(std::move(options)), m_server(std::make_shared<NetworkPlayerRankServer>(m_options.network)) {
    RegisterRankTypes();
}

RankComposition::~RankComposition() = default;

PlayerRankServices RankComposition::Services() const {
    std::shared_ptr<NetworkPlayerRankServer> server = m_server;
    std::function<ui::UIManager*()> panels = m_options.panels;
    return {
        .server = [server]() -> IPlayerRankServer* { return server.get(); },
        .configs = m_options.configs,
        .prefs = m_options.prefs,
        .push =
            [panels](std::string_view uiName, std::any param) {
                if (ui::UIManager* manager = panels ? panels() : nullptr) {
                    manager->Push(uiName, std::move(param));
                } else {
                    platform::log::Warning("[Rank] no panel manager: {} is not shown", uiName);
                }
            },
        .showErrCode =
            [panels](int32_t code) {
                if (ui::UIManager* manager = panels ? panels() : nullptr) {
                    manager->ShowErrCode(code);
                }
            },
    };
}

void RankComposition::AddFactories(player::FeatureFactories& factories, PlayerRankServices services) {
    factories.Set(player::FeatureSlot::PRankCtrl, [services](player::PlayerData& player) {
        return std::unique_ptr<player::IFeatureController>(std::make_unique<PlayerRankController>(player, services));
    });
}

PlayerRankController* RankComposition::Controller() const {
    player::PlayerData* player = m_options.player ? m_options.player() : nullptr;
    return player != nullptr ? PlayerRankController::Of(*player) : nullptr;
}

} // namespace orvel::social::rank
