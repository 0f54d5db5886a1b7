#pragma once
// The player state's server seams served by the request layer: the offline test and the session's end, the
// cloud-save upload of the tick, the activity and result pulls, and the profile, badge, like and ranking
// uploads.
//
//   NetworkPlayerServer server;                          // unbound: offline; pulls answer "No Network"
//   PlayerData player({..., .services = {.network = &server, .server = &server}});
//   server.Bind(network, &localData);             // the ranking rows' name comes from the network's hooks
//
// The seam's promise to the player state: a request that takes an error action ends in exactly one of its
// callbacks, the reply or the error action (the transport's text, "No Network", or why nothing was sent),
// so a caller waiting on either never waits for ever. Nothing here is awaited by the caller. Main thread.

#include "player/PlayerDataServices.h"

#include <functional>
#include <string>
#include <string_view>

namespace orvel::shell {
class LocalData;
}

namespace orvel::net {

class Network;

class NetworkPlayerServer final : public player::IPlayerServer, public player::IPlayerNetwork {
public:
    void Bind(Network& network, shell::LocalData* localData);
    void Unbind();
    bool IsBound() const { return m_network != nullptr; }

    // --- IPlayerNetwork
    bool IsOffline() override;
    void ClearUserToken() override;
    void UpdateUserPropData(const google::protobuf::Map<std::string, ::pb::BadgeDetail>& badges) override;
    void GetSimpleUserData(std::string_view userId, std::function<void(const ::pb::SimpleUser&)> onCard) override;

    // --- IPlayerServer
    // The cloud-save upload, not awaited; a failed run is logged and the next save marks it again.
    void UploadPlayerData() override;
    // Enters the game first when no session is held, so the pull carries a fresh token.
    void GetAllActivitys(std::function<void(const ::pb::GetAllActivitysReply&)> onReply,
                         std::function<void(std::string_view error)> onError) override;
    void GetUserCaculateResult(std::function<void(const ::pb::GetUserCaculateResultReply&)> onReply,
                               std::function<void(std::string_view error)> onError) override;
    // Adds the language the player chose to the upload.
    void UpdateUserData(const schema::protocol::UserDataArgs& args, std::function<void(int32_t code)> onReply) override;
    void UploadPraiseData(std::string_view targetId, int32_t count, std::function<void(int32_t code)> onReply) override;
    void UploadPveRankInfo(int32_t score, uint32_t rankId, std::string_view otherData, uint32_t secondRankId,
                           std::function<void(std::optional<int32_t> code)> onReply,
                           std::function<void(std::string_view error)> onError) override;

private:
    Network* m_network = nullptr;
    shell::LocalData* m_localData = nullptr;
};

} // namespace orvel::net
