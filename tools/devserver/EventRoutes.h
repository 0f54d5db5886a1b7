#pragma once
// The live-ops events' part of the development game server: the lightning rush's rival cards, dressed from
// the world's robots (one card per requested rival type, in turn), and share codes bound to accounts.
//
//   for (auto path : AddEventRoutes(server, seed.world, sessions)) storePaths.insert(path);   // after the defaults
//
// Share codes: a drawn candidate is word ids ("3:7:11") of the content's twelve words; confirming binds the
// words to the caller's account once (a second code, or words another account holds, is refused); a
// friend's code activates once per caller, never the caller's own, at most kShareActivations per caller;
// a stage is claimed once, when the owner's activations reach it. Each of the world's robots holds a code,
// its user id ("RB000001"), and the world's first `shareFriends` robots activate every code confirmed. The
// caller is the account whose session token (`UserToken`) signs the request, whatever `AccountID` says; a
// request without a known token is
// refused. Refusals answer code kShareRefused and change nothing. Thread-safe.

#include "DevSeed.h"
#include "support/GameServerFake.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::tools::devserver {

inline constexpr int32_t kShareRefused = 5;
// The content's "active_times" and its stages' needed activations (PBShareFriendConfigs, ...Stages).
inline constexpr int32_t kShareActivations = 5;
inline constexpr int32_t kShareStageNeeds[] = {1, 3, 5};
inline constexpr int32_t kShareWords = 12;

// The account a session token signs for (none: not a session of this server).
using SessionAccounts = std::function<std::optional<std::string>(std::string_view userToken)>;

// The paths now answered from here (they may refuse a request of defaults).
std::vector<std::string_view> AddEventRoutes(test::GameServerFake& server, const DevWorld& world,
                                             SessionAccounts sessions);

} // namespace orvel::tools::devserver
