#pragma once
// The development server's live room world: each player's own room (coins filling up to its cap, the day's
// rob attempts and bought attempts, the buff of the day, the robberies suffered), the robot rooms a visit
// finds, the robots that rob the player's room when the client reports a robbery, and the suit theme of the
// day. Every "brindle/live/*" path and "brindle/user/suittheme" answer from it.
//
//   for (const std::string& path : AddLiveRoomRoutes(server, {.now = [&] { return dev.Now(); },
//                                                            .robots = world.robots}))
//       storePaths.insert(path);
//
// Rules of the world: a room fills one coin per 300 s up to 120; the first collection of a day grants that
// day's buff; five rob attempts a day, more bought at 20, 40 and then 80 diamonds; a visit without a target
// finds a robot's room, a visit of a robber finds that robot's room, an unknown target is refused; a rob
// takes a third of the robot room's coins; a reported robbery of the player's room takes a fifth of its
// coins (at least 1), nothing while the shield buff holds. Days are UTC dates. Thread-safe.

#include "DevSeed.h"
#include "support/GameServerFake.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace orvel::tools::devserver {

inline constexpr int32_t kLiveRoomCap = 120;
inline constexpr int64_t kLiveSecondsPerCoin = 300;
inline constexpr int32_t kLiveRefused = 1;

struct LiveRoomWorldOptions {
    // The server clock, Unix seconds.
    std::function<int64_t()> now{};
    // The rooms of visits and the robbers of the player's room, in seed order.
    std::vector<WorldRobot> robots{};
};

// The suit theme of a day: themes 1, 2 and 3 of the sample content in turn, by UTC day.
int32_t LiveThemeOfDay(int64_t unixSeconds);

std::vector<std::string> AddLiveRoomRoutes(test::GameServerFake& server, LiveRoomWorldOptions options);

} // namespace orvel::tools::devserver
