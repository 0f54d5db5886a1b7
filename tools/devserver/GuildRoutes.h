#pragma once
// The development server's guild world: a few seeded clubs with members, chat, a gift pack, a lives request
// and applications; the player's own club once created or joined; and the lives guild mates sent to every
// player. Every guild path of the game API and the two lives paths answer from it.
//
//   for (const std::string& path : AddGuildRoutes(server, {.now = [&] { return dev.Now(); },
//                           .nameOf = [&](std::string_view id) { return NameOf(id); }})) { ... }
//
// Registered after the default answers, it replaces them on its paths. Player texts are kept as sent (the
// client filters what it shows). Thread-safe.

#include "support/GameServerFake.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::tools::devserver {

struct GuildWorldOptions {
    // The server clock, Unix seconds.
    std::function<int64_t()> now{};
    // A player's name by user id (empty: unknown).
    std::function<std::string(std::string_view userId)> nameOf{};
};

// The paths it answers (the world may refuse a request, as the store's own paths do).
std::vector<std::string> AddGuildRoutes(test::GameServerFake& server, GuildWorldOptions options);

} // namespace orvel::tools::devserver
