#pragma once
// One journalled take's exchange, for every road that takes one thing at a time: the copy written into the
// save's journal, the request sent, and its end settled once, whatever ends it first.
//
//   RunTake(owner, TakeRoad::GuildGiftPack, EItemReason::GuildGiftPack, {mid, rewards},
//           [](TakeFailed onError, TakeAnswered onReply) {
//               return network.Request(..., onError, [onReply](const Reply& reply) {
//                   onReply(!Refused(reply), [&] { /* the reply's record, in the grant's save */ });
//               });
//           },
//           [](std::optional<TakeRewards> granted) { ... });
//
// An accepted reply grants the copy with the reply's mark in one save; a refusal releases the entry to the
// next list; a failure after the request went out leaves it in doubt (it may still reach the server). A
// failure before `send` returns (the request layer sent nothing) and an exchange whose task ends without
// either answer release it. Main thread only.

#include "platform/core/Task.h"
#include "player/TakeJournal.h"

#include <functional>
#include <optional>
#include <string_view>

namespace orvel::player {

using TakeFailed = std::function<void(std::string_view error)>;
// `accepted`: the server spent the take; `mark` (may be empty) runs in the claim that grants it.
using TakeAnswered = std::function<void(bool accepted, const std::function<void()>& mark)>;
// Sends the request; the task (invalid where the request layer gives none) ends with the exchange.
using SendTake = std::function<platform::Task<bool>(TakeFailed onError, TakeAnswered onReply)>;

// `owner` is asked at the exchange's end for the player state the take settles into (none: nothing is
// settled). False, with nothing sent and `done` not called, when the copy could not be written; otherwise
// `done` runs once, with what the reply granted or nothing.
bool RunTake(const std::function<PlayerData*()>& owner, TakeRoad road, EItemReason reason, const TakeCopy& copy,
             const SendTake& send, std::function<void(std::optional<TakeRewards> granted)> done);

} // namespace orvel::player
