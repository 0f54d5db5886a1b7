#pragma once
// Guild chat, lives requests and helps, gift packs and the outfit announcement.

#include "schema/config/TableText.h"
#include "schema/protocol/RequestIdentity.h"

#include "PBGuild.pb.h"
#include "PBKxGuild.pb.h"
#include "PBKxPay.pb.h"
#include "PBKxTask.pb.h"
#include "PBUser.pb.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform::l10n {
class Localization;
}

namespace orvel::schema::protocol {

namespace cfg = ::Orvel::Match3::Config;

// ---- chat list ----

struct ChatListItem {
    enum class Kind { Message, LifeRequest };
    Kind kind = Kind::Message;
    int index = 0;    // into Msgs or Lifes of the reply
    bool own = false; // the player's own look (the sender is the player)
};
// The chat list of a successful reply: the messages in order, except that gift packs (kinds 3 and 4) of other
// members that the player has not claimed move to the very end, and outfit entries (kind 6) whose number names
// no catalogue item are dropped; the lives requests follow the messages, before those gift packs. An empty
// list for a reply without messages and requests: the empty-chat marker. `base` is the kept record's base
// (null: nothing claimed).
std::vector<ChatListItem> BuildChatList(const pb::GetGuildMsgsReply& reply, std::string_view userId,
                                        const pb::UserBaseDB* base,
                                        const std::function<bool(int32_t itemId)>& itemKnown);

// The age of an entry: under a minute, under an hour, under a day, or whole days ("{num}" in the text).
struct ChatAge {
    std::string_view key;
    std::string_view fallback; // the text when the table lacks the key
    int64_t days = 0;
};
ChatAge ChatAgeOf(int64_t ctime, int64_t now);
// The age as shown: the key's "Match3" text (its fallback when missing) with "{num}" replaced by the days.
std::string ChatAgeText(const platform::l10n::Localization* l10n, int64_t ctime, int64_t now);

// A text message is sent as typed, but not when it is empty or only white space.
inline constexpr std::string_view kChatInputErrorTip = "UI_GuildChat_InputError";
bool ChatTextSendable(std::string_view text);
// A join line for the content 0, a leave line for any other number.
bool GuildNoticeIsJoin(std::string_view content);
std::string_view GuildNoticeKey(std::string_view content);

pb::SendGuildMsgRequest BuildSendGuildMsgRequest(const RequestIdentity& identity, int32_t guildId, pb::MessageType type,
                                                 std::string_view content);
pb::GetGuildMsgsRequest BuildGuildMsgsRequest(const RequestIdentity& identity, int32_t guildId);

// ---- gift packs ----

// The claim names the entry by the low 32 bits of its id, read as a signed number; the claimed-pack map keys
// it by the whole id in decimal.
int32_t GiftPackMsgId(int64_t mid);
std::string GiftPackKey(int64_t mid);
bool GiftPackClaimed(const pb::UserBaseDB* base, int64_t mid);
// After a successful claim; nothing without a kept record.
void MarkGiftPackClaimed(pb::UserBaseDB* base, int64_t mid);
pb::TakeGuildGiftPackRewardRequest BuildGiftPackRequest(const RequestIdentity& identity, int64_t mid);

// A gift-pack card: the first store row whose product_id is the content; null hides the entry.
const cfg::PBKxPay* GiftPackProduct(const cfg::PBKxPays& pays, std::string_view content);
struct GiftPackCard {
    config::ItemCount reward; // guild_item_id1 x guild_item_num1, reason GuildGiftPack
    std::string_view textKey; // battle pass rows (50001-50004) have their own text
    bool leadsToBattlePass = false;
};
GiftPackCard GiftPackCardOf(const cfg::PBKxPay& product);

// ---- lives requests ----

inline constexpr std::string_view kLivesRequestWaitTip = "UI_GuildLiferequest_desc1";
inline constexpr std::string_view kLivesRequestUsedUpTip = "UI_GuildLiferequest_desc2";

// May the player ask for lives now (no UserGuild, a last time below 1, or more than guildLifeRequestTime
// seconds since it).
bool CanAskForLives(const cfg::PBGuildConfigItem& settings, const pb::UserGuild* self, int64_t serverNow);
// The grey ask button's countdown "hh:mm:ss" (LastRefreshTime + guildLifeRequestTime - now); nothing while
// the player may ask.
std::optional<std::string> LivesRequestCountdownText(const cfg::PBGuildConfigItem& settings, const pb::UserGuild* self,
                                                     int64_t serverNow);

struct LifeRequestView {
    bool own = false;
    int32_t helps = 0;
    int32_t cap = 0;      // 8 with the asker's battle pass, else helpMaxNum
    float fill = 0.0f;    // helps / cap within 0 .. 1
    bool canHelp = false; // another member's request, below the cap, not yet helped by the player
    bool usedUp = false;  // another member's request the player cannot help
    bool helpedByPlayer = false;
};
LifeRequestView ViewLifeRequest(const pb::SendLife& request, const cfg::PBGuildConfigItem& settings,
                                std::string_view userId);
// After a successful help the player's id joins the request's helpers.
void RecordHelp(pb::SendLife& request, std::string_view userId);

pb::SendGuildLifeMsgRequest BuildSendLifeMsgRequest(const RequestIdentity& identity, int32_t guildId);
pb::HelpSendLifeRequest BuildHelpLifeRequest(const RequestIdentity& identity, int32_t guildId,
                                             const pb::SendLife& request);

// ---- switching guilds ----

// The level sent is the save's level, at least 1.
pb::QuitAndApplyGuildRequest BuildQuitAndApplyRequest(const RequestIdentity& identity, int32_t currentGuildId,
                                                      int32_t joinGuildId, int32_t saveLevel);

// ---- outfit announcement ----

// The suit to announce after the count of `itemId` changed: the first suit whose id is the item or whose
// pieces hold it, when the player is in a guild, the suit's rarity is 3 or more, every piece is held and the
// suit was not announced before. Only a successful send adds it to the announced list.
std::optional<int32_t> SuitToAnnounce(const cfg::PBKxMakeUpSuits& suits, int32_t itemId, int32_t guildId,
                                      const std::function<int64_t(int32_t itemId)>& heldCount,
                                      std::span<const int32_t> announced);

} // namespace orvel::schema::protocol
