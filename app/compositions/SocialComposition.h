#pragma once
// The social features in the running program: the guild (social::guild::GuildComposition) over the
// registry's word filter and the game connection; the guild controller started with the player state; the
// enter-game reply's guild id handed to it.
// The live room (social::live_room::LiveRoomComposition) with its controller in the player state and the
// login screen's theme request.
// The outfit contest (social::contest::ContestComposition) with its controller in the player state.
//
//   SocialComposition social(services, game, player);     // before the player state is made
//
// Main thread only.

#include "social/contest/ContestComposition.h"
#include "social/guild/GuildComposition.h"
#include "social/live_room/LiveRoomComposition.h"

#include <memory>

namespace orvel::shell {
struct GameServices;
}

namespace orvel::app {

class OrvelGame;
struct LoginServices;
class PlayerComposition;

class SocialComposition {
public:
    SocialComposition(shell::GameServices& services, OrvelGame& game, PlayerComposition& player);
    ~SocialComposition();
    SocialComposition(const SocialComposition&) = delete;
    SocialComposition& operator=(const SocialComposition&) = delete;

    // The login screen's seams: the live room's theme of the day on entering the game.
    void AddLoginSeams(LoginServices& login);

private:
    class GuildManagers;

    shell::GameServices& m_services;
    social::guild::GuildComposition m_guilds;
    social::live_room::LiveRoomComposition m_live;
    social::contest::ContestComposition m_contest;
    std::unique_ptr<GuildManagers> m_managers;
};

} // namespace orvel::app
