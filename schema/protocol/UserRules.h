#pragma once
// The player's server record and the public player card: look texts and their digest, the make-up
// collection counts, battle pass ownership, the card's small texts and the avatar cache key of a player.

#include "schema/config/ItemTables.h"

#include "PBKxTask.pb.h"
#include "PBUser.pb.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::schema::protocol {

namespace cfg = ::Orvel::Match3::Config;

// ---- look text ----

// The look where the client has neither a user record nor a saved look.
inline constexpr std::string_view kFallbackLook = "110000,150001,160002";

// Item ids in order as decimal integers joined by "," (no spaces, nothing at the end); "" for none.
std::string LookText(std::span<const int32_t> itemIds);
// The ids of a look text in order; parts that are not 32-bit integers are skipped.
std::vector<int32_t> ParseLookText(std::string_view look);
// A card shows `fallback` in place of an empty look.
std::string_view LookOrFallback(std::string_view look, std::string_view fallback);

// The head digest: MD5 of the look text's UTF-8 bytes as 32 lower-case hexadecimal digits.
std::string HeadDigest(std::string_view look);

// ---- make-up collection ----

// Rebuilds PlayerMakeUps: for every make-up item of the catalogue (in table order) that the player holds,
// one more under its subtype; and independently, for a suit item (subtype 17) whose pieces the player all
// holds, one more under "17". Keys are subtypes as decimal text.
void RebuildPlayerMakeUps(const config::ItemCatalog& catalog, const cfg::PBKxMakeUpSuits& suits,
                          const std::function<int64_t(int32_t itemId)>& heldCount,
                          google::protobuf::Map<std::string, int32_t>& makeUps);

// ---- battle pass ----

// Owned when the kept record says HasBuyBattlePass 1; otherwise owned only offline, and then when the local
// pass stands at its second or third level. No record (or no Base) while online: not owned.
bool BattlePassOwned(const pb::UserDB* user, bool online, int32_t localPassLevel);
// The battle pass is offered (mall pack, lives panel advert) only while it runs and the record says exactly 0.
bool BattlePassOffered(const pb::UserDB* user, bool passRunning);

// ---- player card ----

// Likes as the card shows them: the number, or "99999+" from 100000 on.
std::string PraiseText(int32_t praise);
// A card of the player's own user id draws from the player's own record instead.
bool IsOwnCard(const pb::SimpleUser& card, std::string_view ownUserId);
// The card shows its guild (icon and name) only for a guild badge id other than 0; the guild button acts
// only for a guild id other than 0.
bool CardShowsGuild(const pb::SimpleUser& card);
bool CardGuildButtonActive(const pb::SimpleUser& card);

// ---- avatar cache ----

// The name under which a player's avatar marker is cached (a folder name below the user cache folder). A
// server user id is used as it is only when it is a plain id (1 to 64 letters, digits, '_' or '-'); any
// other id, which could climb out of the cache folder or name a device file, is replaced by "h." followed by
// its head digest. The two kinds of name never collide, since a plain id holds no '.'.
std::string AvatarCacheName(std::string_view userId);
bool IsPlainUserId(std::string_view userId);

} // namespace orvel::schema::protocol
