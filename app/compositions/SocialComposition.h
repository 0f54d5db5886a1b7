#pragma once
// The social features in the running program: the guild (social::guild::GuildComposition) over the
// registry's word filter and the game connection; the guild controller started with the player state; the
// enter-game reply's guild id handed to it.
//
//   SocialComposition social(services, game, player);     // before the player state is made
//
// Main thread only.

#include "social/guild/GuildComposition.h"

#include <memory>

namespace orvel::shell {
struct GameServices;
}

namespace orvel::app {

class OrvelGame;
class PlayerComposition;

class SocialComposition {
public:
    SocialComposition(shell::GameServices& services, OrvelGame& game, PlayerComposition& player);
    ~SocialComposition();
    SocialComposition(const SocialComposition&) = delete;
    SocialComposition& operator=(const SocialComposition&) = delete;

private:
    class GuildManagers;

    shell::GameServices& m_services;
    social::guild::GuildComposition m_guilds;
    std::unique_ptr<GuildManagers> m_managers;
};

} // namespace orvel::app
