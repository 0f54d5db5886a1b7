#pragma once
// The social features in the running program, each its own composition: the mailbox over the game
// connection's mail operations, with its main-screen entry; the guild over the word filter and
// the game connection, with the guild controller started with the player state and the enter-game reply's
// guild id handed to it; the live room (its controller in the player state, the login road's theme
// request, the look pictures its panels open with decoded ahead); the player rank ladder; guild versus guild;
// guild collect; the outfit contest.
//
//   social::SocialComposition social(services, {.filter = ...});   // before the player state is made
//   player.AddFeatures({.addFactories = [&](auto& f) { social.AddFactories(f); },
//                       .wrapServices = [&](auto s) { return social.WithHooks(std::move(s)); }});
//
// A new social feature is its folder, one member here and its line in each list of SocialComposition.cpp.
// Main thread only.

#include "player/PlayerDataServices.h"
#include "social/contest/ContestComposition.h"
#include "social/guild/GuildComposition.h"
#include "social/guild_collect/GuildCollectComposition.h"
#include "social/gvg/GvgComposition.h"
#include "social/live_room/LiveRoomComposition.h"
#include "social/mail/MailComposition.h"
#include "social/rank/RankComposition.h"

#include <functional>
#include <memory>
#include <string>

namespace orvel::shell {
struct GameServices;
}

namespace orvel::social {

struct SocialOptions {
    // The word filter over what other players wrote.
    std::function<void(std::string& text)> filter;
};

class SocialComposition {
public:
    SocialComposition(shell::GameServices& services, SocialOptions options);
    ~SocialComposition();
    SocialComposition(const SocialComposition&) = delete;
    SocialComposition& operator=(const SocialComposition&) = delete;

    // Every social feature's prefab types.
    static void RegisterTypes();

    // The player state's controllers of the features, and its managers with the guild controller's start in
    // front of `inner`'s.
    void AddFactories(player::FeatureFactories& factories);
    player::PlayerDataServices WithHooks(player::PlayerDataServices inner);

    // The enter-game road's request of the live room's theme of the day.
    void RequestThemeData() { m_live.RequestThemeData(); }

private:
    class GuildManagers;

    shell::GameServices& m_services;
    mail::MailComposition m_mail;
    std::shared_ptr<mail::NetworkMailServer> m_mailServer;
    guild::GuildComposition m_guilds;
    live_room::LiveRoomComposition m_live;
    rank::RankComposition m_rank;
    gvg::GvgComposition m_gvg;
    guild_collect::GuildCollectComposition m_guildCollect;
    contest::ContestComposition m_contest;
    std::unique_ptr<GuildManagers> m_managers;
};

} // namespace orvel::social
