#pragma once
// The player state's server seam served by the request layer over the scripted game server, in the shape
// of the recording fake (FakeServer), so that the server seam tests run on both: each request is sent at
// once and held at the server until the test calls its reply or error callback, which then answers it over
// the wire and runs frames until the player state's own callback has run. The recorded fields are read
// from the requests the server received.
//
//   TickFixture<NetworkSeamServer> t;                 // as with FakeServer
//   player.RequestAllActivityData();                  // "pull activities" sent and held
//   t.server.activityReplies[0](reply);               // answered with `reply`; the player has it on return

#include "net/Http.h"
#include "net/Network.h"
#include "net/NetworkPlayerServer.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/device/Device.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/prefs/Preferences.h"
#include "player/ProgressFakes.h"
#include "shell/storage/LocalData.h"
#include "support/GameServerFake.h"
#include "support/TempDir.h"

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::net::test {

class NetworkSeamServer final : public player::IPlayerServer, public player::test::ServerSeamRecords {
public:
    explicit NetworkSeamServer(std::vector<std::string>& journal);
    ~NetworkSeamServer() override;

    void UploadPlayerData() override;
    void GetAllActivitys(std::function<void(const ::pb::GetAllActivitysReply&)> onReply,
                         std::function<void(std::string_view)> onError) override;
    void GetUserCaculateResult(std::function<void(const ::pb::GetUserCaculateResultReply&)> onReply,
                               std::function<void(std::string_view)> onError) override;
    void UpdateUserData(const schema::protocol::UserDataArgs& args, std::function<void(int32_t)> onReply) override;
    void UploadPraiseData(std::string_view targetId, int32_t count, std::function<void(int32_t)> onReply) override;
    void UploadPveRankInfo(int32_t score, uint32_t rankId, std::string_view otherData, uint32_t secondRankId,
                           std::function<void(std::optional<int32_t>)> onReply,
                           std::function<void(std::string_view)> onError) override;

private:
    using Answer = orvel::test::GameServerFake::Answer;
    struct Held {
        std::string body;
        std::optional<Answer> answer;
    };
    // The requests on `path` wait at the server for AnswerHeld.
    void Hold(const std::string& path);
    // Sends a pull held at `path`, and files the callbacks that answer it with a reply or a failure.
    template <class Reply, class Send>
    void SendHeldPull(const std::string& path, std::string_view journalLine, Send send,
                      std::vector<std::function<void(const Reply&)>>& replies,
                      std::vector<std::function<void(std::string_view)>>& errors);
    // Sends through `send` and runs frames until the request has reached the server; its index on the path.
    size_t SendHeld(const std::string& path, const std::function<void()>& send);
    // Answers the held request (once; later answers do nothing) and runs frames until `delivered`.
    void AnswerHeld(const std::string& path, size_t index, Answer answer, const std::shared_ptr<bool>& delivered);
    std::string HeldBody(const std::string& path, size_t index);
    bool RunUntil(const std::function<bool()>& done);

    std::vector<std::string>& m_journal;
    orvel::test::GameServerFake m_server;
    orvel::test::TempDir m_dir;
    platform::Engine m_engine;
    platform::http::CurlHttpClient m_client;
    std::unique_ptr<platform::device::Device> m_device;
    std::unique_ptr<platform::prefs::Preferences> m_prefs;
    platform::RealClock m_clock;
    std::unique_ptr<shell::LocalData> m_local;
    std::unique_ptr<Http> m_http;
    std::unique_ptr<Network> m_network;
    NetworkPlayerServer m_seam;

    // Shared with the server's handler threads, which may outlive this object by a request.
    struct HeldRequests {
        std::mutex mutex;
        std::condition_variable changed;
        std::map<std::string, std::vector<Held>> byPath;
        bool closing = false;
    };
    std::shared_ptr<HeldRequests> m_held = std::make_shared<HeldRequests>();
};

} // namespace orvel::net::test
