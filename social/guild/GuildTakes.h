#pragma once
// The guild's takes the server spends: a guild mate's gift pack, a help with a mate's lives request and the
// lives mates sent (the lives panel's row or accept-all). The rewards are journalled in the save before the
// request goes out and granted with the accepted reply in one save here, whatever became of the chat row or
// panel that asked (it only shows what was granted). What a stop
// or a lost reply left is settled later: a gift pack by the server's user record at the next entry (the
// claimed packs it lists: net/PlayerNetworkHooks.cpp), a help by the guild's lives requests (fetched at the
// start, and with every chat list), sent lives by the next list of them (ui/level/lives/LifeGifts.h).
//
//   TakeGuildGiftPack(mid, card.reward, [row](bool granted) { ... show ... });
//   HelpGuildLives(request, [row](bool granted) { ... });
//   TakeLifeGifts(ids, [panel](std::optional<int32_t> lives) { ... });
//
// Main thread only.

#include "schema/config/TableText.h"

#include "PBGuild.pb.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace orvel::player {
class PlayerData;
}

namespace orvel::social::guild {

// `done` runs once the exchange is over: true when the reply granted the reward.
void TakeGuildGiftPack(int64_t mid, schema::config::ItemCount reward, std::function<void(bool granted)> done);
void HelpGuildLives(const pb::SendLife& request, std::function<void(bool granted)> done);
// The gifts of `ids` taken: `done` gets the lives the accepted reply granted (the gifts it counted, in the
// order sent, 12 lives each), or nothing after a failure or a refusal (the gifts stay journalled for the
// next list) or when nothing was sent.
void TakeLifeGifts(std::vector<int64_t> ids, std::function<void(std::optional<int32_t> lives)> done);

// A help whose request lists the player among its helpers, or whose request is gone, was spent: granted once;
// one whose request still waits without the player is dropped. A help is matched to its mate's request by the
// mate kept with it (an entry of an older save: by its key, LifeHelpKey).
void SettleGuildLifeHelps(player::PlayerData& player, const google::protobuf::RepeatedPtrField<pb::SendLife>& requests,
                          std::string_view userId);
// At the start (the enter-game reply's guild): helps a stop left without their reply are settled by the
// guild's lives requests, fetched only when there are any.
void SettleGuildLifeHelpsAtStart(player::PlayerData& player, int32_t guildId);

// The journal key of a help in older saves: the requesting mate's id, hashed (FNV-1a, 64 bits). A help is now
// keyed by a sequence number of the journal, with the mate kept beside it.
int64_t LifeHelpKey(std::string_view sender);

} // namespace orvel::social::guild
