#pragma once
// The development server's guild world: a few seeded clubs with members, chat, a gift pack, a lives request
// and applications; the player's own club once created or joined; and the lives guild mates sent to every
// player. Every guild path of the game API and the two lives paths answer from it. A gift pack is taken once
// per player (a second take, or one of a pack outside the player's club or of their own, is refused) and
// the packs a player took are part of their enter-game user record. A world member the owner lets into a
// player's club asks for lives and shares a gift pack at once, so a club founded for a run holds a mate's
// lives request and pack of its own. The Rose Garden's chat may hold a long history of its members' lines
// (`chatEntries`, for the frame bench of a busy chat).
//
//   GuildEnterGame enterGame;
//   for (const std::string& path : AddGuildRoutes(server, {.now = [&] { return dev.Now(); },
//                           .nameOf = [&](std::string_view id) { return NameOf(id); }}, &enterGame)) { ... }
//   enterGame(userId, *reply.mutable_user());       // the enter-game reply: the gift packs taken
//
// Registered after the default answers, it replaces them on its paths. Player texts are kept as sent (the
// client filters what it shows). Thread-safe.

#include "support/GameServerFake.h"

#include "PBUser.pb.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::tools::devserver {

// The most entries a club's chat is filled with.
inline constexpr int32_t kMaxClubChatEntries = 5000;

struct GuildWorldOptions {
    // The server clock, Unix seconds.
    std::function<int64_t()> now{};
    // A player's name by user id (empty: unknown).
    std::function<std::string(std::string_view userId)> nameOf{};
    // The entries the Rose Garden's chat starts with: its members' earlier lines, ten minutes apart, fill it
    // up to this count before its four seeded ones (at most kMaxClubChatEntries; 4 or less: those four).
    int32_t chatEntries = 0;
};

// Fills the world's part of a player's enter-game user record. Call it without holding a lock the world's
// options take (`nameOf`).
using GuildEnterGame = std::function<void(const std::string& userId, pb::UserDB& user)>;

// The paths it answers (the world may refuse a request, as the store's own paths do); `enterGame`, when
// given, is set to the world's enter-game filler.
std::vector<std::string> AddGuildRoutes(test::GameServerFake& server, GuildWorldOptions options,
                                        GuildEnterGame* enterGame = nullptr);

} // namespace orvel::tools::devserver
