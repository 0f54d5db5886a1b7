/*
 * Prepares guild chat for display and builds the requests behind its actions. BuildChatList turns
 * one reply into an ordered list of indexes, and the view, age and gift pack helpers then describe
 * single entries. Claimed packs are tracked in the player's base record under a key made from the
 * message id, which both the list and MarkGiftPackClaimed use. The remaining functions handle life
 * requests and decide whether a completed suit should be announced. Network calls and storing the
 * results are left to the caller.
 */
#include "schema/protocol/GuildChatRules.h"

#include "platform/core/Log.h"
#include "platform/l10n/Localization.h"
#include "schema/config/GuildTables.h"
#include "schema/config/MakeUpTables.h"
#include "schema/config/ShopTables.h"
#include "schema/protocol/ReplyStatus.h"

#include <algorithm>
#include <cctype>

namespace orvel::schema::protocol {

namespace log = platform::log;

// Items hold positions in `reply`, not copies: the kind tells whether the index counts in msgs or
// in lifes. The list is therefore only usable with the same, unchanged reply. itemKnown must be
// callable, as it is invoked without a check.
std::vector<ChatListItem> BuildChatList(const pb::GetGuildMsgsReply& reply, std::string_view userId,
                                        const pb::UserBaseDB* base,
                                        const std::function<bool(int32_t itemId)>& itemKnown) {
    std::vector<ChatListItem> items;
    if (!ReplySucceeded(reply)) {
        return items;
    }
    // Packs the player can still claim are set aside and appended last. An unclaimed pack A, a
    // text B and one life request L come out as B, L, A.
    std::vector<ChatListItem> claimable;
    for (int i = 0; i < reply.msgs_size(); ++i) {
        const pb::MessageBase& message = reply.msgs(i).msg();
        // Without the test for an empty user id, a message with an empty sender would count as the
        // player's own.
        const bool own = !userId.empty() && message.sender() == userId;
        const int32_t type = message.msgtype();
        if ((type == pb::GuildGiftPack || type == pb::BattlePassPack) && !own &&
            !GiftPackClaimed(base, message.mid())) {
            claimable.push_back({ChatListItem::Kind::Message, i, own});
            continue;
        }
        if (type == pb::SuitGet) {
            // Only a readable id that this client does not know hides the message; content that is
            // not a number leaves it in the list.
            const std::optional<int32_t> suitId = config::ParseInt32(message.content());
            if (suitId && !itemKnown(*suitId)) {
                continue;
            }
        }
        items.push_back({ChatListItem::Kind::Message, i, own});
    }
    for (int i = 0; i < reply.lifes_size(); ++i) {
        items.push_back({ChatListItem::Kind::LifeRequest, i, !userId.empty() && reply.lifes(i).sender() == userId});
    }
    items.insert(items.end(), claimable.begin(), claimable.end());
    return items;
}

ChatAge ChatAgeOf(int64_t ctime, int64_t now) {
    // A message stamped ahead of `now` gets age 0 and reads as just sent instead of giving a
    // negative age.
    const int64_t age = std::max<int64_t>(0, now - ctime);
    if (age < 60) {
        return {"UI_GuildChat_chatTime1", "now", 0};
    }
    if (age < 3600) {
        return {"UI_GuildChat_chatTime2", "1min ago", 0};
    }
    if (age < 86400) {
        return {"UI_GuildChat_chatTime3", "1h ago", 0};
    }
    // Whole days, rounded down: an age of 200000 seconds gives 2. The fallback is empty, so
    // without a localized entry the age text is empty too.
    return {"UI_GuildChat_chatTime4", "", age / 86400};
}

std::string ChatAgeText(const platform::l10n::Localization* l10n, int64_t ctime, int64_t now) {
    const ChatAge age = ChatAgeOf(ctime, now);
    const std::string* entry = l10n != nullptr ? l10n->FindEntry("Match3", age.key) : nullptr;
    std::string text = entry != nullptr ? *entry : std::string(age.fallback);
    const std::string days = std::to_string(age.days);
    // The search resumes behind the inserted digits, so each placeholder is replaced once; 5 is
    // the length of "{num}".
    for (size_t at = text.find("{num}"); at != std::string::npos; at = text.find("{num}", at + days.size())) {
        text.replace(at, 5, days);
    }
    return text;
}

bool ChatTextSendable(std::string_view text) {
    // isspace is undefined for negative values, which bytes of UTF-8 text can be where char is
    // signed; hence the cast. An empty text has no character to find and is not sendable.
    return std::any_of(text.begin(), text.end(), [](char c) { return !std::isspace(static_cast<unsigned char>(c)); });
}

bool GuildNoticeIsJoin(std::string_view content) {
    // Content that is not a number yields an empty optional, which is unequal to 0, so such a
    // notice reads as a player leaving.
    return config::ParseInt32(content) == 0;
}

std::string_view GuildNoticeKey(std::string_view content) {
    return GuildNoticeIsJoin(content) ? "UI_GuildChat_PlayerJoin" : "UI_GuildChat_PlayerLeft";
}

pb::SendGuildMsgRequest BuildSendGuildMsgRequest(const RequestIdentity& identity, int32_t guildId, pb::MessageType type,
                                                 std::string_view content) {
    auto request = MakeRequest<pb::SendGuildMsgRequest>(identity);
    request.set_guildid(guildId);
    request.set_msgtype(type);
    request.set_content(std::string(content));
    return request;
}

pb::GetGuildMsgsRequest BuildGuildMsgsRequest(const RequestIdentity& identity, int32_t guildId) {
    auto request = MakeRequest<pb::GetGuildMsgsRequest>(identity);
    request.set_guildid(guildId);
    return request;
}

int32_t GiftPackMsgId(int64_t mid) {
    // Keeps the low 32 bits of the id: 4294967301 becomes 5. The claim key below uses the full
    // 64-bit id, so the two must not be swapped.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(mid)));
}

std::string GiftPackKey(int64_t mid) {
    return std::to_string(mid);
}

bool GiftPackClaimed(const pb::UserBaseDB* base, int64_t mid) {
    // Without a base record nothing counts as claimed, so BuildChatList puts every pack from other
    // players among the claimable ones.
    return base != nullptr && base->guildgiftpack().contains(GiftPackKey(mid));
}

// GiftPackClaimed looks only for the key, so the stored 1 is a mere marker and marking twice does
// no harm.
void MarkGiftPackClaimed(pb::UserBaseDB* base, int64_t mid) {
    if (base != nullptr) {
        (*base->mutable_guildgiftpack())[GiftPackKey(mid)] = 1;
    }
}

pb::TakeGuildGiftPackRewardRequest BuildGiftPackRequest(const RequestIdentity& identity, int64_t mid) {
    auto request = MakeRequest<pb::TakeGuildGiftPackRewardRequest>(identity);
    request.set_msgid(GiftPackMsgId(mid));
    return request;
}

const cfg::PBKxPay* GiftPackProduct(const cfg::PBKxPays& pays, std::string_view content) {
    // The first product with this id wins, and the result points into `pays`, which must outlive
    // it.
    for (const cfg::PBKxPay& pay : pays.pays()) {
        if (pay.product_id() == content) {
            return &pay;
        }
    }
    return nullptr;
}

GiftPackCard GiftPackCardOf(const cfg::PBKxPay& product) {
    GiftPackCard card;
    card.reward = {product.guild_item_id1(), product.guild_item_num1()};
    card.leadsToBattlePass = config::IsBattlePassPay(product.id());
    card.textKey = card.leadsToBattlePass ? "ui_NewPBBattlepassConfigs_friendrewarddes1" : "UI_guildpack_name";
    return card;
}

bool CanAskForLives(const cfg::PBGuildConfigItem& settings, const pb::UserGuild* self, int64_t serverNow) {
    // A player without a guild record passes no refresh time at all, rather than a time of 0.
    return config::CanRequestLives(
        settings, self != nullptr ? std::optional<int64_t>(self->lastrefreshtime()) : std::nullopt, serverNow);
}

std::optional<std::string> LivesRequestCountdownText(const cfg::PBGuildConfigItem& settings, const pb::UserGuild* self,
                                                     int64_t serverNow) {
    if (CanAskForLives(settings, self, serverNow)) {
        return std::nullopt;
    }
    const int64_t wait = config::LivesRequestWait(settings, self->lastrefreshtime(), serverNow);
    return config::FormatLivesRequestWait(std::max<int64_t>(0, wait));
}

LifeRequestView ViewLifeRequest(const pb::SendLife& request, const cfg::PBGuildConfigItem& settings,
                                std::string_view userId) {
    LifeRequestView view;
    view.own = !userId.empty() && request.sender() == userId;
    view.helps = request.helpers_size();
    // Just the value 1 counts as having the battle pass; it is the requester's flag, not the
    // helper's.
    view.cap = config::LivesHelpMax(settings, request.hasbuybattlepass() == 1);
    view.fill = config::LivesHelpFill(view.helps, view.cap);
    view.helpedByPlayer =
        std::find(request.helpers().begin(), request.helpers().end(), userId) != request.helpers().end();
    // For the player's own request both flags keep their defaults. For others, usedUp is simply
    // the inverse of canHelp, so it covers whatever reason CanHelpLives has to refuse.
    if (!view.own) {
        view.canHelp = config::CanHelpLives(view.helps, view.cap, false, view.helpedByPlayer);
        view.usedUp = !view.canHelp;
    }
    return view;
}

void RecordHelp(pb::SendLife& request, std::string_view userId) {
    // There is no check for duplicates, and ViewLifeRequest counts the entries, so call this once
    // per help given.
    request.add_helpers(std::string(userId));
}

pb::SendGuildLifeMsgRequest BuildSendLifeMsgRequest(const RequestIdentity& identity, int32_t guildId) {
    auto request = MakeRequest<pb::SendGuildLifeMsgRequest>(identity);
    request.set_guildid(guildId);
    return request;
}

pb::HelpSendLifeRequest BuildHelpLifeRequest(const RequestIdentity& identity, int32_t guildId,
                                             const pb::SendLife& request) {
    auto help = MakeRequest<pb::HelpSendLifeRequest>(identity);
    help.set_guildid(guildId);
    // The member named here is the one who asked for lives; the helper is not passed separately.
    help.set_memberid(request.sender());
    return help;
}

pb::QuitAndApplyGuildRequest BuildQuitAndApplyRequest(const RequestIdentity& identity, int32_t currentGuildId,
                                                      int32_t joinGuildId, int32_t saveLevel) {
    auto request = MakeRequest<pb::QuitAndApplyGuildRequest>(identity);
    request.set_guildid(currentGuildId);
    request.set_joinguildid(joinGuildId);
    // A save level of 0 or below is sent as 1.
    request.set_level(std::max(1, saveLevel));
    return request;
}

// Returns the suit's id, not the item's. Nothing is remembered here: the caller has to add the
// returned id to `announced`, or the same suit is offered again on the next call.
std::optional<int32_t> SuitToAnnounce(const cfg::PBKxMakeUpSuits& suits, int32_t itemId, int32_t guildId,
                                      const std::function<int64_t(int32_t itemId)>& heldCount,
                                      std::span<const int32_t> announced) {
    if (guildId <= 0) {
        return std::nullopt;
    }
    const cfg::PBKxMakeUpSuit* suit = config::SuitOfItem(suits, itemId);
    // Items outside any suit and suits with a rarity of 0 to 2 end here without an announcement.
    if (suit == nullptr || suit->rare() < 3) {
        return std::nullopt;
    }
    if (std::find(announced.begin(), announced.end(), suit->id()) != announced.end()) {
        return std::nullopt;
    }
    // Checked last, as owning one item of a suit is not enough: the suit as a whole has to pass
    // with the counts heldCount reports.
    if (!config::IsSuitHave(suits, suit->id(), heldCount)) {
        return std::nullopt;
    }
    return suit->id();
}

} // namespace orvel::schema::protocol
