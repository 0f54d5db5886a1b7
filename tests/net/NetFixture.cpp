/*
 * Builds the stack under test and drives it by frames. The constructor starts the server, ties the
 * HTTP client to the engine's frames and makes the first Rebuild; tests call Rebuild again to
 * change settings or to imitate a restart. The client, engine and server survive a rebuild, while
 * the layers above them are made anew, each borrowing the ones made before it.
 */
#include "NetFixture.h"

#include "platform/device/Environment.h"

namespace orvel::net::test {

pb::GetNoticesReply NoticesReply(int32_t code, std::string msg, int32_t noticeId) {
    pb::GetNoticesReply reply;
    // Touching the status part creates it even for code 0, so the reply carries a status in both
    // cases.
    reply.mutable_commonreply()->set_code(code);
    reply.mutable_commonreply()->set_msg(std::move(msg));
    reply.add_notices()->set_noticeid(noticeId);
    return reply;
}

platform::Task<void> Watch(platform::Task<bool> operation, Seen* seen) {
    try {
        seen->sent = co_await operation;
    } catch (...) {
        // Catches everything, so a failed operation still reaches the done flag and doesn't leave
        // the test waiting for its limit.
        seen->faulted = true;
    }
    seen->done = true;
}

NetFixture::NetFixture() {
    EXPECT_TRUE(m_server.Start());
    // Without this hook no request would make progress, however many frames run.
    m_engine.AddFrameHook(platform::FramePhase::AfterUpdate, [this] { m_client.Pump(); });
    Rebuild(ServerSettings(m_server.Host()));
}

NetFixture::~NetFixture() {
    // Network goes first because it refers to the Http object.
    m_network.reset();
    m_http.reset();
}

platform::device::Settings NetFixture::ServerSettings(const std::string& host) const {
    platform::device::Settings settings;
    settings.gameHost = host;
    settings.aesKey = platform::device::Secret(std::string(orvel::test::GameServerFake::kAccountKey));
    return settings;
}

void NetFixture::Rebuild(platform::device::Settings settings, bool record) {
    // Torn down from the top, since each of these refers to objects replaced further down.
    m_network.reset();
    m_http.reset();
    m_local.reset();
    // Asked here because the settings are moved into the device just below.
    const bool server = settings.HasGameServer();
    m_device = std::make_unique<platform::device::Device>(
        platform::device::DeviceOptions{.dataDir = m_dir.Path(),
                                        .settingsPath = std::nullopt,
                                        .settings = std::move(settings),
                                        .env = platform::device::FixedEnvironment({})});
    if (server)
        m_device->SetReachability(platform::device::NetworkReachability::ReachableViaLocalAreaNetwork);
    m_prefs = std::make_unique<platform::prefs::Preferences>(m_dir / "prefs.json");
    m_local = std::make_unique<shell::LocalData>(
        shell::LocalDataServices{.device = *m_device, .prefs = *m_prefs, .clock = m_clock});
    if (record) {
        m_local->InitData();
        SaveUser(kUserId);
    }
    m_http = std::make_unique<Http>(
        HttpOptions{.client = m_client, .device = *m_device, .localData = m_local.get(), .country = [] {
                        return std::string("FR");
                    }});
    m_network = std::make_unique<Network>(
        NetworkOptions{.http = *m_http, .localData = m_local.get(), .liveUserId = {}, .hooks = nullptr});
}

bool NetFixture::RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    return RunFramesUntil(m_engine, done, limit);
}

bool NetFixture::RunUntilDone(const std::vector<Seen*>& seen) {
    return RunUntil([&] {
        for (const Seen* s : seen)
            if (!s->done)
                return false;
        return true;
    });
}

void NetFixture::SaveUser(const std::string& userId) {
    ::Orvel::Match3::Config::PBKxPlayer player;
    player.set_user_id(userId);
    player.set_level(5);
    m_local->SavePlayerData(player);
}

} // namespace orvel::net::test
