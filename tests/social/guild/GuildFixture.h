#pragma once
// The guild panels from the game's built content over a player state, talking through the real request
// layer to a loopback game server that holds the development server's guild world. Scripted answers of a
// test (server.RespondOnce) go before the world's.
//
//   class GuildScreen : public GuildFixture {};
//   Join(1001);                                   // the player is a member of the Rose Garden
//   m_manager->Push("UI_GuildMainPanel");  WaitFor([&] { return ...; });

#include "ui/level/LevelPanelContentTest.h"

#include "net/Http.h"
#include "net/Network.h"
#include "platform/http/CurlHttpClient.h"
#include "social/guild/GuildComposition.h"
#include "support/GameServerFake.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace orvel::test {

class GuildFixture : public LevelPanelContentTest {
protected:
    static constexpr const char* kUserId = "QT1001";

    GuildFixture();
    ~GuildFixture() override;

    // The player joins a seeded club through the apply path of the world.
    void Join(int32_t guildId);
    void SetLevel(int32_t level);
    size_t Sent(std::string_view path) const { return m_server.Count(path); }
    // Taps the text field of a panel, types the text and presses Return.
    void Type(std::string_view panel, std::string_view field, const std::string& text);
    // Pushes a panel and waits until its requests are answered.
    void OpenAndWait(std::string_view panel, std::any param = {});
    // Runs at least `frames` frames, then on until no request has been out for the last 10 of them (a reply
    // may send the next request a frame later): what a tap asked of the server has come back, however slowly.
    void DrainAnswered(int frames = 20);
    // Taps a panel's child and waits as DrainAnswered does.
    void Tap(std::string_view panel, std::string_view child, int frames = 40);

    GameServerFake m_server;
    platform::http::CurlHttpClient m_client;
    std::unique_ptr<platform::device::Device> m_netDevice;
    std::unique_ptr<net::Http> m_http;
    std::unique_ptr<net::Network> m_network;
    std::unique_ptr<social::guild::GuildComposition> m_guilds;
};

} // namespace orvel::test
