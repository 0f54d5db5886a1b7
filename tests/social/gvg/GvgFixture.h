#pragma once
// The guild-versus-guild event from the game's built content over a player state in a club, talking through
// the real request layer to a loopback game server that holds the development server's guild world and its
// guild battle. The event's controller sits in its player-state slot; `Script` puts a scripted server in
// front of the request layer (replies held until the test answers them).
//
//   class GvgScreens : public GvgFixture {};
//   Join(1001); RunEvent(GVGController::kActivityOpen);     // the player's club in an open battle
//   m_manager->Push("UI_ActivityGVGPanel");  Drain(60);

#include "ui/level/LevelPanelContentTest.h"

#include "net/Http.h"
#include "net/Network.h"
#include "platform/http/CurlHttpClient.h"
#include "social/guild/GuildComposition.h"
#include "social/gvg/GvgComposition.h"
#include "support/GameServerFake.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace orvel::test {

class GvgFixture : public LevelPanelContentTest {
protected:
    static constexpr const char* kUserId = "QT1001";

    GvgFixture();
    ~GvgFixture() override;

    social::gvg::GVGController& Gvg();
    // The player joins a seeded club through the apply path of the world.
    void Join(int32_t guildId);
    void SetLevel(int32_t level);
    // The event's entry, the player's group and the given state, as the activity dispatcher leaves them.
    void RunEvent(int32_t state, std::string_view activityData = R"({"HasCaculate": 0})");
    size_t Sent(std::string_view path) const { return m_server.Count(path); }
    // Runs at least `frames` frames and on until the requests sent meanwhile are answered.
    void DrainAnswered(int frames = 20);
    // Requests of the event go to `server` (null: the request layer again).
    static void Script(social::gvg::IGvgServer* server);

    GameServerFake m_server;
    platform::http::CurlHttpClient m_client;
    std::unique_ptr<platform::device::Device> m_netDevice;
    std::unique_ptr<net::Http> m_http;
    std::unique_ptr<net::Network> m_network;
    std::unique_ptr<social::guild::GuildComposition> m_guilds;
    std::unique_ptr<social::gvg::NetworkGvgServer> m_gvgServer;
    std::unique_ptr<social::gvg::GvgComposition> m_gvg;
};

} // namespace orvel::test
